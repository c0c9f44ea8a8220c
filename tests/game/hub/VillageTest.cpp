// The hub with its menu closed: the top bar, the clocks, the banner and the visitors.
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "game/hub/HubTest.h"
#include "ui/Sounds.h"
#include "ui/WebViewLayer.h"

namespace qm {
namespace {

using testing::ElementsAreArray;

class VillageTest : public HubTest {
protected:
    // Not every visit brings two.
    void waitForTwoVisitors() {
        // Rebuilds the hub up to 30 times, and stops as soon as a visit brings two.
        for (int visit = 0; visit < 30 && visibleSkeletons("ui_home/npc").size() < 2; ++visit) reopenHub();
        ASSERT_EQ(visibleSkeletons("ui_home/npc").size(), 2u);
    }
    void setClock(int hour, int minute) {
        constexpr int kDay = 86400;
        // The integer division drops the time of day, leaving the day's midnight to count from:
        // 18:55 is 64800 + 3300 = 68100 seconds after it. The frame that follows lets the hub see
        // the new time.
        Clock::setVirtualDate(Clock::epochSeconds() / kDay * kDay + hour * 3600 + minute * 60);
        session.frame();
    }
};

TEST(TimeOfDayTest, FollowsTheHour) {
    using enum TimeOfDay;
    // The hours lie on both sides of each change: 5 and 6, 16 and 17, 18 and 19.
    const std::pair<int, TimeOfDay> cases[] = {{5, Night},   {6, Day},     {16, Day},
                                               {17, Sunset}, {18, Sunset}, {19, Night}};
    for (const auto& [hour, expected] : cases) EXPECT_EQ(timeOfDayAt(hour), expected) << hour;
}

TEST_F(VillageTest, TheTopBarShowsThePlayerAndThePacksThatTheyCanAfford) {
    for (const char* text : {"VETERAN", "Lv 12", "20/20", "20000", "500", "99"}) EXPECT_TRUE(shows(text)) << text;

    editCached(Document::PlayerData, [](Json::Value& data) {
        data["player"]["coin"] = 1150;
        data["player"]["gem"] = 160;
        data["player"]["level"] = 3;
        // Experience is a running total. Level 3 begins at 44, so 70 leaves 26 gained within the
        // level, half of the 52 that lead to level 4.
        data["player"]["exp"] = 44 + 26;
    });
    reopenHub();
    EXPECT_TRUE(shows("13"));
    EXPECT_EQ(Home::getPlayerNowExp(3), 26);
    EXPECT_EQ(Home::getPlayerMaxExp(4), 52);
    // The bar is moved rather than scaled: at 26 of 52 it lies 164 left of the centre.
    EXPECT_FLOAT_EQ(skeleton("ui_home/home-exp").x(), Director::winCentre().x - 164);
}

TEST_F(VillageTest, TheTimeOfDayMovesOnEveryTenMinutesAcrossTheHour) {
    setClock(18, 55);
    reopenHub();
    // Counted from 18:55, 19:04 is nine minutes on and still sunset, while 19:05 is ten and dark.
    // Minute numbers alone would give 4 - 55, a negative difference. The day at 19:15 follows from
    // the steps, not from the hour, which by timeOfDayAt is night.
    const std::tuple<int, const char*> cases[] = {{4, "sunset"}, {5, "dark"}, {14, "dark"}, {15, "day"}};
    for (const auto& [minute, skin] : cases) {
        setClock(19, minute);
        EXPECT_EQ(skeleton("ui_home/background").skin(), skin) << minute;
        EXPECT_EQ(Home::bgTextureName, std::string("ui_home/png/background_") + skin + ".png");
    }
}

TEST_F(VillageTest, WithoutKeysATimerRunsDownToOneRefill) {
    editCached(Document::PlayerData, [](Json::Value& data) {
        data["player"]["key"] = 0;
        // A key takes 1800 seconds. The last one is dated 1734 seconds ago, so 66 remain, and the
        // second that reopenHub waits brings the label to 01:05.
        data["player"]["lastKeyTime"] = Json::Int64{Clock::epochSeconds() - 1800 + 66};
    });
    reopenHub();
    EXPECT_TRUE(shows("01:05"));

    // Counted beforehand, so that only the request made when the timer runs out is measured.
    const auto refills = requests("gen_key").size();
    session.untilText("5/20");
    session.wait(3);
    EXPECT_EQ(requests("gen_key").size(), refills + 1);
    EXPECT_TRUE(shows("20/20")) << "the server's count holds";
    // A countdown begun afresh would read 29:59 to 29:50 in its first ten seconds; none may start
    // once the keys are back.
    EXPECT_FALSE(findLabel("29:5"));
}

TEST_F(VillageTest, TheBannerRotatesThroughTheAnnouncedEvents) {
    const struct {
        const char* sortBy;
        // Zero stands for no hero event, and heroEvent is then left empty.
        int hero;
        int language;
        std::vector<std::string> skins;
    } cases[] = {
        {"Score", 43, kEnglish, {"daily-treasure", "ranking-damage", "event-xmas", "purchase", "daily-treasure"}},
        {"", 42, kEnglish, {"event-virus", "purchase", "daily-treasure", "event-virus"}},
        {"", 44, kChinese, {"daily-treasure-tc", "event-ai-tc", "purchase-tc", "daily-treasure-tc"}},
        {"Unheard", 0, kEnglish, {"daily-treasure", "daily-treasure", "purchase"}},
    };
    for (const auto& events : cases) {
        editCached(Document::RankingType, [&](Json::Value& answer) {
            answer["sortBy"] = events.sortBy;
            answer["heroEvent"] = {};
            if (events.hero != 0) answer["heroEvent"]["value"]["heroID"] = events.hero;
        });
        Settings::setInt("language", events.language);
        reopenHub();
        // Tests the first character: an empty sortBy hides the ranking button, while an unknown
        // one such as "Unheard" still shows it.
        EXPECT_EQ(hub::kRankingButton.isShown(&skeleton(kHome)), *events.sortBy != 0);

        std::vector<std::string> seen;
        // The skin is read before each wait, so the first entry is the banner that the rebuilt hub
        // starts with and the others follow at six-second steps. Order counts in the comparison.
        while (seen.size() < events.skins.size()) {
            seen.push_back(skeleton("ui_home/event_banner").skin());
            session.wait(6);
        }
        EXPECT_THAT(seen, ElementsAreArray(events.skins));
    }
}

TEST_F(VillageTest, TheBannerAndTheNoticeBoardOpenAPageThatClosesAgain) {
    for (const auto& [path, slot] : {std::pair{"ui_home/event_banner", "banner"}, {"ui_home/event", "event_skin"}}) {
        session.tap(path, slot);
        // The button exists only while a page is open, and it is dereferenced below, so a missing
        // one has to end the test here.
        ASSERT_TRUE(WebViewLayer::btnClose) << path;
        EXPECT_FALSE(Home::canTouch);
        session.tap(middleOf(*WebViewLayer::btnClose));
        EXPECT_TRUE(Home::canTouch);
    }
}

TEST_F(VillageTest, EachVisitorHandsOverTheirPrizeOnce) {
    waitForTwoVisitors();
    // A copy, because the hub's own list may change as the prizes are collected.
    const Json::Value prizes = cached(Document::NpcPrize)["npcPrize"].value();
    std::map<std::string, int> expected;
    for (const Json::Value& prize : prizes) expected[prize["item"].asString()] = owned(prize["item"].asCString());
    // A second loop, because both visitors may bring the same item. With 20000 coins and prizes of
    // 50 and 100, the total must be 20150; setting and adding in one loop would start again from
    // 20000 at the second prize and give 20100.
    for (const Json::Value& prize : prizes) expected[prize["item"].asString()] += prize["qty"].asInt();

    // Both points are worked out before the first tap, since a visitor who has handed over the
    // prize disappears.
    const Vec2 character = middleOf(skeleton("ui_home/npc", 2), "figure");
    const Vec2 bubble = middleOf(skeleton("ui_home/bubble_items"), "btn_getkey");
    // One visitor is tapped by the figure and the other by the bubble, each twice. The four taps
    // may lead to no more than two requests.
    for (const Vec2 point : {character, character, bubble, bubble}) session.tap(point);
    for (const Json::Value& prize : prizes) EXPECT_TRUE(shows("+" + prize["qty"].asString()));
    session.wait(3);

    EXPECT_EQ(requests("collect_npc_prize").size(), 2u);
    for (const auto& [item, amount] : expected) EXPECT_EQ(owned(item.c_str()), amount) << item;
    EXPECT_TRUE(shows(std::to_string(owned("coin"))));
    EXPECT_FALSE(findSkeleton("ui_home/npc"));
    EXPECT_TRUE(Home::canTouch);
}

TEST_F(VillageTest, ARefusedPrizeLeavesThePlayerAlone) {
    waitForTwoVisitors();
    run("refuse collect_npc_prize\ntap ui_home/bubble_items btn_getkey\nwait 3");
    EXPECT_EQ(requests("collect_npc_prize").size(), 1u);
    EXPECT_EQ(owned("coin"), 20000);
    EXPECT_TRUE(shows("VETERAN"));
}

// Minutes of failing posts have made the hub ask ever more slowly for what it shows. A visitor tapped once the server
// has healed is not held up by that pause: the prize reaches the server at once and is credited.
TEST_F(VillageTest, AVisitorTappedAfterMinutesOfFailingPostsIsPostedAtOnce) {
    run("fail posts 500");
    // The first pass always rebuilds, even if a visitor is already there, so that the hub on
    // screen is one whose own requests have met the failing posts.
    for (int visit = 0; visit == 0 || (visit < 30 && visibleSkeletons("ui_home/npc").empty()); ++visit) reopenHub();
    ASSERT_FALSE(visibleSkeletons("ui_home/npc").empty());
    run("wait 300\nheal posts");
    // Without a request still waiting to be repeated there would be no pause, and the test would
    // prove nothing.
    ASSERT_TRUE(serverLink().isPending("npc_prize")) << "the hub had nothing to ask for";
    const Json::Value before = cached(Document::PlayerData)["player"].value();

    session.tap(middleOf(skeleton("ui_home/bubble_items"), "btn_getkey"));
    // Kept short on purpose: a post held back by the long pause would not have arrived by now.
    session.wait(2);
    const std::vector<Json::Value> collected = requests("collect_npc_prize");
    ASSERT_EQ(collected.size(), 1u) << "the tap waited out the pause";
    session.wait(1);
    // Which visitor came is left to chance, so the item and quantity are taken from the request
    // itself.
    const std::string item = collected[0]["item"].asString();
    EXPECT_EQ(owned(item.c_str()), before[item].asInt() + collected[0]["qty"].asInt()) << item;
}

TEST_F(VillageTest, TheFirstVisitsNotesTakeOneTapOnceTheHintShows) {
    Settings::setFlag("tutorial_home", false);
    reopenHub();
    // This tap comes before the hint, so the notes must stay.
    openMenu();
    EXPECT_TRUE(findSkeleton("ui_tutorial/tutor-home"));

    session.untilText("- Tap to continue -");
    // The same tap on the menu button now closes the notes, but it must not go through them and
    // open the menu as well.
    openMenu();
    EXPECT_FALSE(findSkeleton("ui_tutorial/tutor-home"));
    EXPECT_FALSE(findSkeleton(kMenu));
    EXPECT_TRUE(Settings::getFlag("tutorial_home"));
}

TEST_F(VillageTest, TheFirstVisitsHintLiesClearOfTheCaptionsAndNotes) {
    for (const int language : {kEnglish, kChinese}) {
        SCOPED_TRACE(language);
        Settings::setInt("language", language);
        Settings::setFlag("tutorial_home", false);
        reopenHub();
        expectTapHintClearOfTheNotes("ui_tutorial/tutor-home");
    }
}

TEST_F(VillageTest, MutingEndsTheFadeInAndHoldsForTheMainTheme) {
    Audio::setMusicVolume(0);
    Home::isPlayBgm = true;
    reopenHub();
    // One second after the rebuild the fade-in is under way, so the mute below falls in the middle
    // of it.
    EXPECT_GT(Audio::musicVolume(), 0.3f);

    openMenu();
    // Waits out the opening piece, so that the main theme begins while muted. Neither the rest of
    // the fade nor the change of music may raise the volume again.
    tapInMenu("btn_bgm", Home::kOpeningSeconds);
    EXPECT_THAT(Audio::currentMusic(), testing::HasSubstr(Sound::MainTheme));
    EXPECT_EQ(Audio::musicVolume(), 0);

    // A second press brings the music back to full, and the effects are muted independently of it.
    tapInMenu("btn_bgm");
    tapInMenu("btn_sfx");
    EXPECT_EQ(Audio::musicVolume(), 1);
    EXPECT_EQ(Audio::effectsVolume(), 0);
}

// The title replaces the hub's music with its own, so the hub that follows begins with its opening piece again.
TEST_F(VillageTest, AHubReachedThroughTheTitleAgainHasItsMusic) {
    // The extra second takes the hub past its opening piece, so that hearing that piece again
    // later can only mean a fresh start.
    session.wait(Home::kOpeningSeconds + 1);
    ASSERT_THAT(Audio::currentMusic(), testing::HasSubstr(Sound::MainTheme));

    navigator().showCover();
    run("until screen Cover\nautoplay");
    ASSERT_EQ(screenClass(), "Home");
    EXPECT_THAT(Audio::currentMusic(), testing::HasSubstr("award theme"));
    session.wait(Home::kOpeningSeconds + 1);
    EXPECT_THAT(Audio::currentMusic(), testing::HasSubstr(Sound::MainTheme));
}

}  // namespace
}  // namespace qm
