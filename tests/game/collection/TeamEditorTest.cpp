/*
 * Edits teams by carrying heroes from the grid, or from one place to another, and checks both the
 * screen and what StoredTeams and Settings hold afterwards. Changes live in the editor until OK
 * stores them; Back drops them, after a question if there are some. The tests count on the
 * seasoned player's first team, heroes 6, 5, 1, 4 and 26 in that order.
 */
#include "game/collection/CollectionTest.h"
#include "screens/collection/Team_UI.h"

namespace qm {
namespace {

using testing::ElementsAre;

constexpr Vec2 kRightArrow{1310, 1620};
constexpr Vec2 kLeftArrow{230, 1620};
constexpr Vec2 kPortrait{416, 1320};
constexpr int kTimeMage = 41;  // The seasoned player's only hero of five stars, so the first in the list.

class TeamEditorTest : public CollectionTest {
protected:
    void openEditor() { open(&Navigator::showTeamEditor); }
    // The middle place, index 2, lies at x = 768 and the others 203 apart: place(0) is at 768 - 2
    // * 203 = 362.
    static Vec2 place(int index) { return {768 + (index - 2) * 203.0f, 1620}; }

    void carry(Vec2 from, Vec2 to) {
        session.carry(from, to);
        session.wait(0.1);
    }
    void tapAndWait(Vec2 point) {
        session.tap(point);
        session.wait(0.6);
    }
    void pressOk() {
        session.tap("ui/btn-ok", "_images/ui/btn-orange-R");
        session.untilScreen("Home");
    }
    // Reads the stored team, not the one on screen, so edits show here only after OK.
    static std::vector<int> stored(int team) {
        std::vector<int> ids;
        for (int index = 0; index < StoredTeams::kPlaces; ++index) ids.push_back(StoredTeams::heroAt(team, index));
        return ids;
    }
    static std::string totalOf(std::initializer_list<std::pair<int, int>> heroLevels) {
        int total = 0;
        for (const auto& [id, level] : heroLevels) total += UI_Manager::getHeroHPCount(id, level);
        return "HP:" + std::to_string(total);
    }
};

TEST(TeamEditorSort, TakesTheFirstOfEqualKeysAndSwapsItForward) {
    const auto sorted = [](std::initializer_list<int> levels) {
        std::vector<HeroSheet> heroes;
        // The id is the hero's position before the sort, which becomes its letter in the result.
        for (const int level : levels) heroes.push_back({.id = static_cast<int>(heroes.size()), .level = level});
        Team_UI::sortInt(heroes, &HeroSheet::level);
        std::string order;
        for (const HeroSheet& hero : heroes) order += static_cast<char>('a' + hero.id);
        return order;
    };
    EXPECT_EQ(sorted({5, 3, 5, 1}), "acbd");
    // The 2 trades places with the first 1, giving c, b, a; a stable sort would give c, a, b. The
    // order of equal heroes decides which one cell(0) is, so it matters to the player.
    EXPECT_EQ(sorted({1, 1, 2}), "cba");
    EXPECT_EQ(sorted({}), "");
}

TEST_F(TeamEditorTest, AHeroJoinsEachTeamOnceAndOkStoresThemAll) {
    openEditor();
    // Hero 41 takes the place of hero 5, and the total follows at once.
    carry(cell(0), place(1));
    EXPECT_TRUE(shows(totalOf({{6, 11}, {kTimeMage, 6}, {1, 8}, {4, 7}, {26, 9}})));

    tapAndWait(kRightArrow);
    EXPECT_TRUE(shows("Team B"));
    // The first drop misses the places, the second swaps heroes 5 and 26, and the third brings
    // hero 41, which Team B already has at place 0, so nothing changes.
    carry(cell(0), {200, 1900});
    carry(place(4), place(1));
    carry(cell(0), place(3));

    tapAndWait(kRightArrow);
    tapAndWait(kRightArrow);
    // Dropped where it was picked up, so this team stays as it was.
    carry(place(2), place(2));
    tapAndWait(kLeftArrow);
    pressOk();

    EXPECT_THAT(stored(0), ElementsAre(6, kTimeMage, 1, 4, 26));
    EXPECT_THAT(stored(1), ElementsAre(kTimeMage, 26, 1, 4, 5));
    EXPECT_THAT(stored(2), ElementsAre(6, 5, 4, 1, 26));
    // The index of the team left open, counted from 0: two steps right from Team B and one back
    // end on the third.
    EXPECT_EQ(Settings::getInt("team"), 2);
}

TEST_F(TeamEditorTest, ThePreparationShowsTheEditedTeam) {
    openEditor();
    carry(cell(0), place(2));
    pressOk();
    navigator().showPreparation(0);
    session.untilText("Team A");
    session.wait(2);

    std::vector<std::string> skins;
    for (const Skeleton* icon : visibleSkeletons("char/icon-char")) skins.push_back(icon->skin());
    ASSERT_GE(skins.size(), 5u);
    // Other icons may follow the team's five, so the rest are cut off before the comparison.
    skins.resize(5);
    EXPECT_THAT(skins,
                ElementsAre("06-soldier", "05-slime", "41-timeMage", "04-priest", UI_Manager::getHeroSkinIcon(26)));
}

TEST_F(TeamEditorTest, MissedDropsAndTheTapsAfterThemChangeNothing) {
    openEditor();
    carry(cell(0), {768, 1480});
    carry(cell(0), {1330, 1800});
    carry(place(4), place(4));
    session.tap(cell(1));
    session.tap(place(0));
    EXPECT_TRUE(shows(nameOf(6)));

    session.drag(cell(0), place(0));  // Too quick to pick the hero up.
    // Back leads home without a question, which shows that none of the above counted as a change.
    pressBack();
    EXPECT_EQ(screenClass(), "Home");
}

TEST_F(TeamEditorTest, BackAsksBeforeItDropsChanges) {
    openEditor();
    carry(cell(0), place(0));
    session.tap("ui_team/team", "_images/ui/char-list-sort-base");
    session.wait(0.5);
    pressBack();
    // The sort order is kept as soon as it is chosen, unlike the team, which waits for OK.
    EXPECT_EQ(Settings::getInt("sort"), 4);
    // The question covers the editor, so a hold that would open the card must not get through.
    session.hold(kPortrait, 0.6);
    EXPECT_FALSE(showsCard());

    session.tap("ui_alert/alert-small", "_images/ui/btn-white");
    session.wait(1);
    EXPECT_FALSE(screen<Team_UI>().isShowMsgBox());
    pressBack();
    session.tap("ui_alert/alert-small", "_images/ui/btn-orange2");
    session.untilScreen("Home");
    EXPECT_THAT(stored(0), ElementsAre(6, 5, 1, 4, 26));
}

TEST_F(TeamEditorTest, EmptyAndUnownedSlotsAddNothingAndCanBeFilled) {
    // An empty place, a hero that the player does not hold, and a team and a sort order out of
    // range: the editor must still open on the first team and add up the three heroes that are
    // left.
    StoredTeams::setHeroAt(0, 0, 0);
    StoredTeams::setHeroAt(0, 1, 9);
    Settings::setInt("team", 7);
    Settings::setInt("sort", -2);
    openEditor();
    EXPECT_TRUE(shows(totalOf({{1, 8}, {4, 7}, {26, 9}})));
    // Carrying from an empty place moves nothing, so hero 4 is still at place 3 below.
    carry(place(0), place(3));
    carry(cell(0), place(0));
    pressOk();
    EXPECT_THAT(stored(0), ElementsAre(kTimeMage, 9, 1, 4, 26));
}

TEST_F(TeamEditorTest, OneLongHoldOnThePictureOpensTheCardAndATapClosesIt) {
    openEditor();
    // Two holds of 0.3 last as long together as the one that opens the card, but each starts from
    // nothing.
    session.hold(kPortrait, 0.3);
    session.hold(kPortrait, 0.3);
    EXPECT_FALSE(showsCard());
    session.hold(kPortrait, 0.6);
    EXPECT_TRUE(showsCard());
    session.tap(kPortrait);
    session.wait(1);
    EXPECT_FALSE(showsCard());
}

TEST_F(TeamEditorTest, TheFirstVisitIsExplainedUntilATapAfterItsHint) {
    Settings::setFlag("tutorial_team", false);
    openEditor();
    // Too early: before the hint appears, a tap does not end the explanation.
    session.tap(kRightArrow);
    EXPECT_NE(findSkeleton("ui_tutorial/tutor-team"), nullptr);

    session.untilText("Tap to continue");
    EXPECT_GT(label("Tap to continue").globalZ(),
              findSkeleton("ui_tutorial/tutor-team")->globalZ());  // Over its strip.
    tapAndWait(kRightArrow);
    // The tap that ends the explanation must not also press the arrow beneath it, which would show
    // Team B.
    EXPECT_TRUE(shows("Team A"));
    openEditor();
    EXPECT_EQ(findSkeleton("ui_tutorial/tutor-team"), nullptr);
}

}  // namespace
}  // namespace qm
