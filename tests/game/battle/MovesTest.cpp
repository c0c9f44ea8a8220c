// Small battles on the real scene. In each the player makes one move, as a skill or as a magic card.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Team.h"
#include "battle/actions/Magic.h"
#include "battle/actions/TurnBaseAction.h"
#include "core/Settings.h"
#include "drive/Arena.h"
#include "game/GameTest.h"
#include "net/PelkoComm.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

// Each side has 77 health and begins at 50, with its first two heroes on the board. The Soldier makes the move.
enum Hero { Archer = 1, Mage, Swordsman, Priest, Slime, Soldier, Scout, Monk, Hunter, Brigand = 26 };
// The last list is the order of drawing, by place in the line-up: Soldier, Archer, Priest. The
// Archer is brought on before the move, so the next card to draw is the Priest.
const LineUp kPlayer{"YOU", {Soldier, Archer, Priest, Swordsman, Scout}, {1, 1, 1, 1, 1}, {501, 502, 503}, {0, 1, 2}};
// The opponent has no helper's place to pass over: its card 5 is its magic card, right after the
// five heroes.
const LineUp kOpponent{"RIVAL", {Brigand, Slime, Mage, Monk, Hunter}, {1, 1, 1, 1, 1}, {507}, {0, 5, 2}};
constexpr int kMoveCard = 501;
constexpr int kMoveCardIndex = 6;  // After five heroes and the helper's place.
// Conditions are looked at once in six frames and not in every one, which makes the many battles
// of the table quicker to step through.
constexpr int kFramesAtATime = 6;

// One entry of the skill or magic catalogue, with defaults for a plain move on one target. What
// amount means depends on the action: points for health and nets, but for a copy or a coordinate
// the number of the skill to use, where 0 stands for the number on the die. A count of -1 takes
// every target there is.
struct Move {
    int action;
    int target;
    int amount = 0;
    int turns = 0;
    int count = 1;
    bool random = false;
    int classType = CLASS_NONE;
    int attribute = ATTRIBUTE_NONE;
};

// The Soldier's first skill. When the move is played as a card, the die shows 1, so the Soldier
// adds nothing to the card's own effect.
constexpr Move kNothing{ACTION_ADD_HP, TARGET_OWN_APPEARED, 0};
constexpr Move strike(int amount) {
    return {ACTION_CUT_HP, TARGET_OPPONENT_APPEARED, amount};
}

// One row of the table: a move, what it needs beforehand and the standings it must lead to. A
// failureText of 0 means that the move is expected to succeed.
struct Case {
    const char* name;
    Move move;
    const char* outcome;            // See standings().
    const char* asMagic = nullptr;  // Where a card's outcome differs: its die shows 1, a skill's 2.
    std::function<void()> prepare;  // Runs before the player's roll.
    std::optional<Move> archers;    // In place of all the Archer's skills.
    std::vector<int> touches;       // Heroes to touch once a choice is open; without any it times out.
    int failureText = 0;
    bool opponentActs = false;  // Its turn is played too, in which it strikes for 2.
};

Team& player() {
    return *battle().getPlayerTeam();
}

Team& opponent() {
    return *battle().getEnemyTeam();
}

// The two line-ups share no hero, so the number alone identifies one, wherever it stands: on a
// board, in a deck or in the dead pool.
Character* hero(int id) {
    for (const auto* list :
         {&player().getAppearedTeammates(), &player().getNotAppearedTeammates(), &opponent().getAppearedTeammates(),
          &opponent().getNotAppearedTeammates(), &battle().getDeadTeammate()}) {
        for (Character* character : *list) {
            if (character->getHeroID() == id) return character;
        }
    }
    throw drive::Failure("hero " + std::to_string(id) + " is nowhere");
}

void bringOn(std::initializer_list<int> ids) {
    // The hero's own team makes the call, so one list may name heroes of both sides.
    for (const int id : ids) hero(id)->getTeam()->callTeammate(hero(id), false, 0, nullptr);
}

