/*
 * Drives both teams of a started duel through their own methods and checks what comes of it: the
 * order and places of heroes, health and its safety net, lasting effects with their icons, and the
 * drawing and playing of cards. A test usually calls begin(), triggers one step, then waits for a
 * condition with a time limit, because cards and heroes take effect only as their animations run.
 * Some checks come straight after a call on purpose, to pin down what must already hold before
 * time passes.
 */
#include "battle/CharacterCard.h"
#include "battle/actions/Magic.h"
#include "battle/actions/TurnBaseAction.h"
#include "engine/DrawList.h"
#include "engine/Files.h"
#include "game/battle/QuietBattleTest.h"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TeamTest : public QuietBattleTest {
protected:
    static constexpr const char* kLoop = "effect_skill/stun";

    // setTotalHP() overwrites the delta it is pointed at, so the return value is what the team
    // reports back and not what was asked for.
    static int change(Team& team, int delta, bool ignoreSafetyNet = false) {
        team.setTotalHP(&delta, ignoreSafetyNet, ATTRIBUTE_NONE, nullptr, nullptr);
        return delta;
    }

    // Puts a two-turn action with a looping effect on the team, which is both its source and its
    // target.
    static TurnBaseAction* place(Team& team, _actionTypes type) {
        ActionEffect* loop =
            ActionEffect::create({kLoop}, {"animation"}, {1}, {true}, {}, {}, {}, {}, {}, {}, {}, nullptr);
        TurnBaseAction* lasting =
            TurnBaseAction::create(&team, &team, {.actionType = type, .maxTurnsCount = 2}, {.effectLoop = loop});
        team.addTurnBaseAction(lasting);
        return lasting;
    }

    // The animation must be playing on a visible deck; one left running on a hidden deck does not
    // count.
    static bool deckPlays(const Team& team, const char* animation) {
        return team.cardDeckAnimation->isVisible() && team.cardDeckAnimation->isPlaying(animation);
    }
};

// As the server deals them, the player's magic cards follow five heroes and the helper's place, the opponent's five.
TEST_F(TeamTest, UnknownCardsAreLeftOutButKeepTheirIndex) {
    begin({.heroes = {kSoldier, 499, kArcher}, .magic = {999, kFireball}}, {.heroes = {kSlime}, .magic = {kHealing}});

    // Only the Soldier's 16 and the Archer's 13 count; the unknown hero adds nothing.
    EXPECT_EQ(player().getMaxTotalHP(), 16 + 13);
    EXPECT_EQ(player().findCharacterCard(1), nullptr);
    EXPECT_EQ(player().findCharacterCard(2)->getHeroID(), kArcher);
    // The player's magic starts at 6, so the unknown card leaves 6 empty and the Fireball stays at
    // 7. Index 5 is the helper's place, empty here.
    for (const int index : {5, 6}) EXPECT_EQ(player().findMagicCard(index), nullptr) << index;
    EXPECT_EQ(player().findMagicCard(7)->getCardId(), kFireball);
    EXPECT_EQ(enemy().findMagicCard(5)->getCardId(), kHealing);
    // begin() has already picked the first hero, so another pick takes no time and adds nobody.
    EXPECT_EQ(player().pickThe1stTeammate(), 0);
    EXPECT_THAT(idsOf(player().getAppearedTeammates()), ElementsAre(kSoldier));
}

// The catalogue names both files of a hero's body, and they need not lie side by side.
TEST_F(TeamTest, AHeroIsDrawnFromTheSkeletonAndTheAtlasThatItsEntryNames) {
    Json::Value effects = cached(Document::HeroEffectData).value();
    for (Json::Value& entry : effects["list"]) {
        if (entry["heroID"].asInt() != kSoldier) continue;
        const std::string moved = Files::writableFolder() + "soldier.json";
        // Only the skeleton moves to another folder; the entry's atlas path stays as it was.
        ASSERT_TRUE(Files::write(moved, Files::read(entry["jsonPath"].asString()).value_or("")));
        entry["jsonPath"] = moved;
    }
    serverLink().replace(Document::HeroEffectData, effects);
    begin({.heroes = {kSoldier}}, {});
    DrawList drawn;
    front(player()).body->visit(drawn, {});
    EXPECT_FALSE(drawn.items().empty());
}

TEST_F(TeamTest, TheFormationIsMirroredAndClosesUp) {
    begin();
    callEveryone(player());
    EXPECT_EQ(front(player()).position(), (Vec2{508, 788}));
    // Both fronts stand 260 from the middle at 768: 768 - 260 = 508 and 768 + 260 = 1028.
    EXPECT_EQ(front(enemy()).position(), (Vec2{1028, 788}));

    // The reference keeps the Archer alive while the list is reordered and after he is removed
    // from it.
    const Ref<Character> archer = player().getAppearedTeammates()[2];
    EXPECT_FLOAT_EQ(player().putTeammateToTheFront(archer), 0.5f);
    // He is already first in the list, although the move itself has not run yet, so nothing is
    // left to wait for.
    EXPECT_EQ(player().putTeammateToTheFront(archer), 0);
    session.wait(0.5);
    EXPECT_THAT(idsOf(player().getAppearedTeammates()), ElementsAre(kArcher, kSoldier, kSlime));
    EXPECT_EQ(player().getAppearedTeammates()[2]->position(), (Vec2{408, 528}));

    EXPECT_FLOAT_EQ(player().removeTeammate(archer, false, 2), 2.25f);
    // No frame runs after the removal, so the Soldier must have the front place at once.
    EXPECT_EQ(front(player()).position(), (Vec2{508, 788}));
}

