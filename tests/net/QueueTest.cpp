/*
 * Drives the link's queues against a scripted server on the virtual clock, and checks which posts
 * go out and which codes come back. Commands gather for about a second, travel in one post, and
 * stay queued until an answer with their own id and type arrives. A test spoils the answers one by
 * one, as a list or as a raw body, or delays them, then lets time pass with wait and compares the
 * codes with the recorded posts. Failed posts are repeated until the link gives up with a code and
 * waits for a retry, except when no running screen waits for anything in the queue.
 */
#include <jni.h>

#include <algorithm>

#include "engine/Node.h"
#include "net/LinkTest.h"
#include "net/ScriptedServer.h"

// Entry points that Java calls after a purchase. Declared here, they let a test hand over a
// receipt of its own.
extern "C" void Java_com_tallowfen_x_x_purchaseCoins6300Callback(JNIEnv*, jclass, jstring, jstring, jstring);
extern "C" void Java_com_tallowfen_x_x_purchaseKeys30Callback(JNIEnv*, jclass, jstring, jstring, jstring);

namespace qm {
namespace {

class QueueTest : public LinkTest {
protected:
    QueueTest() {
        Config::useServer(peer.address());
        // Commands stay in the queue unposted while there is no token, so each test starts with
        // one.
        Settings::setString("token", "secret-token");
    }

    void answerWith(const std::string& json) {
        // Every request gets the same answer, parsed afresh. The text must be valid JSON, or there
        // is no value to take.
        peer.answer = [json](const Json::Value&) { return *parseJson(json); };
    }
    JsonView lastPost() const { return peer.posts.empty() ? JsonView() : peer.posts.back().payload; }
    // Works only once SetUp has started the Java machine, so not in a constructor, and the result
    // belongs to the calling thread alone.
    static JNIEnv* javaEnv() {
        JavaVM* machine = nullptr;
        JNIEnv* env = nullptr;
        JNI_GetCreatedJavaVMs(&machine, 1, nullptr);
        machine->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
        return env;
    }

