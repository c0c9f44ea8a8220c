/*
 * Creates hero cards, magic cards and prizes from the cached catalogue and reads back their labels
 * and slots. The expected texts come from the catalogue's numbers at a given level, and the layout
 * is checked through bounding boxes. Tests that change the language or the cached skills do so
 * before they create a card, since the card takes its texts from there.
 */
#include "battle/CardViews.h"

#include "battle/InstantPrize.h"
#include "core/Settings.h"
#include "game/battle/QuietBattleTest.h"

namespace qm {
namespace {

using CardViewsTest = QuietBattleTest;

// A star counts as shown when its slot is fully opaque.
int starsShown(const Card& card) {
    int stars = 0;
    for (const char* slot : {"card-star", "card-star3", "card-star4", "card-star5", "card-star6"})
        stars += card.cardSkeleton->slot(slot).a == 1;
    return stars;
}

Rect boxOf(const Ref<Label>& label) {
    return label->boundingBox();
}

TEST_F(CardViewsTest, ACardShowsItsRankAndWhatItsLevelBrings) {
    const CharacterCard* soldier = createHeroCard(kSoldier, 10);
    EXPECT_EQ(soldier->hpLabel->text(), "34");
    // The same skill deals 20 at level 1, as a later test shows. Nine more levels bring it to 29.
    EXPECT_EQ(soldier->skillDetailLabel4->text(), "Deal 29 damage");
    EXPECT_TRUE(soldier->levelLabel->isVisible());
    EXPECT_EQ(starsShown(*soldier), 1);
    EXPECT_FALSE(soldier->rareVfx);

    const CharacterCard* dragon = createHeroCard(kDragon, kTopCardLevel);
    // At the top level the word MAX takes the place of the level number.
    EXPECT_FALSE(dragon->levelLabel->isVisible());
    EXPECT_EQ(dragon->cardSkeleton->slot("card-base-txt-MAX").a, 1);
    EXPECT_EQ(starsShown(*dragon), 5);
    EXPECT_TRUE(dragon->rareVfx);

    const Label* wrapped = createMagicCard(kFireball)->detailLabel;
    EXPECT_EQ(wrapped->text(), "Deal 30 damage to the enemy team.");
    EXPECT_GE(wrapped->contentSize().height, wrapped->lineCount() * wrapped->fontSize());
    // Numbers that the catalogue does not know give no card.
    EXPECT_EQ(createHeroCard(499, 1), nullptr);
    EXPECT_EQ(createMagicCard(999), nullptr);
}

TEST_F(CardViewsTest, LabelsFollowTheFrame) {
    CharacterCard* card = createHeroCard(kSoldier, 3);
    presentCard(card, stage, 1);
    session.wait(1);
    Bone& frame = card->cardSkeleton->bone("card");
    frame.x = 100;
    frame.setScale(1.5f);
    card->levelScaleNode->setScale(2);
    // The labels are moved when a frame passes, so the new values of the bone show only after
    // this.
    session.frame();
    // The label's offset of -124 is added to the frame's x and is not stretched by the scale of
    // 1.5.
    EXPECT_EQ(card->hpLabel->position(), (Vec2{100 - 124, 95}));
    EXPECT_FLOAT_EQ(card->nameLabel->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(card->levelLabel->scaleY(), 0.75f);
}

TEST_F(CardViewsTest, EveryCardOfTheCatalogueFitsItsFrameInBothLanguages) {
    constexpr float kInnerEdge = 324;
    for (const int language : {kEnglish, kChinese}) {
        Settings::setInt("language", language);
        // With an empty catalogue the loops below would check nothing and still pass.
        ASSERT_FALSE(cached(Document::HeroData)["list"].empty());
        for (const JsonView hero : cached(Document::HeroData)["list"]) {
            const CharacterCard* card = createHeroCard(hero["heroID"].asInt(), kTopCardLevel);
            SCOPED_TRACE(card->nameLabel->text());
            // From left to right a card holds the name, the class and the frame's inner edge, and
            // none may reach into the next.
            EXPECT_LT(boxOf(card->nameLabel).right(), boxOf(card->classLabel).x);
            EXPECT_LT(boxOf(card->classLabel).right(), kInnerEdge);
            for (const auto& name : card->skillNameLabels()) EXPECT_LT(boxOf(name).right(), kInnerEdge);
            for (const auto& detail : card->skillDetailLabels()) EXPECT_LE(detail->lineCount(), 2);
        }
        for (const JsonView magic : cached(Document::MagicData)["list"]) {
            const MagicCard* card = createMagicCard(magic["magicID"].asInt());
            EXPECT_LT(boxOf(card->nameLabel).right(), boxOf(card->classLabel).x) << card->nameLabel->text();
        }
    }
}

TEST_F(CardViewsTest, ASkillThatTheHeroLacksLeavesItsOwnRowEmpty) {
    const int lacking = cached(Document::HeroData)["list"].find("heroID", kSoldier)["skill_2"]["skillID"].asInt();
    Json::Value skills = serverLink().getSkillDataValue();
    // The list is rebuilt without the Soldier's second skill, and the hero's entry goes on naming
    // it.
    Json::Value kept(Json::arrayValue);
    for (const Json::Value& skill : skills["list"])
        if (skill["skillID"].asInt() != lacking) kept.append(skill);
    skills["list"] = kept;
    serverLink().setSkillDataValue(skills);

    const CharacterCard* soldier = createHeroCard(kSoldier, 1);
    EXPECT_EQ(soldier->skillNameLabel2->text(), "");
    EXPECT_EQ(soldier->skillDetailLabel2->text(), "");
    // The fourth skill stays in the fourth row. The rows must not move up to fill the gap.
    EXPECT_EQ(soldier->skillDetailLabel4->text(), "Deal 20 damage");
}

TEST_F(CardViewsTest, APrizeShowsItsAmountOrOneCard) {
    struct Case {
        const char* item;
        const char* shown;
        bool hasPicture;
    };
    // Coins and swipes show their quantity. A card's number shows 1 although its amount is 7, and
    // an item without a known card, such as 499 or cake, has no picture.
    for (const Case& each : {Case{"coin", "7", true},
                             {"swipe", "7", true},
                             {"23", "1", true},
                             {"512", "1", true},
                             {"499", "1", false},
                             {"cake", "1", false}}) {
        SCOPED_TRACE(each.item);
        Json::Value entry;
        entry["item"] = each.item;
        entry["qty"] = 7;
        InstantPrize* prize = InstantPrize::create(entry);
        EXPECT_EQ(prize->amountLabel->text(), each.shown);
        EXPECT_EQ(prize->prizeIcon != nullptr, each.hasPicture);
        EXPECT_EQ(prize->getAmount(), 7);
        // A prize can be taken once. The second call reports that it is gone.
        EXPECT_TRUE(prize->getInstantPrize());
        EXPECT_FALSE(prize->getInstantPrize());
    }
}

}  // namespace
}  // namespace qm
