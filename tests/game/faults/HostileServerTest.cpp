// A server that misbehaves on purpose and goes on doing so: it leaves answers out, addresses them to the wrong
// request, gives them the wrong type, refuses every retry, fails every post, sends posts elsewhere and answers with
// very long lists or a token of megabytes. Whatever it does, the game does not crash, tells the player or leaves a way
// back within the link's usual time, sends nothing to another address, does not flood the server and does not keep
// asking for the daily quests.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <thread>

#include "core/Navigator.h"
#include "core/Settings.h"
#include "drive/autoplay/Gameplay.h"
#include "engine/Director.h"
#include "game/GameTest.h"
#include "net/PelkoComm.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr double kGiveUpSeconds = 45;  // Longer than the link waits before it gives up.
using drive::Wiretap;
constexpr int kLongList = 40'000;
// A failing server is asked by an idle hub no more than 30 times in a span, and less in each later one.
constexpr double kFailingSpanSeconds = 90;
constexpr int kMostPostsInFirstSpan = 30;

// A listener on a second loopback address. It counts who calls, reads a little and hangs up with an error.
class Decoy {
public:
    Decoy() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}, .sin_zero = {}};
        ::inet_pton(AF_INET, kHost, &address.sin_addr);
        socklen_t length = sizeof address;
        const bool listening = ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                               ::listen(socket_, 16) == 0 &&
                               ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        if (!listening) throw drive::Failure("no listener on " + std::string(kHost));
        port_ = ntohs(address.sin_port);
        thread_ = std::jthread([this](const std::stop_token& stop) { serve(stop); });
    }
    ~Decoy() {
        thread_.request_stop();
        thread_.join();
        ::close(socket_);
    }
    Decoy(const Decoy&) = delete;
    Decoy& operator=(const Decoy&) = delete;

    std::string address() const { return "http://" + std::string(kHost) + ":" + std::to_string(port_); }
    int calls() const { return calls_; }

private:
    static constexpr char kHost[] = "127.0.0.2";
    static constexpr int kPollMilliseconds = 50;

    void serve(const std::stop_token& stop) {
        pollfd waiting{.fd = socket_, .events = POLLIN, .revents = 0};
        while (!stop.stop_requested()) {
            if (::poll(&waiting, 1, kPollMilliseconds) <= 0) continue;
            const int caller = ::accept(socket_, nullptr, nullptr);
            if (caller < 0) continue;
            ++calls_;
            hangUp(caller);
        }
    }

    // Reading first, so that the caller has sent its request and hears the refusal.
    static void hangUp(int caller) {
        constexpr std::string_view kRefusal = "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n";
        pollfd reading{.fd = caller, .events = POLLIN, .revents = 0};
        char bytes[4096];
        if (::poll(&reading, 1, kPollMilliseconds) > 0 && ::read(caller, bytes, sizeof bytes) >= 0) {
            [[maybe_unused]] const ssize_t sent = ::write(caller, kRefusal.data(), kRefusal.size());
        }
        ::close(caller);
    }

    int socket_;
    int port_ = 0;
    std::atomic<int> calls_ = 0;
    std::jthread thread_;
};

class HostileServerTest;
using Step = void (*)(HostileServerTest&);

// What the player may be left with: the connection-failed pop-up, a way back to the hub by touch, the pop-up with a way
// back to the start of the title screen, a hub that goes on by itself, the pop-up with the back button working under
// it and a hub that works once the server heals, a way back to a hub that stays quiet and no longer asks for what the
// left screen waited for, or a hub that asks a failing server ever more slowly and at the usual pace again once it
// heals.
enum class Outcome { Told, WayBack, TitleAgain, QuietHub, BackAndHeal, QuietHubAfterWayBack, EverMoreSlowly };

struct Case {
    const char* name;
    Step arrive;  // Brings the player to where the server turns hostile.
    Step spoil;   // Turns it.
    Step send;    // What the player does next, which sends what is spoiled.
    Outcome outcome;
};

void PrintTo(const Case& hostile, std::ostream* out) {
    *out << hostile.name;
}

