// A battle from its first dice to its last chest. The game plays the moves; the server decides luck and rewards.
#include <numeric>

#include "server/rules/Commands.h"

namespace server {
namespace {

constexpr int kDiceAtATime = 40;
constexpr int kDieFaces = 4;
constexpr int kInstantPrizeCount = 3;  // as many as the scoreboard shows
constexpr int kLastPackOnScoreboard = 3;
constexpr int kChestCount = 6;
constexpr int kTutorialKeyPicks = 2;
constexpr int kScorePerKill = 10;
constexpr int kLargestReport = 20'000;  // no battle deals or heals nearly that much

// The reference points into the call's player, so changes made through it belong to the player,
// and it must not be used once the battle is reset. Several commands call this just to be refused
// when no battle is running.
Battle& battleOf(Call& call) {
    require(call.player.battle.has_value(), "no battle");
    return *call.player.battle;
}

Json::Value rollDice(Random& random) {
    Json::Value dice;
    for (int i = 0; i < kDiceAtATime; ++i) dice.append(random.between(1, kDieFaces));
    return dice;
}

// The leader, card 0, starts on the board.
Json::Value dealCards(Random& random, std::size_t count) {
    // The count includes the leader and must be at least 1, since 0 would wrap around. A count of
    // 5 shuffles 1 to 4 and puts 0 in front, giving for example 0, 3, 1, 4, 2.
    std::vector<int> order(count - 1);
    std::iota(order.begin(), order.end(), 1);
    random.shuffle(order);
    order.insert(order.begin(), 0);
    return toJson(order);
}

// 0 for a currency.
int packOf(const Catalogue& catalogue, const Prize& prize) {
    if (const Hero* hero = catalogue.findHero(prize.cardId())) return cardPackOf(hero->stars);
    if (const MagicCard* card = catalogue.findMagic(prize.cardId())) return cardPackOf(card->stars);
    return 0;
}

// Used for scoreboard prizes and chests, where a card also counts for quests. The coins of payOut
// bypass it.
void win(Call& call, const Prize& prize) {
    grant(call, call.player, prize);
    if (const int pack = packOf(call.catalogue, prize)) countCardForQuests(call.player, pack);
}

// The server hears of the prizes won but not of those missed, so it cannot tell which one was shown: all are the
// same. A hero is offered once, since a second copy would bring another level than the list says.
std::vector<Prize> drawInstantPrizes(Call& call) {
    Prize prize;
    // Draws again until the prize fits the scoreboard; a currency, being of pack 0, fits too. The
    // prize table must hold something of pack 3 or lower, or the loop would not end.
    do {
        prize = drawPrize(call, call.economy.instantPrizes);
    } while (packOf(call.catalogue, prize) > kLastPackOnScoreboard);
    return std::vector(call.catalogue.findHero(prize.cardId()) ? 1 : kInstantPrizeCount, prize);
}

Json::Value instantPrizeList(const Call& call, const std::vector<Prize>& prizes) {
    Json::Value list(Json::arrayValue);
    for (const Prize& prize : prizes) {
        const int hero = call.catalogue.findHero(prize.cardId()) ? prize.cardId() : 0;
        // For a hero the list shows the level it would reach, not the amount won: a hero held at
        // level 2 with a prize of 1 shows 3, up to the highest level. For anything else it shows
        // the amount.
        const int shown = hero ? std::min(kMaxHeroLevel, call.player.held(hero) + prize.quantity) : prize.quantity;
        // The id is the place in the list, which is also the index into the battle's prizes when
        // one is collected.
        const int id = static_cast<int>(list.size());
        list.append(
            object({{"id", id}, {"poolID", 1}, {"eventID", 0}, {"weight", 1}, {"item", prize.item}, {"qty", shown}}));
    }
    return list;
}

// These figures come from the game, so each is refused when negative or above the limit. The score
// is worked out here: 7 kills add 70 to the base score of the win or loss.
Tally reportedTally(const Request& request, bool won, const Spoils& spoils) {
    const auto reported = [&](const char* name) {
        const int amount = request.integer(name);
        require(amount >= 0 && amount <= kLargestReport, "bad result");
        return amount;
    };
    const int kills = reported("kill");
    return {.battles = 1,
            .wins = won,
            .kills = kills,
            .damage = reported("damage"),
            .heal = reported("heal"),
            .score = spoils.score + kScorePerKill * kills};
}

void recordResult(Call& call, const Tally& tally, bool isDuel) {
    call.player.record += tally;
    call.player.weeks[weekOf(call.now)] += tally;
    countForQuests(call.player, isDuel ? "finishDuel" : "finishStory");
    // A loss passes 0 wins, while the line above counts the battle either way.
    countForQuests(call.player, isDuel ? "winDuel" : "winStory", tally.wins);
}

// With 20 experience, 3 more per stage and stage 5, the player gains 35. A duel passes stage 0 and
// so earns the base amounts.
Json::Value payOut(Call& call, const Spoils& spoils, int stage) {
    const int experience = spoils.experience + spoils.experiencePerStage * stage;
    const int coins = spoils.coins + spoils.coinsPerStage * stage;
    gainExperience(call, experience);
    grant(call, call.player, Prize{kCoin, coins});
    return object({{"exp", experience}, {"coin", coins}});
}

Json::Value fillChests(Call& call, const Spoils& spoils) {
    std::vector<Prize> chests;
    for (int i = 0; i < kChestCount; ++i) {
        // The first chests come from the card table and the rest from the currency table: 2 card
        // chests leave 4 of the other kind. The shuffle afterwards hides which is which by
        // position.
        chests.push_back(drawPrize(call, i < spoils.cardChests ? call.economy.cardChests : call.economy.currencyChests));
    }
    call.random.shuffle(chests);
    // Replaces the whole treasure, so chests left over from the previous battle are lost and the
    // list of opened ones starts afresh. The order stored here is the one sent, which keeps the
    // indexes in step.
    call.player.treasure = {.chests = chests, .keyPicks = spoils.keyPicks};
    return arrayOf(chests, [&](const Prize& prize) {
        return object({{"item", prize.item}, {"qty", prize.quantity}, {"cardPack", packOf(call.catalogue, prize)}});
    });
}

// The contents were settled when the battle ended; opening merely hands them over. Both checks
// come before the payment, so a wrong or repeated index costs nothing.
Json::Value openChest(Call& call, const Prize& price) {
    Treasure& treasure = call.player.treasure;
    const int index = call.request.integer("index");
    require(index >= 0 && index < std::ssize(treasure.chests), "no such chest");
    require(!contains(treasure.opened, index), "chest already open");
    spend(call, price);
    treasure.opened.push_back(index);

    const Prize& prize = treasure.chests[index];
    win(call, prize);
    countForQuests(call.player, "openTreasure");
    // Here, unlike in the list of chests, the game knows a card by its id being a number.
    const Json::Value item = prize.cardId() ? Json::Value(prize.cardId()) : Json::Value(prize.item);
    return object({{"treasure", object({{"item", item}, {"qty", prize.quantity}})}});
}

Json::Value keyPicks(const Economy& economy, int afterWin, int afterLoss) {
    return object({{"winTreasureCount", afterWin}, {"lossTreasureCount", afterLoss}, {"needGem", economy.gemsPerChest}});
}

}  // namespace

// A battle that was left unfinished is forgotten.
Json::Value startGame(Call& call) {
    chooseTeam(call);
    countForQuests(call.player, "startGame");
    // The battle gets its own copy of the chosen magic. Playing a card removes it from that copy,
    // and the player's choice stays whole for the next battle.
    const Battle& battle =
        call.player.battle.emplace(Battle{.unplayedMagic = call.player.magic, .instantPrizes = drawInstantPrizes(call)});
    constexpr std::size_t kHelperPlace = 1;
    // The player's deal is one card longer than the opponent's, to make room for the helper.
    return object({{"dice", rollDice(call.random)},
                   {"cards", dealCards(call.random, kTeamSize + kHelperPlace + kMagicSlots)},
                   {"oppCards", dealCards(call.random, kTeamSize + kMagicSlots)},
                   {"instantPrize", instantPrizeList(call, battle.instantPrizes)},
                   {"isLeave", call.random.percent(call.economy.opponentLeavesPercent)}});
}

Json::Value moreDice(Call& call) {
    battleOf(call);
    return object({{"dice", rollDice(call.random)}});
}

Json::Value useReroll(Call& call) {
    battleOf(call);
    spend(call, {kReroll});
    countForQuests(call.player, "useReroll");
    return {};
}

Json::Value useMagic(Call& call) {
    std::vector<int>& unplayed = battleOf(call).unplayedMagic;
    const int card = call.request.integer("cardID");
    const auto found = std::ranges::find(unplayed, card);
    require(found != unplayed.end(), "magic not in hand");
    // Removes a single copy, so a card can be played as many times as it was in the hand.
    unplayed.erase(found);
    // Limited cards are paid for when played, not when the battle starts, so unplayed ones are
    // kept.
    if (!contains(call.catalogue.unlimitedMagic(), card)) --call.player.cards[card];
    return object({{"cardID", card}});
}

Json::Value collectInstantPrize(Call& call) {
    Battle& battle = battleOf(call);
    const int index = call.request.integer("index");
    // Indexes must rise. After prize 1 is collected, 0 and 1 are refused and 2 is still open, so a
    // prize cannot be won twice and a skipped one is lost.
    require(index >= battle.prizesCollected && index < std::ssize(battle.instantPrizes), "prize not offered");
    battle.prizesCollected = index + 1;
    win(call, battle.instantPrizes[index]);
    return {};
}

Json::Value finishGame(Call& call) {
    battleOf(call);
    const bool won = call.request.flag("isWin");
    const bool isDuel = call.request.flag("isDuel");
    // A duel belongs to no stage; 0 keeps the stage bonus out of its pay.
    const int stage = isDuel ? 0 : call.request.integer("storyID");
    if (!isDuel) requireReadyStage(call, stage);
    const Spoils& spoils = won ? call.economy.win : call.economy.loss;

    // With the battle gone, a second report of the same result is refused at the top, so a battle
    // pays once.
    call.player.battle.reset();
    recordResult(call, reportedTally(call.request, won, spoils), isDuel);
    const Json::Value gameReward = payOut(call, spoils, stage);
    const Json::Value storyReward = won && !isDuel ? winStage(call, stage) : object({});

    // Built after winStage, so that the list takes in what the win has changed.
    Json::Value answer = storyList(call);
    answer["storyID"] = stage;
    answer["gameReward"] = gameReward;
    answer["storyReward"] = storyReward;
    answer["treasure"] = fillChests(call, spoils);
    return answer;
}

Json::Value treasureValue(const World& world) {
    return keyPicks(world.economy, world.economy.win.keyPicks, world.economy.loss.keyPicks);
}

Json::Value tutorialTreasureValue(const World& world) {
    return keyPicks(world.economy, kTutorialKeyPicks, kTutorialKeyPicks);
}

Json::Value openChestWithKey(Call& call) {
    // Chests opened with gems count as well: with 2 picks, one chest bought with gems leaves one
    // for a key.
    require(std::ssize(call.player.treasure.opened) < call.player.treasure.keyPicks, "no key picks left");
    return openChest(call, {kKey});
}

Json::Value openChestWithGems(Call& call) {
    return openChest(call, {kGem, call.economy.gemsPerChest});
}

}  // namespace server