    ScriptedServer peer;
    PelkoComm& link = serverLink();
};

TEST_F(QueueTest, CommandsOfOneWindowShareAPostWhateverTheDate) {
    wait(5);
    link.getHeroData();
    wait(0.5);
    // The date jumps back a day between the two commands. A window measured by the date would now
    // stay open for a day longer.
    Clock::setVirtualDate(kToday - 86'400);
    link.collect_mail(7, 9);
    // The first command is 0.9 seconds old here and still unposted; the answers come before it is
    // 1.2 seconds old. The second command joined its window and did not start one of its own.
    EXPECT_EQ(wait(0.4), Codes{});
    EXPECT_TRUE(link.isPending("hero_data"));
    // Runs inside the first announcement: a command leaves the queue before its own code is
    // announced, while later ones in the same post are still pending.
    recorder.once = [&] {
        EXPECT_FALSE(link.isPending(EVENT_HERO_DATA));
        EXPECT_TRUE(link.isPending(EVENT_COLLECT_MAIL));
    };

    EXPECT_EQ(wait(0.3), (Codes{EVENT_HERO_DATA, EVENT_COLLECT_MAIL, EVENT_MAIL_LIST}));
    wait(5);
    ASSERT_EQ(peer.posts.size(), 1u);
    EXPECT_EQ(peer.posts[0].path, "/api/batch");
    EXPECT_EQ(lastPost()[1]["token"].asString(), "secret-token");
    EXPECT_EQ(lastPost()[1]["senderID"].asInt(), 9);
    // The id ends in 2 because this is the second command queued.
    EXPECT_THAT(lastPost()[1]["id"].asString(), testing::MatchesRegex("[0-9]+_[0-9]+_2"));
    EXPECT_TRUE(cached(Document::CollectMail).succeeded());
    // The answer to a collected mail also announces the mail list, but this one brought no list,
    // so that document stays empty.
    EXPECT_TRUE(cached(Document::MailList).isNull());
}

TEST_F(QueueTest, CommandsWaitForATokenAndAreRepeatedUntilAnswered) {
    Settings::setString("token", "");
    link.getSkillData();
    link.getTextData();
    EXPECT_EQ(wait(60), Codes{});
    EXPECT_TRUE(peer.posts.empty());

    Settings::setString("token", "late");
    // The old function is copied into the lambda before the new one replaces it; held by
    // reference, it would call itself without end. The post being answered is already in the
    // record, so a size of 1 means the first post.
    peer.answer = [&, usual = peer.answer](const Json::Value& request) {
        return request["type"] == "skill_data" && peer.posts.size() == 1 ? Json::Value() : usual(request);
    };
    EXPECT_EQ(wait(5), (Codes{EVENT_TEXT_DATA, EVENT_SKILL_DATA}));
    ASSERT_EQ(peer.posts.size(), 2u);
    EXPECT_EQ(lastPost().size(), 1);
    // The repeat is the very same request, id included, which lets a server recognise it.
    EXPECT_EQ(lastPost()[0].value(), peer.posts[0].payload[0]);
}

TEST_F(QueueTest, TenUnreadableAnswersEndInAGiveUpThatARetryUndoes) {
    link.getPlayerData();
    const auto sealed = ScriptedServer::envelope;
    // Each body fails at a later step than plain rubbish does: JSON of the wrong shape, a message
    // that is no text or cannot be deciphered, then deciphered texts that are no list, hold no
    // usable elements, have members of the wrong kind, or nest 5000 levels deep.
    for (const std::string& body : {std::string("<html>"), std::string("[]"), std::string(R"({"message": [1]})"),
                                    std::string(R"({"message": "AAAA"})"), sealed("{}"), sealed("[7, [], {}]"),
                                    sealed(R"([{"id": {}, "type": [], "cmd": []}])"), sealed(std::string(5000, '['))}) {
        SCOPED_TRACE(body.substr(0, 60));
        peer.body = body;
        peer.posts.clear();
        // The one request stays queued through all the rows. Each retry starts the count again, so
        // every row sees ten posts of its own.
        link.retryCommand();
        EXPECT_EQ(wait(20), Codes{EVENT_BATCH_FAILED});
        EXPECT_EQ(peer.posts.size(), 10u);
    }
    peer.body.reset();
    // The server is well again, but after giving up the link posts nothing by itself until it is
    // told to retry.
    EXPECT_EQ(wait(5), Codes{});
    link.retryCommand();
    EXPECT_EQ(wait(2), Codes{EVENT_PLAYER_DATA});
}

// Ways to spoil the answer to the player's data, given the answers, its place among them and the text data's id.
using Spoil = std::function<void(Json::Value&, Json::ArrayIndex, const std::string&)>;

void leaveOut(Json::Value& answers, Json::ArrayIndex data, const std::string&) {
    Json::Value removed;
    answers.removeIndex(data, &removed);
}

const struct {
    const char* fault;
    Spoil spoil;
    // In such a row every answered text request is followed by a new one, so the posts keep
    // getting some answer while the player's data stays unanswered.
    bool textIsAskedForAgain = false;
} kSpoiledAnswers[] = {
    {"left out", leaveOut},
    {"another request's id", [](Json::Value& answers, auto data, auto& textId) { answers[data]["id"] = textId; }},
    {"an id nobody sent", [](Json::Value& answers, auto data, auto&) { answers[data]["id"] = "1_2_3"; }},
    {"another request's type", [](Json::Value& answers, auto data, auto&) { answers[data]["type"] = "hero_data"; }},
    {"a type nobody sent, refused",
     [](Json::Value& answers, auto data, auto&) {
         answers[data]["type"] = "unheard_of";
         answers[data]["state"] = "fail";
     }},
    {"left out while newer requests are answered", leaveOut, true},
};

// Asks for the text data again whenever it has come, while it is on.
struct TextAsker : PelkoCommListener {
    void notify(PelkoComm* link) override {
        // Asks from inside the announcement, so the new request is queued behind the unanswered
        // one straight away.
        if (on && link->getEventType() == EVENT_TEXT_DATA) link->getTextData();
    }
    bool on = false;
};

// The answer to the player's data is spoiled in each way above, and the text data is answered as asked. The link must
// neither take the spoiled element for the player's data nor post the request for ever.
TEST_F(QueueTest, AnAnswerToSomethingElseIsAFailedPostAndTheRequestWaitsForItsOwn) {
    TextAsker asker;
    link.addPelkoCommListener(&asker);
    for (const auto& row : kSpoiledAnswers) {
        SCOPED_TRACE(row.fault);
        // Lives outside the lambda because the text data may be answered in the first post and be
        // missing from later ones; its id is then still at hand.
        std::string textId;
        peer.tamper = [&](Json::Value& answers) {
            // The id is looked up in a pass of its own, as the player's data was asked for first
            // and may stand before the text data.
            for (const Json::Value& answer : answers) {
                if (answer["type"] == "text_data") textId = answer["id"].asString();
            }
            for (Json::ArrayIndex at = 0; at < answers.size(); ++at) {
                // Returns at once, because a spoiler may have removed an element and changed the
                // size that the loop runs to.
                if (answers[at]["type"] == "player_data") return row.spoil(answers, at, textId);
            }
        };
        peer.posts.clear();
        asker.on = row.textIsAskedForAgain;
        link.getPlayerData();
        link.getTextData();

        const Codes spoiled = wait(15);
        // The codes are counted, not compared as a list, because the text data is announced once
        // in some rows and again and again in the last.
        EXPECT_EQ(std::ranges::count(spoiled, EVENT_BATCH_FAILED), 1);
        EXPECT_EQ(std::ranges::count(spoiled, EVENT_PLAYER_DATA), 0);
        EXPECT_EQ(std::ranges::count(spoiled, EVENT_HERO_DATA), 0);
        // Ten posts in all, the first included, even where the posts answer newer text requests:
        // those answers do not lengthen the wait for the player's data.
        EXPECT_EQ(peer.posts.size(), 10u);
        EXPECT_TRUE(link.isPending("player_data"));

        // The lambda refers to locals of this turn of the loop, so it must be gone before they
        // are.
        peer.tamper = nullptr;
        asker.on = false;
        link.retryCommand();
        EXPECT_THAT(wait(3), testing::Contains(EVENT_PLAYER_DATA));
        EXPECT_FALSE(link.isPending("player_data"));
    }
    // The link holds a pointer to this local listener, so it is taken out before the test ends.
    link.removePelkoCommListener(&asker);
}

// The server answers the requests of a post newest first, and leaves the oldest to a later post in some rows, the first
// answer coming slowly in one. A post that answers any of its requests has got somewhere, so none of this fails.
TEST_F(QueueTest, APostThatAnswersAnyOfItsRequestsHasGotSomewhere) {
    const struct {
        const char* order;
        std::size_t postsWithoutOldest;
        bool slow = false;
    } rows[] = {
        {"newest first", 0},
        {"the oldest a post late", 1},
        {"the oldest two posts late", 2},
        {"the oldest a post late, after a slow answer", 1, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.order);
        peer.posts.clear();
        peer.tamper = [&](Json::Value& answers) {
            Json::Value reordered(Json::arrayValue);
            // The index is unsigned, so it is compared before it is lowered: for three answers the
            // body sees 2, 1 and 0, and for none it does not run.
            for (Json::ArrayIndex at = answers.size(); at-- > 0;) {
                // The current post is already counted. With postsWithoutOldest at 1, the first
                // post gives 1 <= 1 and leaves the answer out; the second gives 2 <= 1 and lets it
                // through.
                const bool late = answers[at]["type"] == "player_data" && peer.posts.size() <= row.postsWithoutOldest;
                if (!late) reordered.append(answers[at]);
            }
            answers = reordered;
        };
        // The two flags go together: while the server holds an answer back, wait must not block
        // until the transfers are done.
        peer.holding = transfersHang = row.slow;
        link.getPlayerData();
        link.getTextData();
        link.getSkillData();
        // In the slow row the first answer is held for most of these 12 seconds, well under the 30
        // after which a batch is given up. Its codes then come in the second wait, so both lists
        // are joined.
        Codes codes = wait(12);
        peer.holding = transfersHang = false;
        peer.holding.notify_all();
        std::ranges::copy(wait(5), std::back_inserter(codes));

        // Codes follow the order of the answers, not that of the requests.
        EXPECT_EQ(codes, (Codes{EVENT_SKILL_DATA, EVENT_TEXT_DATA, EVENT_PLAYER_DATA}));
        EXPECT_EQ(peer.posts.size(), row.postsWithoutOldest + 1);
    }
}

// The server never answers the helpers' list, and a collected mail waits for its answer through failed posts. Then the
// server heals, slowly, and the mail's answer sends the player to the next screen, which asks for the mail count as it
// is built; that is posted at once and answered slowly too. The list leaves the queue as its screen is left, and the
// mail count belongs to the next screen, although the first still ran when it was asked for.
TEST_F(QueueTest, AScreensOwnLookUpLeavesWithItAndAChangeIsPostedUntilAnswered) {
    peer.answer = [usual = peer.answer](const Json::Value& request) {
        if (request["type"] == "friends_help_list") return Json::Value();
        Json::Value answer = usual(request);
        if (request["type"] == "mail_count") answer["mailCount"] = 3;
        return answer;
    };
    // Requests are tied to the running screen, so there must be one before the list is asked for.
    Director::runWithScene(Scene::create());
    wait(1);
    Http::setOnline(false);
    link.getFriendHelpList();
    link.collect_mail(7, 9);
    EXPECT_EQ(wait(15), Codes{EVENT_BATCH_FAILED});

    Http::setOnline(true);
    peer.holding = transfersHang = true;
    link.retryCommand();
    wait(3);
    // Runs while the mail's answer is being announced, the moment at which a real screen would
    // move on. Clearing the posts here leaves only those made after the change of screen for the
    // check at the end.
    recorder.once = [&] {
        peer.posts.clear();
        // Holds the server again, so the mail count asked for below is answered slowly as well.
        peer.holding = transfersHang = true;
        // The mark is taken before the new screen asks for anything: what is queued after it goes
        // to the new screen in handOver, and what came before it does not.
        const int mark = link.leaveRunningScreen();
        Scene* next = Scene::create();
        link.getMailCount();
        link.handOver(next, mark);
        Director::replaceScene(next);
    };
    peer.holding = transfersHang = false;
    peer.holding.notify_all();
    EXPECT_EQ(wait(3), (Codes{EVENT_COLLECT_MAIL, EVENT_MAIL_LIST}));
    peer.holding = transfersHang = false;
    peer.holding.notify_all();
    // Were the helpers' list still queued, its missing answers would end in a failure code within
    // this time.
    EXPECT_EQ(wait(30), Codes{});

    EXPECT_FALSE(link.isPending("collect_mail"));
    EXPECT_EQ(link.getMailCountValue(), 3);
    EXPECT_FALSE(peer.posts.empty());
    for (const ScriptedServer::Post& post : peer.posts) {
        for (const Json::Value& request : post.payload) EXPECT_NE(request["type"].asString(), "friends_help_list");
    }
}

TEST_F(QueueTest, AnUnansweredBatchIsGivenUpAfterThirtySecondsAndCanBeRetriedOnTheSpot) {
    peer.silent = transfersHang = true;
    link.getPlayerData();
    EXPECT_EQ(wait(30), Codes{});
    // Retries from inside the failure's own announcement, once. The next failure comes within 35
    // more seconds, which shows that the retry was posted and given 30 seconds of its own; nothing
    // follows that one, so the scheduler stops.
    recorder.once = [&] { link.retryCommand(); };
    EXPECT_EQ(wait(5), Codes{EVENT_BATCH_FAILED});
    EXPECT_EQ(wait(35), Codes{EVENT_BATCH_FAILED});
    EXPECT_FALSE(link.getCommanScheduler());
}

TEST_F(QueueTest, AnUnansweredVisitorRequestIsPostedAgainInsteadOfGivenUp) {
    peer.silent = transfersHang = true;
    link.getNpcPrize();
    // Counts the posts by the line the link logs for each. Stepping past the start of a match
    // keeps the same line from being found twice.
    const auto posts = [&] {
        int count = 0;
        for (std::size_t at = 0; (at = log.find("sending processCommandMessages", at)) != log.npos; ++at) ++count;
        return count;
    };
    EXPECT_EQ(wait(30), Codes{});
    EXPECT_EQ(posts(), 1);
    EXPECT_EQ(wait(35), Codes{});
    // Each post is dropped after about 30 seconds and made again: one by second 30, and three by
    // second 65.
    EXPECT_EQ(posts(), 3);
    EXPECT_TRUE(link.getCommanScheduler());
}

// The running screen is left for the next, as the navigator leaves it: what it asked for is no longer waited for.
void leaveScreen(PelkoComm& link) {
    // Nothing is queued between the mark and the hand-over, so the new screen inherits no request
    // and the whole queue is left without a waiting screen.
    const int mark = link.leaveRunningScreen();
    Scene* next = Scene::create();
    link.handOver(next, mark);
    Director::replaceScene(next);
}

// Changes whose screen has gone and whatever the hub asks for in the background: nobody waits for them, so the link
// never gives up on them, however many there are, and drops none of them. A list that the running screen waits for is
// given up behind them.
TEST_F(QueueTest, AQueueThatNoRunningScreenWaitsForIsNeverGivenUp) {
    Director::runWithScene(Scene::create());
    wait(1);
    Http::setOnline(false);
    link.collect_mail(7, 9);
    link.serachFriend("GOODLUCK");
    link.buyCardPack(1);
    leaveScreen(link);
    // With the three changes above and the four requests below, 15 commands are queued, and none
    // of them belongs to a screen that still waits.
    for (int i = 0; i < 8; ++i) link.getMailCount();
    link.getNpcPrize();
    link.getDailyQuestList();
    link.genKey();
    link.collectNpcPrize("coin", 10);
    EXPECT_EQ(wait(120), Codes{});
    EXPECT_TRUE(link.getCommanScheduler());
    for (const char* change : {"collect_mail", "search_friends", "buy_card_pack"}) {
        EXPECT_TRUE(link.isPending(change)) << change << " was dropped";
    }

    // The new screen asks for this list, so the same queue that survived 120 seconds is now given
    // up within 15.
    link.getMailList();
    EXPECT_EQ(wait(15), Codes{EVENT_BATCH_FAILED});
}

// A collected mail waits through failed posts, and the player leaves its screen under the pop-up. The failing server is
// then asked ever more slowly, and a tap on a visitor, made once the server has healed, is posted at once.
TEST_F(QueueTest, AChangeWhoseScreenHasGoneIsPostedEverMoreSlowlyAndTheNextTapAtOnce) {
    Director::runWithScene(Scene::create());
    wait(1);
    peer.body = "<html>";
    link.collect_mail(7, 9);
    EXPECT_EQ(wait(15), Codes{EVENT_BATCH_FAILED});
    leaveScreen(link);
    // The link had given up before the screen was left; this sets the queue going again, now with
    // nobody waiting for it.
    link.retryCommand();
    EXPECT_EQ(wait(240), Codes{});
    peer.posts.clear();
    EXPECT_EQ(wait(120), Codes{});
    // At the usual pace ten posts fit into 15 seconds. Three at most in 120 means that the gaps
    // have grown to some 40 seconds or more.
    EXPECT_LE(peer.posts.size(), 3u) << "the failing server was not asked more slowly";
    EXPECT_GE(peer.posts.size(), 1u) << "the failing server is no longer asked";

    peer.body.reset();
    peer.posts.clear();
    link.collectNpcPrize("coin", 10);
    // The tap does not sit out the long gap: its post goes within two seconds and takes the
    // waiting mail along, in the order of queueing.
    EXPECT_EQ(wait(2), (Codes{EVENT_COLLECT_MAIL, EVENT_MAIL_LIST, EVENT_COLLECT_NPC_PRIZE}));
    ASSERT_EQ(peer.posts.size(), 1u);
    EXPECT_EQ(lastPost().size(), 2);
}

// The visitors' prize is never answered. Once the player's data is, the queue is the hub's alone and is never given up.
TEST_F(QueueTest, AFailingServerIsAskedForTheHubsRequestsEverMoreSlowlyAndAfterARetryAtTheUsualPace) {
    link.getNpcPrize();
    link.getPlayerData();
    peer.body = "<html>";
    EXPECT_EQ(wait(15), Codes{EVENT_BATCH_FAILED});
    peer.body.reset();
    peer.answer = [usual = peer.answer](const Json::Value& request) {
        return request["type"] == "npc_prize" ? Json::Value() : usual(request);
    };
    peer.posts.clear();
    link.retryCommand();
    EXPECT_EQ(wait(40), Codes{EVENT_PLAYER_DATA});
    // The first post after the retry answers the player's data and leaves the visitors' request
    // alone. At the usual pace of ten posts in 15 seconds, 40 seconds would see more than 25;
    // between 4 and 8 means that the gaps start short and then grow.
    EXPECT_GE(peer.posts.size(), 4u) << "the retry did not bring back the usual pace";
    EXPECT_LE(peer.posts.size(), 8u) << "the failing server was not asked more slowly";
}

TEST_F(QueueTest, ARequestThatAScreenWaitsForIsGivenUpEvenBehindAVisitorRequest) {
    Http::setOnline(false);
    link.getNpcPrize();
    link.getMailList();
    // Neither the older visitor request in front nor its endless repeats keep the list from being
    // given up.
    EXPECT_EQ(wait(15), Codes{EVENT_BATCH_FAILED});
}

TEST_F(QueueTest, AnswersWithRulesOfTheirOwn) {
    answerWith(R"({"state": "success", "player": {"key": 4}, "mailCount": 3})");
    link.genKey();
    link.getMailCount();
    link.ios_buy_key(0, "receipt");
    // The mail count arrives without a code of its own, so it is read from the link instead.
    EXPECT_EQ(wait(2), (Codes{EVENT_GEN_KEY, EVENT_ADD_KEY, EVENT_PURCHASE_DONE}));
    EXPECT_EQ(link.getMailCountValue(), 3);

    answerWith(R"({"state": "fail"})");
    link.genKey();
    EXPECT_EQ(wait(2), Codes{EVENT_GEN_KEY});
    // A refused key is still announced, but the player's data keeps the 4 keys of the earlier
    // success.
    EXPECT_EQ(link.getPlayerDataValue()["player"]["key"], 4);
}

TEST_F(QueueTest, AnyCharacterCrossesTheWireBothWays) {
    link.serachFriend("羽毛𠮷");
    // Leaves the request unanswered, so that it is still pending and its id can be read from the
    // post and put into the answer built by hand below.
    peer.answer = [](const Json::Value&) { return Json::Value(); };
    wait(1.5);
    EXPECT_EQ(lastPost()[0]["friendCode"].asString(), "羽毛𠮷");

    peer.body = ScriptedServer::envelope(R"([{"type": "search_friends", "message": "沼澤🎲", "id": ")" +
                                         lastPost()[0]["id"].asString() + "\"}]");
    EXPECT_EQ(wait(2), Codes{EVENT_SEARCH_FRIENDS});
    EXPECT_EQ(cached(Document::SearchFriend)["message"].asString(), "沼澤🎲");
}

TEST_F(QueueTest, AReceiptTravelsAsTheStoreGaveItWhateverItsThirdText) {
    JNIEnv* env = javaEnv();
    Java_com_tallowfen_x_x_purchaseCoins6300Callback(env, nullptr, env->NewStringUTF("signed"),
                                                     env->NewStringUTF(R"({"orderId": "7"})"), nullptr);
    EXPECT_EQ(wait(2), (Codes{EVENT_ADD_COIN, EVENT_PURCHASE_DONE}));
    Json::Value purchase = lastPost()[0].value();
    // The id differs from run to run, so it is taken out before the rest is compared as a whole.
    purchase.removeMember("id");
    // The receipt must stay a text with its own spacing and quotes. Parsed and written out again
    // it could differ from what was signed. The pack of 6300 coins travels as index 1.
    EXPECT_EQ(purchase, *parseJson(R"({"type": "ANDROID_IAB_add_coin", "token": "secret-token", "index": 1,
        "signtureReceipt": "signed", "itemDataReceipt": "{\"orderId\": \"7\"}"})"));
}

TEST_F(QueueTest, APurchaseIsLoggedWithItsThirdTextButNotItsReceipt) {
    JNIEnv* env = javaEnv();
    Java_com_tallowfen_x_x_purchaseKeys30Callback(env, nullptr, env->NewStringUTF("signed"),
                                                  env->NewStringUTF(R"({"orderId": "8"})"),
                                                  env->NewStringUTF("12 keys"));
    EXPECT_EQ(wait(2), (Codes{EVENT_ADD_KEY, EVENT_PURCHASE_DONE}));
    // The line ends with the number read from the front of the third text, 12 from "12 keys", and
    // has a placeholder where the receipt was.
    EXPECT_THAT(log, testing::HasSubstr("purchaseKeys30Callback [receipt] 12 keys 12\n"));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("orderId")));
}

