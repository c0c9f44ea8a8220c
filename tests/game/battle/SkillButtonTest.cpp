/*
 * Measures the button that shows a hero's skill once showActionDetails() has filled it in. The
 * tests check that descriptions stay on one line in both languages, that the lowest button keeps
 * clear of the reroll button, and that long text widens the box without moving its inner edge.
 * Boxes are relative to the hero, so a comparison with anything outside the hero must add the
 * hero's position.
 */
#include "core/Settings.h"
#include "game/battle/QuietBattleTest.h"

namespace qm {
namespace {

using SkillButtonTest = QuietBattleTest;

// A second line would touch the skill's name.
TEST_F(SkillButtonTest, EveryDescriptionOfTheCatalogueTakesOneLine) {
    begin();
    // With an empty catalogue the loops below would check nothing and still pass.
    ASSERT_FALSE(cached(Document::HeroData)["list"].empty());
    for (const int language : {kEnglish, kChinese}) {
        Settings::setInt("language", language);
        for (const JsonView entry : cached(Document::HeroData)["list"]) {
            Character* hero = Character::createFromCatalogue(0, &player(), entry["heroID"].asInt(), kTopCardLevel);
            for (int skill = 1; skill <= kSkillCount; ++skill) {
                hero->showActionDetails(skill);
                EXPECT_EQ(hero->skillDetailLabel->lineCount(), 1) << hero->skillDetailLabel->text();
            }
        }
    }
}

TEST_F(SkillButtonTest, TheFifthHeroLeavesTheRerollButtonFree) {
    begin({.heroes = {kSoldier, kSlime, kArcher, kPriest, kBrigand}}, {});
    callEveryone(player());
    // The lookup throws if fewer than five heroes made it onto the board.
    Character& fifth = *player().getAppearedTeammates().at(4);
    fifth.showActionDetails(1);
    player().showRerollItemCountDisplayOrNot(true);
    session.wait(0.5);

    // The button's middle plus 60 is taken as its top edge.
    const float rerollTop = middleOf(*battle().rollButton, "btn").y + 60;
    EXPECT_GE(fifth.y() + fifth.skillButton->boundingBox().y, rerollTop);
}

TEST_F(SkillButtonTest, ALongDescriptionWidensTheButtonAwayFromTheHeroAndOnlyOnce) {
    Json::Value texts = cached(Document::TextData).value();
    for (Json::Value& entry : texts["list"])
        if (entry["text"][0] == "Deal %d damage") entry["text"][0] = "one\ntwo\nthree";
    // The texts must be in place before the battle is created.
    serverLink().replace(Document::TextData, texts);
    begin();

    Character& soldier = front(enemy());
    const auto boxFor = [&](int skill) {
        soldier.showActionDetails(skill);
        return soldier.skillButton->boundingBox();
    };
    const Rect usual = boxFor(3);
    const Rect wide = boxFor(1);
    EXPECT_LT(usual.right(), 0);
    // The right edge stays put beside the hero, so the extra 129.4 of width can only go to the
    // left.
    EXPECT_NEAR(wide.right(), usual.right(), 1);
    EXPECT_NEAR(wide.width - usual.width, 129.4, 1);
    // Showing the same skill again must not add the extra width a second time, and going back to
    // the short text must take it away.
    EXPECT_EQ(boxFor(1), wide);
    EXPECT_EQ(boxFor(3), usual);
}

}  // namespace
}  // namespace qm