std::function<void()> bury(std::vector<int> ids) {
    // Returns the action instead of doing it, because the table is built before there is a battle.
    // The numbers are copied into it for the same reason.
    return [ids] {
        for (const int id : ids) hero(id)->getTeam()->sendToDeadPool(hero(id), false);
    };
}

void shieldOpponent() {
    // This net counts turns and not points. A blocked strike of 12 leaves it at 3, and the
    // opponent's turn brings it down to 2.
    opponent().setSafetyNet(3, true, nullptr);
}

void dropOtherMagic() {
    // Goes through a copy of the list, since removeMagic changes the original. What remains is the
    // move's own card: a skill can still cast it for 9, but the card itself finds no other to
    // cast.
    for (const Ref<Magic>& magic : std::vector(player().getMagics())) {
        if (magic->getCardId() != kMoveCard) player().removeMagic(magic);
    }
}

std::string namesOf(const std::vector<Ref<Character>>& characters) {
    // Names keep the order of the board, and that order matters: a coordinate that brings the
    // Archer to the front reads Archer Soldier.
    std::string names;
    for (const Character* character : characters) names += " " + character->getCharacterName();
    return names;
}

std::string standingOf(const Team& team) {
    std::string text = std::to_string(team.getTotalHP()) + namesOf(team.getAppearedTeammates());
    // The value may be points or turns. A net of 9 points reads net:7 after a strike of 2, while a
    // net of 2 turns still reads net:2 after the same strike.
    if (team.getSafetyNetValue() > 0) text += " net:" + std::to_string(team.getSafetyNetValue());
    // The number is the turns left, in the order in which the actions were added. A strike of 5
    // over two turns leaves 45 and lasting:1 after its first turn.
    for (const TurnBaseAction* lasting : team.getTurnBaseActions()) {
        text += " lasting:" + std::to_string(lasting->getTurnsCount());
    }
    return team.getIsTeamActionStopped() ? text + " stopped" : text;
}

// Both sides' health and boards, the dead pool, and what the player will report to the server.
std::string standings() {
    std::string text = standingOf(player()) + " | " + standingOf(opponent());
    if (!battle().getDeadTeammate().empty()) text += " | dead" + namesOf(battle().getDeadTeammate());
    for (const auto& [what, count] : {std::pair{"damage", player().getDamageCount()},
                                      {"heal", player().getHealCount()},
                                      {"kills", player().getKillCount()}}) {
        // Totals of zero are left out, so a row that names no damage also states that none was
        // credited.
        if (count != 0) text += std::string(" | ") + what + " " + std::to_string(count);
    }
    return text;
}

// A failed move still costs the opponent one point, which does not enter the player's damage
// count.
constexpr const char* kFailed = "50 Soldier Archer | 49 Brigand Slime";
// Numbers of the texts that explain a failure. playUntil turns them into the words of the current
// language and looks for those on the screen.
constexpr int kNoEffect = 91409, kNoCard = 91410, kNoSummon = 91411, kNoRevive = 91412, kNoTarget = 91413;
constexpr int kTeamFull = 91408;

