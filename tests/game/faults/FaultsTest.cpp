// Every request that a screen sends, met with a lost connection, a refusal, a garbled answer and a lost one. Whatever
// comes back, the game goes on, the player can go on or back by touch, and nothing that costs is carried out twice.
#include <set>
#include <sstream>

#include "battle/Gameplay.h"
#include "core/Navigator.h"
#include "core/Settings.h"
#include "drive/Autoplay.h"
#include "drive/autoplay/Gameplay.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "game/GameTest.h"
#include "net/PelkoComm.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

// Crosses each row of a table of requests with four network faults and runs one test body for each
// pair. A row's first step plays its way to a screen, then the fault is put in place, then the
// second step touches off the request, so the way there runs undisturbed. The body then waits the
// fault out, clears pop-ups, counts the ids that reached the server and plays on by touch to a
// destination. The steps are free functions that get the fixture and act through its session or
// through the navigator and server link.
enum class Fault { Outage, Refusal, Garbling, LostAnswer };

// Declared ahead because the two types need each other: a Step takes the fixture, and the fixture
// takes Request, which holds Steps, as its test parameter.
class FaultsTest;
using Step = void (*)(FaultsTest&);

// The steps are plain function pointers, so a step can't carry state of its own; what it needs it
// takes from the fixture or from a template argument, as shop does.
struct Request {
    const char* type;
    Step arrive;               // Brings the player to the screen that sends it.
    Step send;                 // What the player does there that sends it.
    const char* destinations;  // The screens, one of which counts as going on or back.
    bool costs = false;        // Spends or earns: the server must carry it out once at most.
};

// GoogleTest finds these two overloads by argument type and uses them in its messages. nameOf
// builds test names from them too, so what they print must stay within letters, digits and
// underscores.
void PrintTo(const Request& request, std::ostream* out) {
    *out << request.type;
}
void PrintTo(Fault fault, std::ostream* out) {
    // Indexed by the enum's value, so the names must keep the order of Fault: LostAnswer is 3 and
    // takes the fourth one.
    static const char* const kNames[] = {"Outage", "Refusal", "Garbling", "LostAnswer"};
    *out << kNames[static_cast<int>(fault)];
}

// Sent on the way, or in the background: the player goes on without their answers, and hears of no outage.
const std::set<std::string> kUnawaited = {"mail_count",  "gen_key",       "collect_npc_prize",
                                          "player_team", "credit_dragon", "collect_daily_quest"};

constexpr double kGiveUpSeconds = 45;  // Longer than the link waits before it gives up.
// Bounds the passes of reachDestination. If each pass fell to its ten-second wait, 16 of them
// would give up after 160 seconds.
constexpr int kMostSteps = 16;

// The using declarations stand in the public part because the steps are free functions, not
// members, and have to reach these names through the fixture.
class FaultsTest : public GameTest, public testing::WithParamInterface<std::tuple<Request, Fault>> {
public:
    using GameTest::run;
    using GameTest::session;
    using GameTest::skeleton;
    using GameTest::startAtHub;

    void goBack() { session.tap("ui/btn-back", "_images/ui/btn-white-L"); }
    // Takes the navigator's method as a pointer, so one helper serves each screen whose show
    // method needs no arguments. The two seconds after the screen is up let it settle before the
    // fault comes.
    void openFrom(void (Navigator::*show)(), const std::string& screen) {
        startAtHub();
        (navigator().*show)();
        session.untilScreen(screen);
        session.wait(2);
    }
    // A send step passes 0 for thenWait, so that weatherFault starts watching right after the tap.
    void tapCaption(const std::string& text, double thenWait = 3) {
        session.tap(middleOf(label(text)));
        session.wait(thenWait);
    }

protected:
    const Request& request() const { return std::get<0>(GetParam()); }
    Fault fault() const { return std::get<1>(GetParam()); }