TEST_F(QueueTest, ALoginOrderDropsTheRestOfTheBatch) {
    peer.answer = [usual = peer.answer](const Json::Value& request) {
        return request["type"] == "player_data" ? *parseJson(R"({"cmd": "DO_LOGIN"})") : usual(request);
    };
    link.getHeroData();
    link.getPlayerData();
    link.getTextData();
    // Answers are taken in order: the hero data before the order is still announced, while the
    // text data behind it is neither announced nor kept in the queue.
    EXPECT_EQ(wait(2), Codes{EVENT_HERO_DATA});
    EXPECT_EQ(screens.titleVisits, 1);
    EXPECT_FALSE(link.isPending("text_data"));
}

TEST_F(QueueTest, ABattleIsReportedWithTheTeamThatTheServerConfirmed) {
    answerWith(R"({"state": "success", "player": {"lastTeam": [3, 1], "lastMagic": []}})");
    // The server's answer leaves out 99. The battle that follows must send the confirmed 3 and 1,
    // not the team asked for here.
    link.getPlayerTeam({3, 1, 99}, {});
    wait(2);
    link.startGame();
    wait(2);
    EXPECT_EQ(lastPost()[0]["team"].asInts(), (std::vector{3, 1}));
    // An empty list has to travel as an array, not as null or a missing member.
    EXPECT_TRUE(lastPost()[0]["magicList"].isArray());

    link.finishGame(true, false, 1, 2, 3, 4, 5);
    wait(2);
    Json::Value report = lastPost()[0].value();
    report.removeMember("id");
    EXPECT_EQ(report, *parseJson(R"({"type": "finish_game", "token": "secret-token", "team": [3, 1], "magicList": [],
        "isWin": true, "isDuel": false, "kill": 1, "damage": 2, "heal": 3, "score": 4, "storyID": 5})"));
}