// clang-format off
const Case kCases[] = {
    {"Heal", {ACTION_ADD_HP, TARGET_OWN_APPEARED, 12}, "62 Soldier Archer | 50 Brigand Slime | heal 12"},
    {"HealOfBothStopsAtFullHealth", {ACTION_ADD_HP, TARGET_BOTH_APPEARED, 40},
     "77 Soldier Archer | 77 Brigand Slime | heal 80"},
    {"Damage", strike(12), "50 Soldier Archer | 38 Brigand Slime | damage 12"},
    {.name = "BlockedDamageCountsNothing", .move = strike(12),
     .outcome = "50 Soldier Archer | 50 Brigand Slime net:3", .prepare = shieldOpponent},
    {.name = "LastingDamageIsCreditedToItsCaster", .move = {ACTION_CUT_HP, TARGET_OPPONENT_APPEARED, 5, 2},
     .outcome = "48 Soldier Archer | 45 Brigand Slime lasting:1 | damage 5", .opponentActs = true},
    {.name = "PoisonPassesTheNetAndWearsOff", .move = {ACTION_POISON_CHARACTER, TARGET_OPPONENT_APPEARED, 7, 1},
     .outcome = "48 Soldier Archer | 43 Brigand Slime net:2 | damage 7", .prepare = shieldOpponent,
     .opponentActs = true},
    {.name = "NewPoisonReplacesTheOld", .move = {ACTION_POISON_CHARACTER, TARGET_OPPONENT_APPEARED, 7, 3},
     .outcome = "50 Soldier Archer | 50 Brigand Slime lasting:8 lasting:3", .prepare = [] {
         // Lays a poison and a healing of eight turns on the opponent. The new poison of three
         // turns takes the place of the old one, while the healing stays, so lasting:8 lasting:3
         // remains.
         for (const _actionTypes type : {ACTION_POISON_CHARACTER, ACTION_ADD_HP}) {
             const MoveValues values{.actionType = type, .maxTurnsCount = 8};
             opponent().addTurnBaseAction(TurnBaseAction::create(&opponent(), &player(), values, {}));
         }
     }},
    {.name = "BonusPointsAbsorb", .move = {ACTION_CALL_SAFETY_NET, TARGET_OWN_APPEARED, 9},
     .outcome = "50 Soldier Archer net:7 | 50 Brigand Slime", .opponentActs = true},
    {.name = "NetOfTurnsBlocks", .move = {ACTION_CALL_SAFETY_NET, TARGET_OWN_APPEARED, 9, 2},
     .outcome = "50 Soldier Archer net:2 | 50 Brigand Slime", .opponentActs = true},
    {"Stop", {ACTION_STOP_TEAM_ACTION, TARGET_OPPONENT_APPEARED}, "50 Soldier Archer | 50 Brigand Slime stopped"},
    {.name = "LastingStopTakesTheTurn", .move = {ACTION_STOP_TEAM_ACTION, TARGET_OPPONENT_APPEARED, 0, 1},
     .outcome = "50 Soldier Archer | 50 Brigand Slime lasting:0", .opponentActs = true},

    {"SummonByClass", {.action = ACTION_CALL_CHARACTER, .target = TARGET_OWN_NOT_APPEARED, .random = true,
                       .classType = CLASS_CLERIC}, "50 Soldier Archer Priest | 50 Brigand Slime"},
    {.name = "SummonOfNobodyFails", .move = {.action = ACTION_CALL_CHARACTER, .target = TARGET_OWN_NOT_APPEARED,
                                             .random = true, .classType = CLASS_MIXED},
     .outcome = kFailed, .failureText = kNoSummon},
    {.name = "CharmByTouchSparesTheFront", .move = {ACTION_CALL_CHARACTER, TARGET_OPPONENT_APPEARED},
     .outcome = "50 Soldier Archer Mage | 50 Brigand Slime", .prepare = [] { bringOn({Mage}); },
     .touches = {Brigand, Mage}},
    {.name = "CharmOfALoneFrontFails", .move = {ACTION_CALL_CHARACTER, TARGET_OPPONENT_APPEARED},
     .outcome = "50 Soldier Archer | 49 Brigand | dead Slime", .prepare = bury({Slime}), .failureText = kNoTarget},
    {.name = "SixthOnTheBoardDies", .move = {ACTION_CALL_CHARACTER, TARGET_OPPONENT_APPEARED},
     .outcome = "50 Soldier Archer Priest Swordsman Scout | 50 Brigand | dead Slime",
     .prepare = [] { bringOn({Priest, Swordsman, Scout}); }, .failureText = kTeamFull},
    {.name = "ReviveByTouch", .move = {ACTION_CALL_CHARACTER, TARGET_DEAD_POOL},
     .outcome = "50 Soldier Archer Monk | 50 Brigand Slime | dead Mage Scout", .prepare = bury({Mage, Monk, Scout}),
     .touches = {Monk}},
    {.name = "ReviveOfSeveral", .move = {.action = ACTION_CALL_CHARACTER, .target = TARGET_DEAD_POOL, .count = -1},
     .outcome = "50 Soldier Archer Mage Scout | 50 Brigand Slime", .prepare = bury({Mage, Scout})},
    {.name = "ReviveOfNobodyFails", .move = {ACTION_CALL_CHARACTER, TARGET_DEAD_POOL}, .outcome = kFailed,
     .failureText = kNoRevive},

    {.name = "KillByTouch", .move = {ACTION_KILL_CHARACTER, TARGET_OPPONENT_APPEARED},
     .outcome = "50 Soldier Archer | 50 Brigand Slime Monk | dead Mage | kills 1",
     .prepare = [] { bringOn({Mage, Monk}); }, .touches = {Mage}},
    {.name = "KillOfAllSparesTheFrontsAndTheDead",
     .move = {.action = ACTION_KILL_CHARACTER, .target = TARGET_BOTH_APPEARED_AND_DEAD, .count = -1},
     .outcome = "50 Soldier | 50 Brigand | dead Mage Archer Slime | kills 2", .prepare = bury({Mage})},
    {"KillInTheDeck", {.action = ACTION_KILL_CHARACTER, .target = TARGET_OPPONENT_NOT_APPEARED, .count = 2,
                       .random = true, .attribute = ATTRIBUTE_RED},
     "50 Soldier Archer | 50 Brigand Slime | dead Mage | kills 1"},
    {.name = "KillOfNobodyFails",
     .move = {.action = ACTION_KILL_CHARACTER, .target = TARGET_OPPONENT_APPEARED, .classType = CLASS_BANDIT},
     .outcome = kFailed, .failureText = kNoTarget},

    {.name = "CopyByTouchFollowsTheDie", .move = {ACTION_COPY_SKILL, TARGET_BOTH_APPEARED},
     .outcome = "50 Soldier Archer | 30 Brigand Slime | damage 20",
     .asMagic = "50 Soldier Archer | 40 Brigand Slime | damage 10", .touches = {Archer}},
    {"CopyActsForTheBorrower", {.action = ACTION_COPY_SKILL, .target = TARGET_OPPONENT_APPEARED, .amount = 4,
                                .random = true}, "50 Soldier Archer | 48 Brigand Slime | damage 2"},
    {.name = "CopyOfADeadLendersSummon", .move = {ACTION_COPY_SKILL, TARGET_DEAD_POOL},
     .outcome = "50 Soldier Priest | 50 Brigand Slime | dead Archer", .prepare = bury({Archer}),
     .archers = Move{.action = ACTION_CALL_CHARACTER, .target = TARGET_OWN_NOT_APPEARED, .random = true,
                     .classType = CLASS_CLERIC}},
    {.name = "CopyOfACopyFails", .move = {.action = ACTION_COPY_SKILL, .target = TARGET_OWN_APPEARED,
                                          .classType = CLASS_MARKSMAN},
     .outcome = kFailed, .archers = Move{ACTION_COPY_SKILL, TARGET_BOTH_APPEARED}, .failureText = kNoTarget},
    {.name = "CopyOfNoSkillFails", .move = {ACTION_COPY_SKILL, TARGET_BOTH_APPEARED, 5}, .outcome = kFailed,
     .failureText = kNoTarget},

    {"CoordinateFollowsTheDie", {ACTION_COORDINATE, TARGET_OWN_APPEARED},
     "50 Archer Soldier | 30 Brigand Slime | damage 20", "50 Archer Soldier | 40 Brigand Slime | damage 10"},
    {"CoordinateOfBothSides", {ACTION_COORDINATE, TARGET_BOTH_APPEARED, 3},
     "48 Archer Soldier | 20 Slime Brigand | damage 30"},
    {.name = "CoordinateOfCoordinatorsFails", .move = {ACTION_COORDINATE, TARGET_OWN_APPEARED}, .outcome = kFailed,
     .archers = Move{ACTION_COORDINATE, TARGET_OWN_APPEARED}, .failureText = kNoTarget},

    {"Reroll", {ACTION_CALL_REROLL, TARGET_OWN_APPEARED}, "50 Soldier Archer | 47 Brigand Slime | damage 3"},
    {"CastOfTheOpponentsMagic", {ACTION_CALL_MAGIC, TARGET_OPPONENT_MAGIC},
     "50 Soldier Archer | 41 Brigand Slime | damage 9"},
    {.name = "CastNeverDrawsItself", .move = {ACTION_CALL_MAGIC, TARGET_OWN_MAGIC},
     .outcome = "50 Soldier Archer | 41 Brigand Slime | damage 9", .asMagic = kFailed, .prepare = dropOtherMagic},
    {.name = "CastOfNoMagicFails", .move = {ACTION_CALL_MAGIC, TARGET_OWN_APPEARED}, .outcome = kFailed,
     .failureText = kNoTarget},
    {"DrawPassesSpentCards", {ACTION_DRAW_CARD, TARGET_OWN_NOT_APPEARED},
     "50 Soldier Archer Priest | 50 Brigand Slime"},
    {"DrawOfTheOpponentsMagic", {ACTION_DRAW_CARD, TARGET_OPPONENT_NOT_APPEARED},
     "50 Soldier Archer | 41 Brigand Slime | damage 9"},
    {.name = "DrawFromASpentDeckFails", .move = {ACTION_DRAW_CARD, TARGET_OWN_NOT_APPEARED},
     .outcome = "50 Soldier Archer Priest | 49 Brigand Slime", .prepare = [] { bringOn({Priest}); },
     .failureText = kNoCard},
    {.name = "DrawFromNoDeckFails", .move = {ACTION_DRAW_CARD, TARGET_DEAD_POOL}, .outcome = kFailed,
     .failureText = kNoCard},
    {.name = "UnknownKindFails", .move = {99, TARGET_OWN_APPEARED}, .outcome = kFailed, .failureText = kNoEffect},
};
// clang-format on