    // The outage command names no request, while the other three carry the row's type, as in "lose
    // send_key", to single out the request under test.
    void bringFault() {
        switch (fault()) {
            case Fault::Outage: return run("network down");
            case Fault::Refusal: return run(std::string("refuse ") + request().type);
            case Fault::Garbling: return run(std::string("garble ") + request().type);
            case Fault::LostAnswer: return run(std::string("lose ") + request().type);
        }
    }
    void weatherFault() {
        if (fault() == Fault::Outage) {
            // Ends as soon as the pop-up shows. For a request the player doesn't wait for, the
            // pop-up may stay away, and then the full 45 seconds pass before the network comes
            // back. A failed expectation doesn't stop the test, so the network is restored either
            // way.
            const bool told = session.waitFor([] { return UI_Manager::getInstance()->isShowFailed(); }, kGiveUpSeconds);
            EXPECT_TRUE(told || kUnawaited.contains(request().type)) << "the player waits without a word of it";
            run("network up");
        }
        session.wait(3);
    }

    // Takes down what the fault put up: the connection-failed pop-up by its retry, a notice by its own button.
    bool clearTrouble() {
        if (UI_Manager::getInstance()->isShowFailed()) {
            session.tap("ui_alert/connecting", "_images/ui/btn-green");
            session.wait(2);
            return true;
        }
        // Cancel is tried before OK, so a notice that offers both is declined rather than agreed
        // to. One call takes down one thing at most, and callers repeat it until it returns false.
        for (const char* caption : {"Cancel", "OK"}) {
            if (tapExactCaption(caption)) return true;
        }
        return false;
    }
    // Compares the whole text, so a longer caption that merely contains "OK" is passed over. It
    // returns right after its tap, since the list of labels was taken before the screen could
    // change.
    bool tapExactCaption(const std::string& text) {
        for (Label* shown : drive::visible<Label>()) {
            if (shown->text() != text) continue;
            session.tap(middleOf(*shown));
            session.wait(1.5);
            return true;
        }
        return false;
    }

    // Goes on by touch, as a player would, until one of the destinations runs.
    void reachDestination() {
        std::set<std::string> wanted;
        std::istringstream names(request().destinations);
        // Splits at blanks: "Home Story Preparation" gives three names, and any one of them counts
        // as arrival.
        for (std::string name; names >> name;) wanted.insert(name);
        for (int step = 0; step < kMostSteps; ++step) {
            // A screen counts once its scene change is over. Where the player is still at the hub
            // and the destination is Home, as with mail_count, the first pass can return at once.
            if (wanted.contains(screenClass()) && !Director::isChangingScene()) return;
            // Each pass does one thing and then looks at the screen afresh, because a tap may have
            // led elsewhere. Trouble goes first, ahead of any attempt to move on.
            if (clearTrouble()) continue;
            // A screen that autoplay knows how to handle is played onward; the back button is the
            // second choice.
            if (drive::hasStrategy(screenClass())) {
                run("autoplay");
            } else if (findSkeleton("ui/btn-back")) {
                goBack();
                session.wait(2);
            } else {
                session.wait(10);  // The end credits go on by themselves.
            }
        }
        // A fatal failure leaves this method alone: the checks after it in the test body still
        // run.
        FAIL() << "the player found no way on or back to " << request().destinations << "\n" << drive::describeScreen();
    }

    // A request that is posted again keeps its id, and the server carries out each id once.
    void expectCarriedOutOnce() {
        // A set folds repeats together. Posts with ids 7 and 7 leave one entry and pass; 7 and 8
        // leave two and fail, unless the fault was a refusal.
        std::set<std::string> ids;
        for (const Json::Value& one : requests(request().type)) ids.insert(one["id"].asString());
        // A refused request wasn't carried out, so a new try under a new id is allowed: two ids
        // less one refused make 1. With no ids at all nothing is taken off, as 0 - 1 would wrap
        // round to a huge unsigned number.
        const std::size_t refused = fault() == Fault::Refusal && !ids.empty() ? 1 : 0;
        EXPECT_LE(ids.size() - refused, 1u) << "carried out more than once";
    }
};

// Each opens the game at the title screen, whose start-up download sends it.
void title(FaultsTest& test) {
    test.session.becomeSeasonedPlayer();
}
void tapTitle(FaultsTest& test) {
    test.run("until screen Cover\nwait 2\ntap 768 1024");
}