class HostileServerTest : public GameTest, public testing::WithParamInterface<Case> {
public:
    using GameTest::requests;
    using GameTest::run;
    using GameTest::session;
    using GameTest::startAtHub;

    drive::Wiretap& wiretap() { return session.wiretap(); }
    std::string lastIdOf(const std::string& type) {
        const std::vector<Json::Value> sent = requests(type);
        return sent.empty() ? "" : sent.back()["id"].asString();
    }
    // Many copies of the list's entries, each with an id and a sender's picture of its own.
    static void inflate(Json::Value& list, const char* idKey) {
        if (!list.isArray() || list.empty()) return;
        const Json::Value model = list;
        list.resize(kLongList);
        for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
            list[i] = model[i % model.size()];
            list[i][idKey] = static_cast<int>(i) + 1;
            list[i]["facebookID"] = "stranger-" + std::to_string(i);
        }
    }
    // Every row animates in every frame, so the list is kept open no longer than it takes to scroll it once.
    void scrollOnceShown(const char* rowSkeleton) {
        EXPECT_TRUE(session.waitFor([&] { return findSkeleton(rowSkeleton) != nullptr; }, kGiveUpSeconds))
            << "the list never showed\n"
            << drive::describeScreen();
        session.drag({768, 500}, {768, 1500});
    }

    Decoy decoy;
    std::string leftLookUp;  // What the screen that is left asks for and never has.