void write(const Move& move, Json::Value& entry) {
    // The defaults are written too, so that these fields keep nothing of what the catalogue had in
    // them.
    entry["actionType"] = move.action;
    entry["targetType"] = move.target;
    entry["affectedValue"] = move.amount;
    entry["maxTurnsCount"] = move.turns;
    entry["targetsCount"] = move.count;
    entry["isRandom"] = move.random;
    entry["classType"] = move.classType;
    entry["attributeType"] = move.attribute;
}

Move skillOf(int heroId, int number, const Case& row) {
    // The Archer's damage tells which skill was used: 10 for the first, 20 for the second, 30 for
    // the third. A coordinate of both sides with skill 3 thus costs the opponent 30, while its
    // Slime strikes back for 2 and leaves the player 48.
    if (heroId == Archer) return row.archers.value_or(strike(10 * number));
    if (heroId != Soldier) return strike(2);
    // The second skill is the move under test, reached by a die of 2. The third strikes for 3,
    // which is how a reroll from 2 to 3 shows up as 3 damage.
    return number == 1 ? kNothing : number == 2 ? row.move : strike(number);
}

// Replaces every hero's skills and every magic card in the cached catalogue. It has to run before
// the battle starts, so that the battle is built from the new entries.
void rewriteCatalogue(const Case& row, bool asMagic) {
    Json::Value skills = serverLink().getSkillDataValue();
    std::map<int, Json::Value*> skillsById;
    // The pointers lead into the list itself, so writing through them changes it. They stay valid
    // because nothing is added to the list or removed from it meanwhile.
    for (Json::Value& skill : skills["list"]) skillsById[skill["skillID"].asInt()] = &skill;
    for (const JsonView entry : cached(Document::HeroData)["list"]) {
        for (int number = 1; number <= kSkillCount; ++number) {
            const int skillId = entry["skill_" + std::to_string(number)]["skillID"].asInt();
            write(skillOf(entry["heroID"].asInt(), number, row), *skillsById.at(skillId));
        }
    }
    serverLink().setSkillDataValue(skills);

    Json::Value magic = serverLink().getMagicDataValue();
    // As a card the move sits on 501, and the other cards strike for 9. In a battle for the skill,
    // 501 strikes for 9 as well.
    for (Json::Value& card : magic["list"]) write(asMagic && card["magicID"] == kMoveCard ? row.move : strike(9), card);
    serverLink().setMagicDataValue(magic);
}