TEST_F(QueueTest, EachAccountQueueGivesUpWithItsOwnCodeAndStartsAgain) {
    const struct {
        std::function<void()> request, retry;
        EVENT_TYPE failure, answer;
        const char* path;
    } cases[] = {
        {[&] { link.user_login("a", "b", true); }, [&] { link.retryLogin(); }, EVENT_LOGIN_FAILED,
         EVENT_USER_EXISTING_LOGIN, "/api/userExistinglogin"},
        {[&] { link.fb_login("t", true); }, [&] { link.retryFBLogin(); }, EVENT_FB_LOGIN_FAILED, EVENT_USER_TO_FB,
         "/api/userToFB"},
        {[&] { link.setPlayerName("n"); }, [&] { link.retryName(); }, EVENT_NAME_FAILED, EVENT_PLAYER_NAME,
         "/api/playerName"},
        {[&] { link.check_app_ver(1); }, [&] { link.check_app_ver(1); }, EVENT_APP_VER_FAILED, EVENT_APP_VER,
         "/api/appVersion"},
    };
    for (const auto& queue : cases) {
        SCOPED_TRACE(queue.path);
        // A well-formed envelope around an empty list is no answer to an account request, so each
        // queue runs into its own failure.
        peer.body = ScriptedServer::envelope("[]");
        queue.request();
        EXPECT_EQ(wait(20), Codes{queue.failure});
        peer.body.reset();
        // Like the batch queue, an account queue stays still after giving up, even with the server
        // well again.
        EXPECT_EQ(wait(5), Codes{});
        queue.retry();
        EXPECT_EQ(wait(5), Codes{queue.answer});
        EXPECT_EQ(peer.posts.back().path, queue.path);
        EXPECT_EQ(Settings::getString("token"), "secret-token");
    }
}