protected:
    const Case& hostile() const { return GetParam(); }

    // Goes back as a player would: by the back button, and by the pop-up's own button when that is in the way.
    bool findWayBack() {
        for (const double end = session.now() + kGiveUpSeconds; session.now() < end;) {
            if (screenClass() == "Home" && !Director::isChangingScene()) return true;
            bool tried = tapIfShown("ui/btn-back", "_images/ui/btn-white-L");
            tried = tapIfShown("ui_alert/connecting", "_images/ui/btn-green") || tried;
            if (!tried) session.wait(1);
        }
        return false;
    }
    bool isTold() {
        return session.waitFor([] { return UI_Manager::getInstance()->isShowFailed(); }, kGiveUpSeconds);
    }
    // A touch on the pop-up's panel beside Retry keeps it; one beside the panel leaves for a title that starts over.
    bool findWayToTitle() {
        const Vec2 onPanel = Director::winCentre() + Vec2{0, 188};
        session.tap(onPanel);
        session.wait(2);
        if (!UI_Manager::getInstance()->isShowFailed()) return false;
        session.tap({200, 200});
        return session.waitFor(
            [] {
                return screenClass() == "Cover" && !Director::isChangingScene() &&
                       !UI_Manager::getInstance()->isShowFailed() && !findSkeleton("cover/loading");
            },
            kGiveUpSeconds);
    }
    bool tapIfShown(const std::string& skeleton, const std::string& slot) {
        if (!findSkeleton(skeleton)) return false;
        session.tap(skeleton, slot);
        session.wait(2);
        return true;
    }

    // Touches back alone, and only while the pop-up is up: Retry would take it down and free the screen's own touches.
    bool goBackUnderPopUp() {
        for (const double end = session.now() + kGiveUpSeconds; session.now() < end;) {
            if (screenClass() == "Home" && !Director::isChangingScene()) return true;
            const bool tried =
                UI_Manager::getInstance()->isShowFailed() && tapIfShown("ui/btn-back", "_images/ui/btn-white-L");
            if (!tried) session.wait(1);
        }
        return false;
    }
    // Nobody waits for the hub's own requests or for what the left screen changed, so a minute at the hub while the
    // server still fails brings no pop-up. Once it heals, the hub's requests are answered, and the menu leads to the
    // inbox, whose list comes.
    bool hubWorksOnceHealed() {
        session.wait(60);
        EXPECT_FALSE(UI_Manager::getInstance()->isShowFailed()) << "the hub was held by what the player left behind";
        run("heal posts");
        if (!session.waitFor([] { return !serverLink().isPending("mail_count"); }, kGiveUpSeconds)) return false;
        session.tap("ui_home/home", "_images/ui/btn_menu");
        session.wait(0.5);
        session.tap("ui_home/home_menu", "_images/ui/btn_news");
        session.untilScreen("Inbox");
        return session.waitFor([] { return findSkeleton("ui_inbox/inbox-user-btn") != nullptr; }, kGiveUpSeconds);
    }
    // Each post that reaches the failing server is one interception.
    void expectFewerPostsAsFailuresGoOn() {
        int posts[3] = {};
        for (int& inSpan : posts) {
            const int before = wiretap().interceptions();
            session.wait(kFailingSpanSeconds);
            inSpan = wiretap().interceptions() - before;
        }
        EXPECT_LE(posts[0], kMostPostsInFirstSpan);
        EXPECT_LT(posts[1], posts[0]);
        EXPECT_LT(posts[2], posts[0]);
        EXPECT_GT(posts[2], 0) << "the hub has stopped asking";
        EXPECT_FALSE(UI_Manager::getInstance()->isShowFailed()) << "the player was troubled by the hub's requests";
    }
    // What the hub asks for once the server has healed is answered within the usual time.
    void expectUsualPaceOnceHealed() {
        run("heal posts");
        EXPECT_TRUE(session.waitFor([] { return !serverLink().isPending("mail_count"); }, 2 * kGiveUpSeconds));
        const std::size_t asked = requests("mail_count").size();
        navigator().showHome();
        session.wait(3);
        EXPECT_GT(requests("mail_count").size(), asked);
        EXPECT_FALSE(serverLink().isPending("mail_count")) << "the healed server is still asked slowly";
        EXPECT_EQ(screenClass(), "Home");
    }
    // From the pop-up, which has stopped the link, and for a minute after the way back: no pop-up at the hub, and the
    // left screen's look-up is not posted again, not even by the post that the hub makes as it is built.
    void expectWayBackToQuietHub() {
        const std::size_t posted = requests(leftLookUp).size();
        ASSERT_TRUE(goBackUnderPopUp()) << "back led nowhere from under the pop-up\n" << drive::describeScreen();
        for (const double end = session.now() + 60; session.now() < end; session.wait(1)) {
            if (UI_Manager::getInstance()->isShowFailed() || screenClass() != "Home") break;
        }
        EXPECT_FALSE(UI_Manager::getInstance()->isShowFailed()) << "at " << session.now() << " s";
        EXPECT_EQ(screenClass(), "Home");
        EXPECT_EQ(requests(leftLookUp).size(), posted) << leftLookUp << " was posted again";
    }

    int dailyQuestAsks() {
        std::set<std::string> ids;
        for (const Json::Value& ask : requests("daily_quest")) ids.insert(ask["id"].asString());
        return static_cast<int>(ids.size());
    }
};

// Each sends its request from the title screen's download.
void title(HostileServerTest& test) {
    test.session.becomeSeasonedPlayer();
    test.session.untilScreen("Cover");
}
void tapTitle(HostileServerTest& test) {
    test.run("wait 2\ntap 768 1024");
}
void tapTitleAndEnterHub(HostileServerTest& test) {
    tapTitle(test);
    test.session.untilScreen("Home");
}

void hub(HostileServerTest& test) {
    test.startAtHub();
}
void enterInbox(HostileServerTest&) {
    navigator().showInbox();
}
void scrollInbox(HostileServerTest& test) {
    navigator().showInbox();
    test.scrollOnceShown("ui_inbox/inbox-user-btn");
}
void scrollFriends(HostileServerTest& test) {
    tapTitleAndEnterHub(test);
    navigator().showFriends();
    test.scrollOnceShown("ui_friend/friendList-key");
}
void enterDuel(HostileServerTest&) {
    navigator().showPreparation(0);
}

void enterRanking(HostileServerTest&) {
    navigator().showRanking();
}
void friendList(HostileServerTest& test) {
    test.startAtHub();
    navigator().showFriends();
    test.session.untilScreen("Friend");
    test.session.wait(3);
}
void sendKeysToAll(HostileServerTest& test) {
    test.session.tap("ui_friend/friendList", "_images/ui/btn-green-big");
}