// Plays a row of the table as a real battle. The catalogue is rewritten, a battle is started until
// the player begins, both sides are brought to the standings that the table counts from, and the
// player's turn is then played by touches or left to time. What can be seen only for a moment,
// such as a failure text or a banner, is noted on the way.
class MovesTest : public GameTest {
protected:
    void play(const Case& row, bool asMagic) {
        rewriteCatalogue(row, asMagic);
        startOnPlayersTurn(asMagic);
        // The player is still being offered the roll, so the preparation takes effect before any
        // die or card does.
        if (row.prepare) row.prepare();

        // Reset for each row, because one fixture plays the whole table.
        touchesLeft = row.touches;
        sawFailure = false;
        playUntil(row, [] { return !battle().isPlayersTurn(); });
        if (!row.opponentActs) return;
        playUntil(row, [] { return battle().isPlayersTurn(); });
        opponent().putTeammateToTheFront(hero(Brigand));  // Chance has chosen who struck, and so who leads.
    }

    void startOnPlayersTurn(bool asMagic) {
        // The first die picks the Soldier's skill: 2 is the move and 1 does nothing while the card
        // acts. The 3s serve a reroll or the opponent's turn.
        drive::Arena::Duel duel{.player = kPlayer, .opponent = kOpponent, .dice = {asMagic ? 1 : 2, 3, 3}};
        // The card's place goes to the head of the order, which becomes 6, 0, 1, 2, so the card is
        // the first to be drawn.
        if (asMagic) duel.player.cardOrder.insert(duel.player.cardOrder.begin(), kMoveCardIndex);
        // Chance decides who begins. The battle is started anew until it is the player.
        do {
            arena.start(duel);
            skipUntil([] { return !battle().isPlayersTurn() || battle().awaitedTouch() == Gameplay::Awaited::Roll; });
        } while (!battle().isPlayersTurn());

        bringOn({Archer, Slime});
        for (Team* team : {&player(), &opponent()}) {
            // 77 - 27 = 50 for each team. The value is set again for the second team because
            // setTotalHP is given a pointer to it.
            int wound = -27;
            team->setTotalHP(&wound, true, ATTRIBUTE_NONE, nullptr, nullptr);
        }
        session.frame();
    }

