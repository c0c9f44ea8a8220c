/*
 * Checks the hero catalogue and the magic list by what a tap or a hold on a cell brings up, and
 * the numbers in a skill's text. Most tests change a cached document first and open the screen
 * afterwards, so that it is built from the changed data. The last one empties a list under three
 * screens in turn and puts it back before leaving each.
 */
#include "game/collection/CollectionTest.h"
#include "screens/collection/HeroSheet.h"

namespace qm {
namespace {

class CataloguesTest : public CollectionTest {
protected:
    Vec2 magicCell(int index) { return cell(index, "ui_magic/magic-unit-base", "_images/ui/char-list-base-checker"); }
};

TEST_F(CataloguesTest, OnlySkillValuesFromFiveOnGrowWithTheLevel) {
    constexpr int kStrikeText = 1001;
    // Both skills use the same text at level 3: the value 4 stays as it is, while 5 reads 7.
    const HeroSheet hero{.level = 3, .skills = {{{0, kStrikeText, 4}, {0, kStrikeText, 5}}}};
    EXPECT_EQ(hero.skillDescription(0), "Deal 4 damage");
    EXPECT_EQ(hero.skillDescription(1), "Deal 7 damage");
}

TEST_F(CataloguesTest, LockedAndLackingHeroesShowTheirConditionAndOpenNoCard) {
    // Two different reasons to be unavailable: the hero at index 1 is locked, the one at index 2
    // is unlocked but not held. Both show their condition, but the lock is drawn on the first
    // alone.
    editCached(Document::PlayerHero, [](Json::Value& heroes) {
        heroes["list"][1]["unLockStats"] = 1;
        heroes["list"][2]["qty"] = 0;
    });
    open(&Navigator::showHeroCatalogue);
    const auto conditionOf = [](int index) {
        return UI_Manager::getAnyText(cached(Document::HeroData)["list"][index]["unlockBy"].asInt());
    };
    for (const int index : {1, 2}) {
        session.hold(cell(index), 0.5);
        EXPECT_FALSE(showsCard());
        EXPECT_TRUE(shows(conditionOf(index)));
        EXPECT_EQ(findSkeleton("ui_hero/skill-detail"), nullptr);
        EXPECT_EQ(skeleton("ui_hero/hero").slot("_images/ui/char-list-lock2").a, index == 1 ? 1 : 0);
    }

    session.tap(cell(3));
    EXPECT_FALSE(shows(conditionOf(2)));
    EXPECT_TRUE(shows("Cleric"));
    // Index 3 is hero 4, as ids start at 1. The HP is that of level 11, whatever level the player
    // holds.
    EXPECT_TRUE(shows("HP " + std::to_string(UI_Manager::getHeroHPCount(4, 11))));
}

TEST_F(CataloguesTest, TheLockBadgeAnswersAPressAndKeepsTheSelection) {
    editCached(Document::PlayerHero, [](Json::Value& heroes) { heroes["list"][1]["unLockStats"] = 1; });
    open(&Navigator::showHeroCatalogue);
    session.tap(cell(1));
    session.tap("ui_hero/hero", "_images/ui/char-list-lock2");
    EXPECT_TRUE(skeleton("ui_hero/hero").isPlaying("lock-bubble-onPress"));
    EXPECT_TRUE(shows(nameOf(2)));
}

TEST_F(CataloguesTest, ScrollingAndTapsPastTheLastHeroSelectNothing) {
    open(&Navigator::showHeroCatalogue);
    for (int swipe = 0; swipe < 3; ++swipe) session.drag({768, 470}, {768, 1100}, 0.6);
    session.wait(2);
    EXPECT_FALSE(showsCard());
    // One column to the right of the last hero there is no cell, so the first hero stays selected.
    session.tap(cell(43) + Vec2{210, 0});
    EXPECT_TRUE(shows(nameOf(1)));
    session.tap(cell(43));
    EXPECT_TRUE(shows(nameOf(44)));
}

TEST_F(CataloguesTest, TheMagicListShowsQuantitiesAndOpensCardsThatThePlayerLacks) {
    open(&Navigator::showMagicList);
    EXPECT_TRUE(shows("x3"));
    EXPECT_FALSE(shows("x-1"));
    session.tap(magicCell(1));
    EXPECT_NE(findLabel("30 damage"), nullptr);
    session.tap(magicCell(19));
    EXPECT_TRUE(shows(UI_Manager::getMagicTextByID(502)));

    session.hold(magicCell(5), 0.4);
    EXPECT_TRUE(showsCard());
    // With a card open, a tap on another cell closes the card and does no more: the details still
    // show 502.
    session.tap(magicCell(0));
    EXPECT_FALSE(showsCard());
    EXPECT_TRUE(shows(UI_Manager::getMagicTextByID(502)));
}

TEST_F(CataloguesTest, EmptyListsShowNoDetailsAndKeepTheWayBack) {
    const std::pair<Document, void (Navigator::*)()> screens[] = {{Document::OwnHero, &Navigator::showTeamEditor},
                                                                  {Document::PlayerMagic, &Navigator::showMagicList},
                                                                  {Document::HeroData, &Navigator::showHeroCatalogue}};
    for (const auto& [document, show] : screens) {
        // A copy, taken before the replacement empties the document, so that it can be restored
        // for the rows that follow.
        const Json::Value whole = cached(document).value();
        serverLink().replace(document, Json::Value());
        open(show);
        // Fixed points where a cell and the picture would be, since an empty list has no cell to
        // look up.
        session.hold({348, 740}, 0.6);
        session.hold({416, 1320}, 0.6);
        EXPECT_FALSE(showsCard());
        EXPECT_EQ(findLabel("Lv "), nullptr);

        serverLink().replace(document, Json::Value(whole));
        pressBack();
        EXPECT_EQ(screenClass(), "Home");
        session.wait(2);
    }
}

}  // namespace
}  // namespace qm