void hub(FaultsTest& test) {
    test.startAtHub();
}
// Shows the hub anew although the player is there already. As a send step this makes the hub ask
// for mail_count once the fault is in place.
void rebuildHub(FaultsTest& test) {
    navigator().showHome();
    test.session.wait(2);
}
// Out of keys, with the next refill a few seconds away.
void hubAwaitingKeys(FaultsTest& test) {
    test.startAtHub();
    Json::Value data = cached(Document::PlayerData).value();
    data["player"]["key"] = 0;
    // A refill takes 1800 seconds, so a start 1795 seconds ago leaves 5 to go: at time 10000 the
    // stored value is 8205 and the key falls due at 10005. The margin leaves room to bring the
    // fault first, and awaitRefill waits 2 + 6 seconds, past that moment.
    data["player"]["lastKeyTime"] = Json::Int64{Clock::epochSeconds() - 1800 + 5};
    serverLink().replace(Document::PlayerData, std::move(data));
}
void awaitRefill(FaultsTest& test) {
    rebuildHub(test);
    test.session.wait(6);
}
void hubWithVisitors(FaultsTest& test) {
    test.startAtHub();
    test.session.waitFor([] { return findSkeleton("ui_home/bubble_items") != nullptr; }, 600);
}
void takeVisitorsPrize(FaultsTest& test) {
    test.session.tap("ui_home/bubble_items", "btn_getkey");
}
// Sending the keys, rebuilding the hub and opening its menu all belong to the arrival, so that
// just the tap on the collect button meets the fault.
void hubWithQuestDone(FaultsTest& test) {
    test.startAtHub();
    serverLink().sendFriendAllKey();
    Settings::setInt("sendkeyToFriend", 1);
    test.session.wait(3);
    rebuildHub(test);
    test.session.tap("ui_home/home", "_images/ui/btn_menu");
    test.session.wait(0.5);
}
void collectQuest(FaultsTest& test) {
    test.session.tap("ui_home/home_menu", "_images/ui/btn_collect3");
}

void inbox(FaultsTest& test) {
    test.openFrom(&Navigator::showInbox, "Inbox");
}
void enterInbox(FaultsTest&) {
    navigator().showInbox();
}
void acceptMail(FaultsTest& test) {
    test.session.tap("ui_inbox/inbox-user-btn", "_images/ui/btn-green-small");
}
void acceptAllMail(FaultsTest& test) {
    test.session.tap("ui_inbox/inbox", "_images/ui/btn-green-big");
}

void friends(FaultsTest& test) {
    test.openFrom(&Navigator::showFriends, "Friend");
}
void sendKey(FaultsTest& test) {
    test.session.tap("ui_friend/friendList-key", "_images/ui/btn-key", 8);
}
void sendAllKeys(FaultsTest& test) {
    test.session.tap("ui_friend/friendList", "_images/ui/btn-green-big");
}
void removeFriend(FaultsTest& test) {
    test.run(
        "tap ui_friend/friendList _images/ui/btn-edit\nwait 1\ntap ui_friend/friendList-delete _images/ui/btn 8\n"
        "wait 1\ntap ui_alert/alert-small _images/ui/btn-orange2");
}
void searchFriend(FaultsTest& test) {
    test.run(
        "tap ui_friend/friendList-tab base 2\nwait 1\ntap 828 1792\ntype 12345678\n"
        "tap ui_friend/friendList _images/ui/btn-tick");
}

void enterRanking(FaultsTest&) {
    navigator().showRanking();
}

void story(FaultsTest& test) {
    test.openFrom(&Navigator::showStory, "Story");
}
void startFirstStage(FaultsTest& test) {
    test.session.tap("ui_story/story-readyReward", "_images/ui/btn-green-R");
}