    void skipUntil(
        const std::function<bool()>& done, const std::function<void()>& meanwhile = [] {}) {
        // The condition is tested before any frame passes, so nothing moves if it already holds.
        // The limit is measured on the session's clock and starts again with each call.
        for (const double deadline = session.now() + drive::Session::kPatience; !done();
             session.frame(kFramesAtATime)) {
            if (session.now() > deadline) throw drive::Failure("the battle is stuck\n" + drive::describeScreen());
            meanwhile();
        }
    }

    void playUntil(const Case& row, const std::function<bool()>& done) {
        skipUntil(done, [&] {
            // The Soldier is chosen each time a choice opens, which also covers the choice after a
            // reroll.
            if (battle().awaitedTouch() == Gameplay::Awaited::Choice)
                session.tap(drive::pointOnSkillButton(*hero(Soldier)));
            // The bar shows while a target has to be picked. Without touches left nothing is done,
            // and the pick is left to time.
            if (battle().targetTimeBar->isVisible() && !touchesLeft.empty()) touchNext();
            // The text does not stay until the turn is over, so it has to be looked for during
            // play.
            if (row.failureText != 0 && findLabel(UI_Manager::getAnyText(row.failureText))) sawFailure = true;
            noteBanner();
        });
    }

    void noteBanner() {
        // Failures of a skill and of a summon have banners of their own, each with a second
        // animation for Chinese.
        const Skeleton* banner = findSkeleton("ui_gameplay/fail");
        for (const char* animation : {"skill", "skill_tc", "summon", "summon_tc"}) {
            if (banner && banner->isPlaying(animation)) bannersSeen.insert(animation);
        }
    }