void pressOk(HostileServerTest& test) {
    test.session.tap({1203, 136});
}
void secondDuelStep(HostileServerTest& test) {
    test.startAtHub();
    enterDuel(test);
    test.session.untilScreen("Preparation");
    test.session.wait(3);
    pressOk(test);
    test.session.untilScreen("Preparation2");
    test.session.wait(3);
}
void beginDuel(HostileServerTest& test) {
    secondDuelStep(test);
    pressOk(test);
    test.session.untilScreen("Gameplay");
}
// Plays until the battle has sent its result, or has been left.
void fight(HostileServerTest& test) {
    constexpr double kLongestBattle = 1200;
    for (const double end = test.session.now() + kLongestBattle; test.session.now() < end;) {
        if (screenClass() != "Gameplay" || serverLink().isPending("finish_game")) return;
        if (!Director::isChangingScene()) drive::makeBattleMove(test.session);
        test.session.wait(0.25);
    }
}

void dropHeroData(HostileServerTest& test) {
    test.wiretap().loseEvery("hero_data");
}
void dropMailList(HostileServerTest& test) {
    test.wiretap().loseEvery("mail_list");
}
void dropHelpers(HostileServerTest& test) {
    test.wiretap().loseEvery("friends_help_list");
}
void dropResult(HostileServerTest& test) {
    test.wiretap().loseEvery("finish_game");
}
// Both go in one batch, the helpers first.
void addressOpponentToHelpers(HostileServerTest& test) {
    test.wiretap().spoilEvery("get_opponent",
                              [&test](Json::Value& answer) { answer["id"] = test.lastIdOf("friends_help_list"); });
}
void addressMailListToNobody(HostileServerTest& test) {
    test.wiretap().spoilEvery("mail_list", [](Json::Value& answer) { answer["id"] = "0_0_0"; });
}
void typeHeroDataAsMagic(HostileServerTest& test) {
    test.wiretap().spoilEvery("hero_data", [](Json::Value& answer) { answer["type"] = "magic_data"; });
}
void loseForGood(HostileServerTest& test, const char* lookUp) {
    test.leftLookUp = lookUp;
    test.wiretap().loseEvery(lookUp);
}
void loseHelpersForGood(HostileServerTest& test) {
    loseForGood(test, "friends_help_list");
}
void loseOpponentForGood(HostileServerTest& test) {
    loseForGood(test, "get_opponent");
}
void loseMailListForGood(HostileServerTest& test) {
    loseForGood(test, "mail_list");
}
void loseRankingForGood(HostileServerTest& test) {
    loseForGood(test, "weekly_ranking");
}
void refuseHelpers(HostileServerTest& test) {
    test.wiretap().refuseEvery("friends_help_list");
}
void refuseOpponent(HostileServerTest& test) {
    test.wiretap().refuseEvery("get_opponent");
}
void refuseHeroData(HostileServerTest& test) {
    test.wiretap().refuseEvery("hero_data");
}
// The social account has a game account of its own, whose documents the hub then loads.
void findAccountAndRefuseItsStories(HostileServerTest& test) {
    test.wiretap().editNext("userToFB", [](Json::Value& answer) { answer["message"] = "Facebook Find success"; });
    test.wiretap().refuseEvery("story_list");
}
void linkSocialAccount(HostileServerTest& test) {
    test.session.tap("ui_home/home", "_images/ui/btn_menu");
    test.session.wait(0.5);
    test.session.tap("ui_home/home_menu", "_images/ui/btn_Facebook-White");
}
void startQuestDayBeforeTime(HostileServerTest& test) {
    test.wiretap().spoilEvery("daily_quest", [](Json::Value& answer) { answer["reminder"] = -3600; });
}
void startQuestDayInWords(HostileServerTest& test) {
    test.wiretap().spoilEvery("daily_quest", [](Json::Value& answer) { answer["reminder"] = "today"; });
}
void redirectBatches(HostileServerTest& test) {
    test.wiretap().redirectPosts("/api/batch", test.decoy.address() + "/api/batch");
}
void failBatches(HostileServerTest& test) {
    test.run("fail posts 500");
}
void reenterHub(HostileServerTest&) {
    navigator().showHome();
}
void lengthenMailList(HostileServerTest& test) {
    test.wiretap().editNext("mail_list",
                            [](Json::Value& answer) { HostileServerTest::inflate(answer["mails"], "mailID"); });
}
void lengthenFriendList(HostileServerTest& test) {
    test.wiretap().editNext("friends_list",
                            [](Json::Value& answer) { HostileServerTest::inflate(answer["friendList"], "friendID"); });
}