// Doesn't wait for the screen: as a send step it must return at once, since the requests it stands
// for go out while Preparation opens under the fault. duelPreparation adds the waiting.
void enterDuel(FaultsTest&) {
    navigator().showPreparation(0);
}
void duelPreparation(FaultsTest& test) {
    test.startAtHub();
    enterDuel(test);
    test.session.untilScreen("Preparation");
    test.session.wait(3);
}
// The same point serves both preparation screens, leading from the first to Preparation2 and from
// the second to Gameplay. Callers that need the next screen wait for it themselves.
void pressOk(FaultsTest& test) {
    test.session.tap({1203, 136});
}
void secondStep(FaultsTest& test) {
    duelPreparation(test);
    pressOk(test);
    test.session.untilScreen("Preparation2");
    test.session.wait(3);
}
void beginDuel(FaultsTest& test) {
    secondStep(test);
    pressOk(test);
    test.session.untilScreen("Gameplay");
}
void beginDuelShortOfDice(FaultsTest& test) {
    // Must be set before beginDuel, which sends start_game on its way. Cutting the answer to its
    // first two dice makes the battle run short and ask for more_dice later, when the fault is in
    // place.
    test.session.wiretap().editNext("start_game", [](Json::Value& answer) { answer["dice"].resize(2); });
    beginDuel(test);
}
// Plays until the battle ends, the connection-failed pop-up asks for the player, or the battle has sent that request.
void fightUntil(FaultsTest& test, const char* sent) {
    constexpr double kLongestBattle = 1200;
    const UI_Manager& ui = *UI_Manager::getInstance();
    // The limit is measured on the session's clock, with a quarter second between moves. Running
    // out of time isn't a failure here; the checks in the test body decide.
    for (const double end = test.session.now() + kLongestBattle; test.session.now() < end;) {
        // A connection-failed pop-up is left standing for weatherFault and clearTrouble, which
        // look for it.
        if (screenClass() != "Gameplay" || ui.isShowFailed() || serverLink().isPending(sent)) return;
        if (!Director::isChangingScene()) drive::makeBattleMove(test.session);
        test.session.wait(0.25);
    }
}
void fight(FaultsTest& test) {
    fightUntil(test, "");
}
// Stops while use_magic is still pending, so the fault is watched from the moment the request is
// under way.
void fightUntilMagic(FaultsTest& test) {
    fightUntil(test, "use_magic");
}

// Plays on to the player's first choice of a skill, and asks for another die instead.
void reroll(FaultsTest& test) {
    // isGameplay is tested first, so battle() isn't called when no battle is running.
    const auto choosing = [] { return Gameplay::isGameplay && battle().awaitedTouch() == Gameplay::Awaited::Choice; };
    for (const double end = test.session.now() + 600; test.session.now() < end && !choosing();) {
        drive::makeBattleMove(test.session);
        test.session.wait(0.25);
    }
    test.session.tap("ui_gameplay/ui_btn_roll", "btn");
}

void cards(FaultsTest& test) {
    test.startAtHub();
    navigator().showCards(false, "", {});
    test.session.untilScreen("Card_UI");
    test.session.wait(1);
}
void buyPack(FaultsTest& test) {
    test.run("tap ui_draw/card _images/ui/btn-cardPrize 1\nwait 0.3\ntap ui/btn-ok _images/ui/btn-orange-R");
}
void redeemHero(FaultsTest& test) {
    test.run(
        "tap ui_draw/card-tab base 2\nwait 1\ntap ui_redeem/card-redeem-units-base _images/ui/redeem-price\n"
        "wait 0.4\ntap ui_alert/alert-small _images/ui/btn-orange2");
}

void chests(FaultsTest& test) {
    // Goes through a whole battle by calling the server link directly, from team to result and
    // treasure, without playing it. The order follows that of a real battle, and the pauses let
    // the answers come in before the treasure screen opens.
    test.startAtHub();
    serverLink().getPlayerTeam({6, 5, 1, 4, 26}, {});
    serverLink().startGame();
    test.session.wait(3);
    serverLink().finishGame(true, true, 1, 10, 0, 20, 0);
    serverLink().treasureValue();
    test.session.wait(3);
    navigator().showTreasure(true, false, 0);
    test.run("until screen Treasure\nuntil text Leave\nwait 0.5");
}
// The panel and its chests are skeletons of the same name, so a chest is told by its place: slot 4
// is the one standing exactly where the panel's bone "chest4" is. If none stands there, nothing is
// tapped.
void openChest(FaultsTest& test, int slot) {
    Skeleton& panel = test.skeleton("ui_treasure/treasure");
    const Vec2 place = panel.bone("chest" + std::to_string(slot)).worldPosition();
    for (Skeleton* chest : visibleSkeletons("ui_treasure/treasure")) {
        if (chest->position() == place) test.session.tap(middleOf(*chest, "_images/ui/treasure-chest"));
    }
}
void openChestWithKey(FaultsTest& test) {
    openChest(test, 1);
}
void chestsWithoutKeyPicks(FaultsTest& test) {
    chests(test);
    // Opens slots 1 to 3 to use up the picks with keys, which leaves slot 4 for openChestWithGems
    // to pay for.
    for (int slot = 1; slot <= 3; ++slot) {
        openChest(test, slot);
        test.session.wait(3);
    }
}
void openChestWithGems(FaultsTest& test) {
    openChest(test, 4);
    test.session.wait(2);
    test.tapCaption("Yes", 0);
}