    void touchNext() {
        session.wait(0.5);
        const Character& target = *hero(touchesLeft.front());
        touchesLeft.erase(touchesLeft.begin());
        // A target may have its skill button on show or be just a figure, and the touch has to
        // land on the one that is there.
        session.tap(target.skillButton->isShown() ? drive::pointOnSkillButton(target) : drive::pointOnFigure(target));
        // For the touches Brigand and Mage the first hits the front, which cannot be charmed, so
        // the bar must stay. The second is a valid pick and must end it.
        EXPECT_EQ(battle().targetTimeBar->isVisible(), !touchesLeft.empty()) << "only the last touch is a pick";
    }

    void playTable(bool asMagic) {
        for (const Case& row : kCases) {
            SCOPED_TRACE(row.name);
            play(row, asMagic);
            // asMagic is filled in where the die makes a difference. A copy that follows the die
            // takes the Archer's skill for 20 on a 2, but the one for 10 on a 1.
            EXPECT_EQ(standings(), asMagic && row.asMagic ? row.asMagic : row.outcome);
            EXPECT_EQ(sawFailure, row.failureText != 0);
            EXPECT_TRUE(touchesLeft.empty());
            // Shaking and panning move the board, and after the turn it has to be back in its
            // place.
            EXPECT_EQ(battle().boardLayer->position(), Vec2{});
        }
    }

    drive::Arena arena{session};
    std::vector<int> touchesLeft;
    bool sawFailure = false;
    std::set<std::string> bannersSeen;
};

const Case& caseNamed(std::string_view name) {
    // The name must be one of the table's, since the result of the search is used directly.
    return *std::ranges::find_if(kCases, [name](const Case& row) { return row.name == name; });
}

TEST_F(MovesTest, EveryKindAsASkill) {
    // The player rolls a 2 and the Soldier makes the move.
    playTable(false);
}

TEST_F(MovesTest, EveryKindAsAMagicCard) {
    // The same rows again, with the move on the first card drawn and a die of 1 for the Soldier.
    playTable(true);
}

TEST_F(MovesTest, ALivingPickBringsThePannedBoardBack) {
    // The Archer is the only living candidate, and the dead Hunter makes the board pan. Time picks either.
    const Case row{
        .move = {.action = ACTION_COPY_SKILL, .target = TARGET_BOTH_APPEARED_AND_DEAD, .classType = CLASS_MARKSMAN},
        .prepare = bury({Hunter})};
    int livingPicks = 0;
    for (int attempt = 0; attempt < 20 && livingPicks == 0; ++attempt) {
        play(row, false);
        // The die of 2 copies a second skill. The Archer's deals 20 and the Hunter's 2, so the
        // damage tells which of them was picked.
        livingPicks += player().getDamageCount() == 20;
        EXPECT_EQ(battle().boardLayer->position(), Vec2{});
    }
    // The loop stops at the first living pick, so a 0 here means that twenty battles never had
    // one.
    EXPECT_EQ(livingPicks, 1);
}