const Case kCases[] = {
    {"DroppedOnTitle", title, dropHeroData, tapTitle, Outcome::Told},
    {"DroppedInInbox", hub, dropMailList, enterInbox, Outcome::Told},
    {"DroppedInDuelPreparation", hub, dropHelpers, enterDuel, Outcome::Told},
    {"DroppedAtEndOfBattle", beginDuel, dropResult, fight, Outcome::Told},
    {"ForeignIdInDuelPreparation", hub, addressOpponentToHelpers, enterDuel, Outcome::Told},
    {"UnknownIdInInbox", hub, addressMailListToNobody, enterInbox, Outcome::Told},
    {"AnotherTypeOnTitle", title, typeHeroDataAsMagic, tapTitle, Outcome::Told},
    {"HelpersRefusedForGood", hub, refuseHelpers, enterDuel, Outcome::WayBack},
    {"OpponentRefusedForGood", hub, refuseOpponent, enterDuel, Outcome::WayBack},
    {"TablesRefusedForGood", title, refuseHeroData, tapTitle, Outcome::TitleAgain},
    {"FoundAccountRefusedForGood", hub, findAccountAndRefuseItsStories, linkSocialAccount, Outcome::TitleAgain},
    {"QuestDayBeforeTime", title, startQuestDayBeforeTime, tapTitleAndEnterHub, Outcome::QuietHub},
    {"QuestDayInWords", title, startQuestDayInWords, tapTitleAndEnterHub, Outcome::QuietHub},
    {"BatchRedirected", title, redirectBatches, tapTitle, Outcome::Told},
    {"LongInbox", hub, lengthenMailList, scrollInbox, Outcome::WayBack},
    {"LongFriendList", title, lengthenFriendList, scrollFriends, Outcome::WayBack},
    {"FailingInInbox", hub, failBatches, enterInbox, Outcome::BackAndHeal},
    {"FailingInRanking", hub, failBatches, enterRanking, Outcome::BackAndHeal},
    {"FailingInFriendList", friendList, failBatches, sendKeysToAll, Outcome::BackAndHeal},
    {"FailingInSecondDuelStep", secondDuelStep, failBatches, pressOk, Outcome::BackAndHeal},
    {"EveryPostFailingAtIdleHub", hub, failBatches, reenterHub, Outcome::EverMoreSlowly},
    {"HelpersNeverAnsweredThenHome", hub, loseHelpersForGood, enterDuel, Outcome::QuietHubAfterWayBack},
    {"OpponentNeverAnsweredThenHome", hub, loseOpponentForGood, enterDuel, Outcome::QuietHubAfterWayBack},
    {"MailListNeverAnsweredThenHome", hub, loseMailListForGood, enterInbox, Outcome::QuietHubAfterWayBack},
    {"RankingNeverAnsweredThenHome", hub, loseRankingForGood, enterRanking, Outcome::QuietHubAfterWayBack},
};