// The Java part's cipher holds the text several times over, and its memory has no room for one this long.
constexpr std::size_t kBeyondTheCipher = std::size_t{64} << 20;

TEST_F(QueueTest, ARequestThatCannotBeEncipheredIsNotPostedAndFailsAsAPostWould) {
    const std::string huge(kBeyondTheCipher, 'x');
    const struct {
        std::function<void()> request;
        EVENT_TYPE failure;
    } cases[] = {
        {[&] { link.serachFriend(huge); }, EVENT_BATCH_FAILED},
        {[&] { link.setPlayerName(huge); }, EVENT_NAME_FAILED},
    };
    for (const auto& queue : cases) {
        queue.request();
        EXPECT_EQ(wait(15), Codes{queue.failure});
    }
    // Nothing was posted, yet the failures came with the usual codes. The login that follows uses
    // the same cipher and must work, so running out of memory has done no lasting harm.
    EXPECT_TRUE(peer.posts.empty());
    link.user_login("a", "b", true);
    EXPECT_EQ(wait(3), Codes{EVENT_USER_EXISTING_LOGIN});
    EXPECT_EQ(peer.posts.size(), 1u);
}

// Stored, a token or a name this long would go with every later request, and make each too large to post.
TEST_F(QueueTest, AnAccountAnswerWithATextBeyondAnyRealOneIsARefusalAndStoresNothing) {
    Settings::setString("playerName", "MIRA");
    // 8 << 10 is 8192 characters.
    const std::string huge(8 << 10, 't');
    const auto token = [&](Json::Value& answer) { answer["token"] = huge; };
    const struct {
        const char* endpoint;
        std::function<void()> request;
        std::function<void(Json::Value&)> oversize;
        EVENT_TYPE answer;
        Document keptIn;
    } cases[] = {
        {"userlogin", [&] { link.user_login("a", "b", false); }, token, EVENT_USER_LOGIN, Document::UserLogin},
        {"userExistinglogin", [&] { link.user_login("a", "b", true); },
         [&](Json::Value& answer) { answer["name"] = huge; }, EVENT_USER_EXISTING_LOGIN, Document::ExistLogin},
        {"fblogin", [&] { link.fb_login("t", false); }, token, EVENT_FB_LOGIN, Document::FbLogin},
        {"playerName", [&] { link.setPlayerName("n"); }, [&](Json::Value& answer) { answer["player"]["name"] = huge; },
         EVENT_PLAYER_NAME, Document::PlayerName},
    };
    for (const auto& account : cases) {
        SCOPED_TRACE(account.endpoint);
        peer.answer = [&](const Json::Value&) {
            // A valid success in every respect; the row then makes a single text too long, so that
            // text alone is the reason for the refusal.
            Json::Value answer = *parseJson(R"({"state": "success", "token": "new", "name": "NEW"})");
            answer["player"]["name"] = "NEW";
            account.oversize(answer);
            return answer;
        };
        account.request();
        EXPECT_EQ(wait(3), Codes{account.answer});
        // The code is the same as for a success. The refusal shows in the document, and the old
        // token and name stay.
        EXPECT_FALSE(cached(account.keptIn).succeeded());
        EXPECT_EQ(Settings::getString("token"), "secret-token");
        EXPECT_EQ(Settings::getString("playerName"), "MIRA");
    }
}