TEST_F(TeamTest, HealthChangesPassTheSafetyNet) {
    struct Case {
        int net;
        // A protecting net blocks the whole loss and is not worn down by it. Otherwise the net is
        // a stock of points that damage uses up first: 20 points against -30 leave -10 for the
        // health, which gives 31.
        bool protects;
        int delta;
        bool ignoresNet;
        // The value written back is not cut to the health's range: -99 stays -99 though only 41
        // can be lost. Nor is it always the change in health: a net of 50 takes all of -30, yet
        // -30 is written back.
        int writtenBack, health, netLeft;
    };
    const Case cases[] = {
        {0, false, -10, false, -10, 31, 0},  {0, false, -99, false, -99, 0, 0}, {0, false, 25, false, 25, 41, 0},
        {2, true, -30, false, 0, 41, 2},     {2, true, -30, true, -30, 11, 2},  {50, false, -30, false, -30, 41, 20},
        {20, false, -30, false, -10, 31, 0}, {30, false, -30, false, 0, 41, 0}, {20, false, -30, true, -30, 11, 20},
        {20, false, 5, false, 5, 41, 20},
    };
    begin();
    for (const Case& each : cases) {
        SCOPED_TRACE(&each - cases);
        // The cases share one team, so each starts by healing to the full 41; setSafetyNet() then
        // replaces whatever net the last case left.
        change(player(), 100);
        player().setSafetyNet(each.net, each.protects, nullptr);
        EXPECT_EQ(change(player(), each.delta, each.ignoresNet), each.writtenBack);
        EXPECT_EQ(player().totalHPLabel->text(), std::to_string(each.health) + "/41");
        EXPECT_EQ(player().getSafetyNetValue(), each.netLeft);
        EXPECT_EQ(player().safetyNetIcon->isVisible(), each.netLeft > 0);
    }
}

TEST_F(TeamTest, AProtectingNetCountsDownWithTheTurnsAndBonusPointsDoNot) {
    begin();
    player().setSafetyNet(2, true, nullptr);
    enemy().setSafetyNet(2, false, nullptr);
    for (const int turnsLeft : {1, 0}) {
        // The value of a protecting net is its number of turns, so 2 becomes 1 and then 0, while
        // the enemy's 2 points stay.
        player().useTurnBaseAction();
        enemy().useTurnBaseAction();
        EXPECT_EQ(player().getSafetyNetValue(), turnsLeft);
    }
    // Once the turns have run out, the loss goes through in full.
    EXPECT_EQ(change(player(), -5), -5);
    EXPECT_EQ(enemy().getSafetyNetValue(), 2);
}

TEST_F(TeamTest, StatusIconsLineUpAroundTheNet) {
    begin();
    // The enemy's row starts at 768 and runs left in steps of 106.86, so an icon at about 554 is
    // in place 2. Rounding absorbs small float errors.
    const auto placeInRow = [](const Skeleton* icon) { return std::lround((768 - icon->x()) / 106.86f); };
    TurnBaseAction* first = place(enemy(), ACTION_ADD_HP);
    TurnBaseAction* second = place(enemy(), ACTION_POISON_CHARACTER);
    enemy().setSafetyNet(10, false, nullptr);
    TurnBaseAction* third = place(enemy(), ACTION_STOP_TEAM_ACTION);
    // The net takes its place by order of arrival, after the two actions set before it.
    EXPECT_EQ(placeInRow(enemy().safetyNetIcon), 2);
    EXPECT_EQ(placeInRow(third->statusIcon), 3);

    enemy().removeTurnBaseAction(first, true);
    EXPECT_EQ(placeInRow(second->statusIcon), 0);
    EXPECT_EQ(placeInRow(enemy().safetyNetIcon), 1);
    // The loss uses up all 10 points, so the net's icon gives up its place and the third action
    // moves from 2 to 1.
    change(enemy(), -10);
    EXPECT_EQ(placeInRow(third->statusIcon), 1);
}

TEST_F(TeamTest, LoopingEffectsFollowWhoIsOnTheBoard) {
    begin();
    TurnBaseAction* lasting = place(player(), ACTION_POISON_CHARACTER);
    callEveryone(player());
    // The action was placed while one hero stood on the board; the two called later must get the
    // loop as well.
    EXPECT_EQ(visibleSkeletons(kLoop).size(), 3u);

    const Ref<Character> leaver = &front(player());
    player().removeTeammate(leaver, false, 0);
    session.wait(0.1);
    EXPECT_EQ(visibleSkeletons(kLoop).size(), 2u);
    // The action must also forget the effect of the hero who left, and not just hide it.
    EXPECT_EQ(lasting->loopEffects.size(), 2u);

    player().removeTurnBaseAction(lasting, true);
    session.wait(0.1);
    EXPECT_THAT(visibleSkeletons(kLoop), IsEmpty());
    EXPECT_THAT(front(player()).attachedEffects, IsEmpty());
}