TEST_F(MovesTest, WhatAMagicCardLeadsToKeepsTheBoardDimmed) {
    // The card copies the Archer's skill, which in turn asks for a target. The other row has the
    // card cast one of the opponent's. Both go on after the first card's own effect.
    const Case copiedKill{.move = {.action = ACTION_COPY_SKILL,
                                   .target = TARGET_OWN_APPEARED,
                                   .random = true,
                                   .classType = CLASS_MARKSMAN},
                          .archers = Move{ACTION_KILL_CHARACTER, TARGET_OPPONENT_APPEARED}};
    const Case secondCard{.move = {ACTION_CALL_MAGIC, TARGET_OPPONENT_MAGIC}};
    for (const Case& row : {copiedKill, secondCard}) {
        rewriteCatalogue(row, true);
        startOnPlayersTurn(true);
        // Stops in the middle of the move, at the pick or at the opponent's deck, which is why
        // play is not used here.
        playUntil(row, [] { return battle().targetTimeBar->isVisible() || opponent().cardDeckAnimation->isVisible(); });
        session.wait(0.5);
        EXPECT_TRUE(battle().dimSkillSprite->isVisible());
        // A fade that had begun in the meantime would show as a lower opacity.
        EXPECT_EQ(battle().dimSkillSprite->opacity(), 255);
    }
}

TEST_F(MovesTest, TheOpponentsMagicIsMirroredAndShakesTheBoard) {
    constexpr int kNova = 512;
    drive::Arena::Duel duel{.player = kPlayer, .opponent = kOpponent, .dice = {1, 1}};
    // The opponent's card 5 becomes the Nova, so the opponent draws it right after its front hero.
    // The catalogue is not rewritten here, and the card keeps its real effect.
    duel.opponent.magicIds = {kNova};
    arena.start(duel);
    const auto effect = [] { return findSkeleton("effect_magic/512-nova"); };
    playUntil({}, effect);
    EXPECT_EQ(effect()->scaleX(), -1);

    bool shook = false;
    // The condition doubles as an observer: each time it is asked, it notes whether the board is
    // out of place, until the effect is gone. The effect is looked up anew each time because it
    // disappears.
    session.waitFor([&] {
        shook |= battle().boardLayer->position() != Vec2{};
        return !effect();
    });
    EXPECT_TRUE(shook);
}

TEST_F(MovesTest, FailureBannersSpeakTheStoredLanguage) {
    using Banners = std::tuple<int, const char*, const char*>;
    for (const auto& [language, skill, summon] :
         {Banners{kEnglish, "skill", "summon"}, Banners{kChinese, "skill_tc", "summon_tc"}}) {
        SCOPED_TRACE(language);
        Settings::setInt("language", language);
        // Emptied for each language, so that a banner in the wrong one is noticed and not hidden
        // by the earlier round.
        bannersSeen.clear();
        play(caseNamed("KillOfNobodyFails"), false);
        play(caseNamed("SixthOnTheBoardDies"), false);
        // A set lists its names in alphabetical order, so skill comes before summon whichever
        // banner appeared first. Exactly these two may have been seen.
        EXPECT_THAT(bannersSeen, testing::ElementsAre(skill, summon));
    }
}

TEST_F(MovesTest, ACoordinateThatIsCopiedInsideACoordinateFails) {
    // The Archer copies skill 2, and the Soldier's skill 2 is the very coordinate that is running.
    // The copy fails and costs the opponent one point, but the Archer has already moved to the
    // front by then.
    play({.move = {ACTION_COORDINATE, TARGET_OWN_APPEARED},
          .archers = Move{.action = ACTION_COPY_SKILL, .target = TARGET_OWN_APPEARED, .amount = 2, .random = true}},
         false);
    EXPECT_EQ(standings(), "50 Archer Soldier | 49 Brigand Slime");
}

}  // namespace
}  // namespace qm