TEST_F(QueueTest, AnUnansweredLoginIsGivenUpAfterTenSeconds) {
    peer.silent = transfersHang = true;
    link.user_login("a", "b", false);
    // The link gives up between 10.5 and 12.5 seconds after the call, which leaves room for the
    // request to be sent first.
    EXPECT_EQ(wait(10.5), Codes{});
    EXPECT_EQ(wait(2), Codes{EVENT_LOGIN_FAILED});
}

TEST_F(LinkTest, ListenersMayComeGoAndAnnounceDuringAnAnnouncement) {
    PelkoComm& link = serverLink();
    Recorder removed, staying, added;
    link.addPelkoCommListener(&removed);
    link.addPelkoCommListener(&staying);
    EXPECT_FALSE(link.addPelkoCommListener(&staying));
    // The fixture's recorder was added first, so this runs before the others hear of the
    // cancellation. It is cleared before it is called, so the failure announced inside it does not
    // start it again.
    recorder.once = [&] {
        link.removePelkoCommListener(&removed);
        link.purchaseFail();
        link.addPelkoCommListener(&added);
    };
    link.purchaseCancel();
    EXPECT_EQ(removed.codes, Codes{});
    EXPECT_EQ(added.codes, Codes{});
    // The failure is announced in full inside the cancellation, so it comes first. The removed
    // listener hears neither, and the added one, which came after the failure, does not hear the
    // rest of the cancellation.
    EXPECT_EQ(staying.codes, (Codes{EVENT_PURCHASE_FAIL, EVENT_PURCHASE_CANCEL}));
    EXPECT_EQ(link.getEventType(), EVENT_NONE);
}

