/*
 * Plays a battle with drawn cards, dice and touches, and judges how it ends. play() starts the
 * duel and hands over to playToTheEnd(), which runs frames until a new result arrives, a limit is
 * passed or a rule is broken. The choices made here come from `random_`, so the order of the draws
 * is part of what a seed means: one more draw in between changes the battle that a seed gives.
 */
#include "soak/RandomBattle.h"

#include <algorithm>
#include <numeric>

#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Team.h"
#include "drive/Session.h"
#include "drive/Sight.h"
#include "engine/Random.h"
#include "net/PelkoComm.h"

namespace qm::soak {
namespace {

constexpr int kHeroes = 5;
constexpr int kMagicCards = 3;
constexpr int kDice = 400;
constexpr int kFullRateEvery = 20;  // Seeds.
constexpr int kSlowestFrame = 20;   // In sixtieths of a second.
constexpr int kFramesPerMinute = 60 * drive::Session::kFramesPerSecond;
constexpr double kLongestTurn = 300;  // Seconds.
constexpr int kMostRounds = 200;

// From the centre of the window: the roll and reroll button, and the button of a notice.
constexpr Vec2 kButtons[] = {{0, -860}, {0, -150}};

// The scoreboard is left alone: a touch there would leave the battle.
bool isDecided() {
    return battle().getPlayerTeam()->getTotalHP() < 1 || battle().getEnemyTeam()->getTotalHP() < 1;
}

}  // namespace

RandomBattle::RandomBattle(drive::Session& session, drive::Arena& arena, std::uint64_t seed)
    : session_(session), arena_(arena), seed_(seed), random_(seed) {}

int RandomBattle::between(int low, int high) {
    return std::uniform_int_distribution(low, high)(random_);
}

std::vector<int> RandomBattle::drawIds(JsonView list, const char* key, int count) {
    std::vector<int> ids;
    for (const JsonView entry : list) ids.push_back(entry[key].asInt());
    std::ranges::shuffle(ids, random_);
    // Cutting a shuffled list picks entries without repeats. The list needs at least `count` of
    // them, as resize() would fill up a shorter one with zeros.
    ids.resize(count);
    return ids;
}

// The player's magic cards follow the helper's place, whether or not it holds a hero.
LineUp RandomBattle::drawLineUp(const char* name, int heroCount, int typicalLevel, int places) {
    LineUp lineUp{.name = name,
                  .heroIds = drawIds(cached(Document::HeroData)["list"], "heroID", heroCount),
                  .magicIds = drawIds(cached(Document::MagicData)["list"], "magicID", kMagicCards)};
    for (int i = 0; i < heroCount; ++i) {
        // With a typical level of 1 the draw runs from -1 to 3, and the clamp makes that 1 to 3.
        lineUp.heroLevels.push_back(std::clamp(typicalLevel + between(-2, 2), 1, kTopCardLevel));
    }
    // These are positions, not card ids. The player has 6 places and so 0 to 8, with magic at 6 to
    // 8 even when five heroes were drawn; the opponent has 0 to 7.
    lineUp.cardOrder.resize(places + kMagicCards);
    std::iota(lineUp.cardOrder.begin(), lineUp.cardOrder.end(), 0);
    std::ranges::shuffle(lineUp.cardOrder, random_);
    return lineUp;
}

drive::Arena::Duel RandomBattle::drawDuel() {
    const int level = between(1, kTopCardLevel);
    const int helpers = between(0, 1);
    drive::Arena::Duel duel{.player = drawLineUp("LEFT", kHeroes + helpers, level, kHeroes + 1),
                            .opponent = drawLineUp("RIGHT", kHeroes, level, kHeroes),
                            .rerollItems = between(0, 3),
                            .offersPrize = chance(50),
                            .opponentMayLeave = chance(1)};
    // Extra ones fill the board and empty the decks, which is where moves get in each other's way.
    const int extraOnes = between(0, 50);
    for (int i = 0; i < kDice; ++i) duel.dice.push_back(chance(extraOnes) ? 1 : between(1, kSkillCount));
    return duel;
}

Verdict RandomBattle::play() {
    const int nodesBefore = Node::liveCount();
    // The engine draws from a generator of its own, so a seed repeats its battle only if both are
    // seeded.
    Random::seed(seed_);
    arena_.start(drawDuel());
    cast_ = everyone();
    touchesPerMinute_ = chance(20) ? 10 : 180;

    const Verdict verdict = playToTheEnd();
    arena_.clearStage();
    const int leaked = Node::liveCount() - nodesBefore;
    // Leaked nodes are reported just for a sound battle, so that they do not hide an earlier
    // reason.
    if (verdict.kind != Verdict::Sound || leaked <= 0) return verdict;
    return {Verdict::Broken, std::to_string(leaked) + " nodes outlive the battle"};
}

Verdict RandomBattle::playToTheEnd() {
    // The session serves one battle after another, so an earlier result may still be cached. A
    // changed revision is what marks a new one.
    const std::uint64_t noResult = serverLink().revision(Document::FinishGame);
    bool wasPlayersTurn = battle().isPlayersTurn();
    double turnStart = session_.now();

    while (serverLink().revision(Document::FinishGame) == noResult) {
        if (drive::screenClass() != "Gameplay") return {Verdict::Broken, "the battle was abandoned"};
        const std::string round = "round " + std::to_string(battle().getRoundCount()) + ": ";
        if (session_.now() - turnStart > kLongestTurn || battle().getRoundCount() > kMostRounds) {
            return {Verdict::Stuck, round + "no end in sight\n" + drive::describeScreen()};
        }
        // Stores whose turn it is and compares it with the turn before in one step, so the rules
        // are checked once at each change and the turn's time starts afresh.
        if (std::exchange(wasPlayersTurn, battle().isPlayersTurn()) != battle().isPlayersTurn()) {
            turnStart = session_.now();
            const std::string fault = findBrokenRule(cast_);
            if (!fault.empty()) return {Verdict::Broken, round + fault};
        }
        runFrame();
    }
    if (!cached(Document::FinishGame).succeeded()) return {Verdict::Broken, "the server refused the result"};
    return {};
}

void RandomBattle::runFrame() {
    const int length = seed_ % kFullRateEvery == 0 ? 1 : between(1, kSlowestFrame);
    // Scaled by the frame's length, so that the touch rate holds for long and short frames alike.
    // At 60 frames a second, 180 touches a minute and a length of 10 give 1800 in 3600, one chance
    // in two.
    if (!isDecided() && between(1, kFramesPerMinute) <= touchesPerMinute_ * length) {
        const Vec2 point = pointToTouch();
        Input::touchBegan(point);
        Input::touchEnded(point);
    }
    session_.frame(length);
}

// Mostly at something that could take a touch, whether or not it is that thing's time.
Vec2 RandomBattle::pointToTouch() {
    const Size window = battle().winSize;
    const Character* character = cast_[between(0, std::ssize(cast_) - 1)];
    // Four in ten aim at a skill button, four at a figure, one at a button of the window and one
    // anywhere. Where the cast has a null entry, the first eight go anywhere too.
    const int aim = between(1, 10);
    if (aim <= 4 && character) return drive::pointOnSkillButton(*character);
    if (aim <= 8 && character) return drive::pointOnFigure(*character);
    if (aim == 9) return window.centre() + kButtons[between(0, 1)];
    return {window.width * between(0, 100) / 100, window.height * between(0, 100) / 100};
}

}  // namespace qm::soak