// The list is a template argument because a Step receives nothing but the fixture;
// shop<ShopList::Gem> is thus a function of its own that fits the table.
template <ShopList list>
void shop(FaultsTest& test) {
    test.startAtHub();
    navigator().showShop(list);
    test.run("until screen Shop\nwait 1.5");
}
void buyFirstOffer(FaultsTest& test) {
    test.session.tap("ui_shop/shop-btn", "_images/ui/btn-green", 1);
    test.session.wait(0.5);
    test.tapCaption("Yes", 0);
}

void credits(FaultsTest& test) {
    test.openFrom(&Navigator::showCredits, "Credit");
}
void slayDragon(FaultsTest& test) {
    // The position is read again for each of the nine hits, so the taps follow the dragon if it
    // moves.
    for (Skeleton* npc : visibleSkeletons("ui_credit/npc")) {
        if (npc->skin() != "31-dragon") continue;
        for (int hit = 0; hit < 9; ++hit) test.session.tap(npc->position() + Vec2{0, 120});
    }
}

constexpr const char* kOnFromTitle = "Home";
constexpr const char* kBackToHub = "Home";

// The type serves as the name in the fault command, as the key for looking up what the server
// received, and as part of the test's name, so it must match the request exactly and appear in one
// row alone. Rows that leave out the last field aren't checked for being carried out once.
const Request kRequests[] = {
    {"appVersion", title, tapTitle, kOnFromTitle},
    {"hero_data", title, tapTitle, kOnFromTitle},
    {"hero_effect_data", title, tapTitle, kOnFromTitle},
    {"magic_data", title, tapTitle, kOnFromTitle},
    {"magic_effect_data", title, tapTitle, kOnFromTitle},
    {"skill_data", title, tapTitle, kOnFromTitle},
    {"text_data", title, tapTitle, kOnFromTitle},
    {"player_hero", title, tapTitle, kOnFromTitle},
    {"player_magic", title, tapTitle, kOnFromTitle},
    {"player_data", title, tapTitle, kOnFromTitle},
    {"own_hero", title, tapTitle, kOnFromTitle},
    {"own_player_hero", title, tapTitle, kOnFromTitle},
    {"npc_prize", title, tapTitle, kOnFromTitle},
    {"shop_content", title, tapTitle, kOnFromTitle},
    {"player_battle_record", title, tapTitle, kOnFromTitle},
    {"story_list", title, tapTitle, kOnFromTitle},
    {"friends_list", title, tapTitle, kOnFromTitle},
    {"get_card_pack_cost", title, tapTitle, kOnFromTitle},
    {"swipe_shop_list", title, tapTitle, kOnFromTitle},
    {"daily_quest", title, tapTitle, kOnFromTitle},
    {"card_maxLv_reward", title, tapTitle, kOnFromTitle},
    {"player_LvUp_Reward", title, tapTitle, kOnFromTitle},
    {"weekly_reward", title, tapTitle, kOnFromTitle},
    {"is_weekly_ranking", title, tapTitle, kOnFromTitle},
    {"mail_count", hub, rebuildHub, kBackToHub},
    {"gen_key", hubAwaitingKeys, awaitRefill, kBackToHub, true},
    {"collect_npc_prize", hubWithVisitors, takeVisitorsPrize, kBackToHub, true},
    {"collect_daily_quest", hubWithQuestDone, collectQuest, kBackToHub, true},
    {"mail_list", hub, enterInbox, kBackToHub},
    {"collect_mail", inbox, acceptMail, kBackToHub, true},
    {"collect_all_mail", inbox, acceptAllMail, kBackToHub, true},
    {"send_key", friends, sendKey, kBackToHub, true},
    {"send_key_all", friends, sendAllKeys, kBackToHub, true},
    {"edit_friends", friends, removeFriend, kBackToHub},
    {"search_friends", friends, searchFriend, kBackToHub, true},
    {"weekly_ranking", hub, enterRanking, kBackToHub},
    {"start_story", story, startFirstStage, "Home Story Preparation", true},
    {"friends_help_list", hub, enterDuel, "Home Preparation2"},
    {"get_opponent", hub, enterDuel, "Home Preparation2"},
    {"player_team", duelPreparation, pressOk, "Home Preparation Gameplay"},
    {"start_game", secondStep, pressOk, "Home Preparation Gameplay", true},
    {"more_dice", beginDuelShortOfDice, fight, "Home Treasure Card_UI"},
    {"finish_game", beginDuel, fight, "Home Treasure Card_UI", true},
    {"treasure_value", beginDuel, fight, "Home Treasure Card_UI"},
    {"use_reroll", beginDuel, reroll, "Home Treasure Card_UI", true},
    {"use_magic", beginDuel, fightUntilMagic, "Home Treasure Card_UI", true},
    {"buy_card_pack", cards, buyPack, kBackToHub, true},
    {"redeem_hero", cards, redeemHero, kBackToHub, true},
    {"open_treasure_with_key", chests, openChestWithKey, "Home Card_UI", true},
    {"open_treasure_with_gem", chestsWithoutKeyPicks, openChestWithGems, "Home Card_UI", true},
    {"ANDROID_IAB_add_money", shop<ShopList::Gem>, buyFirstOffer, kBackToHub, true},
    {"ANDROID_IAB_add_coin", shop<ShopList::Coin>, buyFirstOffer, kBackToHub, true},
    {"ANDROID_IAB_add_key", shop<ShopList::Key>, buyFirstOffer, kBackToHub, true},
    {"ANDROID_IAB_add_reroll", shop<ShopList::Reroll>, buyFirstOffer, kBackToHub, true},
    {"credit_dragon", credits, slayDragon, "Story Home", true},
};