TEST_F(LinkTest, OnlyASuccessWithTheRightMembersReplacesAnotherDocument) {
    PelkoComm& link = serverLink();
    link.setCollectMailValue(*parseJson(R"({"state": "success", "player": {"coin": 5}, "hero": {"list": [1]}})"));
    link.setSendKeyValue(*parseJson(R"({"state": "fail", "player": {"coin": 0}})"));
    const JsonView mail = cached(Document::CollectMail);
    const auto revision = link.revision(Document::PlayerData);

    EXPECT_TRUE(link.adopt(Document::PlayerData, mail));
    // The third argument names the member to take, so the list inside "hero" is stored. The next
    // call takes the whole mail document, which has no list at its top, and is refused.
    EXPECT_TRUE(link.adopt(Document::PlayerHero, mail, "hero"));
    EXPECT_FALSE(link.adopt(Document::PlayerHero, mail));
    EXPECT_FALSE(link.adopt(Document::PlayerData, cached(Document::SendKey)));
    // Still 5: the refused document had 0 coins and state "fail", and left nothing behind.
    EXPECT_EQ(cached(Document::PlayerData)["player"]["coin"].asInt(), 5);
    EXPECT_EQ(cached(Document::PlayerHero)["list"].size(), 1);
    EXPECT_NE(link.revision(Document::PlayerData), revision);
}

}  // namespace
}  // namespace qm