TEST_P(HostileServerTest, NoCrashAndThePlayerIsToldOrCanGoBack) {
    hostile().arrive(*this);
    hostile().spoil(*this);
    hostile().send(*this);
    switch (hostile().outcome) {
        case Outcome::Told:
            EXPECT_TRUE(isTold()) << "the player waits without a word of it\n" << drive::describeScreen();
            break;
        case Outcome::WayBack:
            EXPECT_TRUE(findWayBack()) << "the player found no way back to the hub\n" << drive::describeScreen();
            break;
        case Outcome::TitleAgain:
            EXPECT_TRUE(isTold()) << "the player waits without a word of it\n" << drive::describeScreen();
            EXPECT_TRUE(findWayToTitle()) << "the player found no way back to the title\n" << drive::describeScreen();
            break;
        case Outcome::QuietHub:
            session.wait(kGiveUpSeconds);
            EXPECT_EQ(screenClass(), "Home");
            break;
        case Outcome::BackAndHeal:
            EXPECT_TRUE(isTold()) << "the player waits without a word of it\n" << drive::describeScreen();
            ASSERT_TRUE(goBackUnderPopUp()) << "back led nowhere from under the pop-up\n" << drive::describeScreen();
            EXPECT_TRUE(hubWorksOnceHealed()) << "the healed server left the hub stuck\n" << drive::describeScreen();
            break;
        case Outcome::EverMoreSlowly:
            expectFewerPostsAsFailuresGoOn();
            expectUsualPaceOnceHealed();
            break;
        case Outcome::QuietHubAfterWayBack:
            EXPECT_TRUE(isTold()) << "the player waits without a word of it\n" << drive::describeScreen();
            expectWayBackToQuietHub();
            break;
    }
    EXPECT_GT(wiretap().interceptions(), 0) << "the server never turned hostile";
    EXPECT_EQ(decoy.calls(), 0) << "a post went to another address";
    // The title screen's download asks once; the hub may ask once more for a day whose quests it has not read.
    EXPECT_LE(dailyQuestAsks(), 2);
}

INSTANTIATE_TEST_SUITE_P(EachCase, HostileServerTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A registration whose answer holds a token of 5 MB, which would make every later request too large to post.
void registerAndReceiveOversizedToken(EarlierGame& game) {
    constexpr std::size_t kTokenBytes = 5 << 20;
    game.session.wiretap().editNext("userlogin",
                                    [](Json::Value& answer) { answer["token"] = std::string(kTokenBytes, 't'); });
    game.submitRegistration("Ann", "abc");
    game.session.untilText("Please check your user name and password");
    EXPECT_LT(Settings::getString("token").size(), kTokenBytes) << "the token was stored";
}

class OversizedTokenTest : public RestartedGameTest {
protected:
    OversizedTokenTest() : RestartedGameTest(registerAndReceiveOversizedToken) {}
};

TEST_F(OversizedTokenTest, IsRefusedAndLeavesThePhoneAbleToRegisterAfterARestart) {
    ASSERT_TRUE(earlierGameHeld) << "the oversized token was not refused as a failed login";
    registerNewcomer("Bea", "abc", "bea7");
    session.wait(5);
    EXPECT_FALSE(UI_Manager::getInstance()->isShowFailed()) << drive::describeScreen();
}

// A name step whose answer holds a name of 5 MB: refused, told, and another name leads to the hub.
using OversizedNameTest = GameTest;

TEST_F(OversizedNameTest, IsRefusedAndToldAndAnotherNameLeadsToTheHub) {
    constexpr std::size_t kNameBytes = 5 << 20;
    submitRegistration("Cid", "abc");
    run("until text Tell us your name\nwait 1");
    session.wiretap().editNext("playerName",
                               [](Json::Value& answer) { answer["player"]["name"] = std::string(kNameBytes, 'n'); });
    fillField("ui_login/register-name", "field-user", "cid7");
    session.tap("ui/btn-ok", "_images/ui/btn-orange-R");
    session.untilText("That player name is taken");
    EXPECT_LT(Settings::getString("playerName").size(), kNameBytes) << "the name was stored";

    run("wait 2");
    session.tap("ui_alert/alert-small", "_images/ui/btn-orange");
    run("wait 1");
    fillField("ui_login/register-name", "field-user", "cid8");
    session.tap("ui/btn-ok", "_images/ui/btn-orange-R");
    session.untilScreen("Home");
}

}  // namespace
}  // namespace qm