TEST_F(TeamTest, ADrawSkipsSpentCardsAndOnlyThePlayersOwnCanBeTapped) {
    // No card has index 9 and card 0 is already on the board, so the first one that can be drawn
    // is 2, the Archer.
    begin({.cardOrder = {9, 0, 2, 1}}, {});
    player().randomNextActionIfResultIsOne();
    session.wait(0.1);
    session.tap({768, 1024});
    session.frame();
    EXPECT_TRUE(deckPlays(player(), "onPress"));
    session.untilText("Archer");
    ASSERT_TRUE(session.waitFor([] { return player().getAppearedTeammates().size() == 2; }, 4));
    EXPECT_THAT(idsOf(player().getAppearedTeammates()), ElementsAre(kSoldier, kArcher));
    EXPECT_EQ(findLabel("Archer"), nullptr);

    enemy().randomNextActionIfResultIsOne();
    // The same tap that pressed the player's deck must leave the enemy's entry animation running.
    session.tap({768, 1024});
    session.frame();
    EXPECT_TRUE(deckPlays(enemy(), "newEnemy-in"));
}

TEST_F(TeamTest, AnEmptyDeckPassesTheTurn) {
    // The only card in the order is the hero already on the board, so there is nothing to draw.
    begin({.cardOrder = {0}}, {});
    player().randomNextActionIfResultIsOne();
    EXPECT_TRUE(battle().stopTurnAnim->isVisible());
    EXPECT_TRUE(session.waitFor([] { return !battle().isPlayersTurn(); }, 5));
}

TEST_F(TeamTest, ACardFromTheOtherDeckChangesSides) {
    begin();
    const Ref<Character> slime = enemy().findCharacterCard(1);
    player().useCharacterCard(slime, true);
    EXPECT_TRUE(deckPlays(player(), "enemy-in"));
    ASSERT_TRUE(session.waitFor([&] { return slime->parent() == &player(); }, 8));
    // A positive scale means that the body is not mirrored.
    EXPECT_GT(slime->body->scaleX(), 0);
    // The Slime must also leave the enemy's waiting heroes, or both teams would hold it.
    EXPECT_THAT(idsOf(enemy().getNotAppearedTeammates()), ElementsAre(kArcher));
}

TEST_F(TeamTest, ASixthHeroDiesOnArrival) {
    begin({.heroes = {kSoldier, kSlime, kArcher, kPriest, kBrigand}}, {});
    callEveryone(player());
    player().useCharacterCard(enemy().findCharacterCard(2), false);
    // Five heroes fill the board, so the newcomer ends up among the dead and the turn still has to
    // pass.
    ASSERT_TRUE(session.waitFor([] { return !battle().isPlayersTurn(); }, 15));
    EXPECT_EQ(player().getAppearedTeammates().size(), 5u);
    EXPECT_THAT(idsOf(battle().getDeadTeammate()), ElementsAre(kArcher));
}

TEST_F(TeamTest, OnlyThePlayersMagicWaitsForTheServer) {
    begin();
    // The opponent's magic starts at 5, so 6 is the Fireball. It takes 30 of the enemy's 41 and is
    // gone from their hand afterwards.
    player().useMagic(enemy().findMagicCard(6));
    EXPECT_TRUE(deckPlays(enemy(), "enemy-in"));
    ASSERT_TRUE(session.waitFor([] { return enemy().getTotalHP() == 41 - 30; }, 10));
    EXPECT_EQ(enemy().getMagics().size(), 1u);
    EXPECT_THAT(requests("use_magic"), IsEmpty());

    // For the player 6 is Healing. The first call leaves the deck hidden; the call with no card
    // brings it in, and the request still names Healing.
    player().useMagic(player().findMagicCard(6));
    EXPECT_FALSE(player().cardDeckAnimation->isVisible());
    player().useMagic(nullptr);
    EXPECT_TRUE(deckPlays(player(), "in"));
    ASSERT_TRUE(session.waitFor([this] { return !requests("use_magic").empty(); }, 3));
    EXPECT_EQ(requests("use_magic")[0]["cardID"], kHealing);
}

TEST_F(TeamTest, AHeroWithoutTheRolledSkillLetsTheTurnGoOn) {
    // Has to come before begin(), so that the heroes are built without skills; the empty name
    // label confirms it.
    serverLink().replace(Document::SkillData, {});
    begin();
    EXPECT_EQ(front(player()).cardView->skillNameLabel4->text(), "");
    front(player()).action(4);
    EXPECT_TRUE(session.waitFor([] { return !battle().isPlayersTurn(); }, 2));
}

}  // namespace
}  // namespace qm