TEST_P(FaultsTest, ThePlayerGoesOnOrBackAndNothingIsCarriedOutTwice) {
    request().arrive(*this);
    bringFault();
    request().send(*this);
    weatherFault();
    // Takes down up to three notices, one after another, and stops at the first call that finds
    // none.
    for (int pop = 0; pop < 3 && clearTrouble(); ++pop) continue;
    // In an outage the request may not have got through yet, so that case is left to the check at
    // the end, after the network is back and the player has gone on.
    if (fault() != Fault::Outage) {
        EXPECT_FALSE(requests(request().type).empty()) << "the screen never sent it";
    }
    // Before the way out, which may well spend again of the player's own will.
    if (request().costs) expectCarriedOutOnce();
    reachDestination();
    // Lets requests still under way arrive before the last counts.
    session.wait(5);
    EXPECT_FALSE(requests(request().type).empty()) << "never reached the server";
    if (fault() == Fault::LostAnswer) {
        // Counts posts, not ids: the lost one and its repeat make two, even under one shared id,
        // so this and expectCarriedOutOnce can both hold.
        EXPECT_GE(requests(request().type).size(), 2u) << "never asked again";
    }
}

// Gives names such as mail_list_Outage. GoogleTest needs them unique within the suite, which holds
// as long as no type appears twice in the table.
std::string nameOf(const testing::TestParamInfo<FaultsTest::ParamType>& info) {
    std::ostringstream name;
    PrintTo(std::get<0>(info.param), &name);
    name << '_';
    PrintTo(std::get<1>(info.param), &name);
    return name.str();
}

// Combine pairs each row with all four faults, so a new row in kRequests adds four tests without
// further changes.
INSTANTIATE_TEST_SUITE_P(EachRequest, FaultsTest,
                         testing::Combine(testing::ValuesIn(kRequests),
                                          testing::Values(Fault::Outage, Fault::Refusal, Fault::Garbling,
                                                          Fault::LostAnswer)),
                         nameOf);

}  // namespace
}  // namespace qm
