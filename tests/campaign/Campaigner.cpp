/*
 * Plays the story from a fresh sign-up and records what each stage took. playStory() shops for
 * cards and then has clear() fight stage after stage, with duels in between while a stage's quests
 * are unmet. Chests and shopping follow each battle, so the next team is picked from the cards
 * held by then. Requests go out through serverLink(), and their answers are read from the cached
 * documents after awaitAnswers().
 */
#include "campaign/Campaigner.h"

#include <algorithm>
#include <map>

#include "battle/Gameplay.h"
#include "battle/Team.h"
#include "core/Navigator.h"
#include "drive/Session.h"
#include "drive/autoplay/Gameplay.h"
#include "net/PelkoComm.h"

namespace qm::campaign {
namespace {

constexpr std::size_t kTeamSize = 5;
constexpr std::size_t kMagicSlots = 3;
// Attempts and duels count together towards this limit.
constexpr int kMostBattlesForAStage = 25;
constexpr double kLongestBattle = 1800;  // Seconds.
constexpr int kFramesPerMove = 15;

struct Pack {
    int number;
    const char* currency;
};
constexpr Pack kPacks[] = {{2, "coin"}, {3, "gem"}};

using Ranking = std::multimap<int, int, std::greater<>>;

// The ranking runs from the highest worth down, and equals keep the order in which they were
// added. With fewer entries than `count`, all are returned.
std::vector<int> topOf(const Ranking& ranking, std::size_t count) {
    std::vector<int> ids;
    for (const auto& [worth, id] : ranking) {
        if (ids.size() < count) ids.push_back(id);
    }
    return ids;
}

std::vector<int> healthiestHeroes() {
    Ranking ranking;
    for (const JsonView card : cached(Document::PlayerHero)["list"]) {
        const int id = card["cardID"].asInt();
        const JsonView hero = cached(Document::HeroData)["list"].find("heroID", id);
        // The quantity serves as the level: a card with 3 is ranked by the hero's "hp_3", and one
        // with 0 is left out.
        if (const int level = card["qty"].asInt()) ranking.emplace(hero["hp_" + std::to_string(level)].asInt(), id);
    }
    return topOf(ranking, kTeamSize);
}

std::vector<int> rarestMagic() {
    Ranking ranking;
    for (const JsonView card : cached(Document::PlayerMagic)["list"]) {
        const int id = card["cardID"].asInt();
        const JsonView magic = cached(Document::MagicData)["list"].find("magicID", id);
        if (card["qty"].asInt() != 0) ranking.emplace(magic["star"].asInt(), id);
    }
    return topOf(ranking, kMagicSlots);
}

bool isOpen(int stage) {
    // Stages count from 1 and the list from 0. A stage without quests is open.
    for (const JsonView isMet : cached(Document::StoryList)["stories"][stage - 1]["questStats"]) {
        if (!isMet.asBool()) return false;
    }
    return true;
}

int holding(const char* item) {
    return cached(Document::PlayerData)["player"][item].asInt();
}

}  // namespace

Campaigner::Campaigner(drive::Session& session, drive::Arena& arena) : session_(session), arena_(arena) {}

std::vector<StageRecord> Campaigner::playStory() {
    arena_.signUp({});
    // goShopping() reads the prices from the cache, so they are asked for before it.
    serverLink().getCardPackCost();
    goShopping();

    std::vector<StageRecord> records;
    const int stages = cached(Document::StoryList)["stories"].size();
    for (int stage = 1; stage <= stages; ++stage) records.push_back(clear(stage));
    return records;
}

StageRecord Campaigner::clear(int stage) {
    StageRecord record;
    for (bool cleared = false; !cleared;) {
        if (record.attempts + record.duels == kMostBattlesForAStage) {
            throw drive::Failure("stage " + std::to_string(stage) + " is out of reach");
        }
        const bool isDuel = !isOpen(stage);
        ++(isDuel ? record.duels : record.attempts);
        fight(isDuel ? 0 : stage);
        // A won duel does not clear the stage; it only leads round to isOpen() again, which then
        // reads the story list that goShopping() has fetched anew.
        cleared = playToTheEnd() && !isDuel;
        // Overwritten after each battle, so the record ends with the figures of the one that
        // cleared the stage.
        record.ownHealth = battle().getPlayerTeam()->getMaxTotalHP();
        record.guardHealth = battle().getEnemyTeam()->getMaxTotalHP();
        record.rounds = battle().getRoundCount();

        arena_.clearStage();
        openChests();
        goShopping();
    }
    return record;
}

void Campaigner::fight(int stage) {
    // Stage 0 stands for a duel, which needs an opponent.
    if (stage == 0) serverLink().getOpponent();
    serverLink().getFriendHelpList();
    serverLink().getPlayerTeam(healthiestHeroes(), rarestMagic());
    arena_.awaitAnswers({"player_team"});
    serverLink().startGame();
    arena_.awaitAnswers({"start_game"});
    navigator().showBattle({.friendIdx = 0, .storyId = stage});
    session_.untilScreen("Gameplay");
}

bool Campaigner::playToTheEnd() {
    // The cached result may still be that of the battle before, so a new one is recognised by its
    // changed revision, noted before the first move.
    const std::uint64_t noResult = serverLink().revision(Document::FinishGame);
    const double deadline = session_.now() + kLongestBattle;
    while (serverLink().revision(Document::FinishGame) == noResult) {
        if (session_.now() > deadline) throw drive::Failure("a battle does not end");
        drive::makeBattleMove(session_);
        session_.frame(kFramesPerMove);
    }
    if (!cached(Document::FinishGame).succeeded()) throw drive::Failure("the server refused the result");
    return battle().getEnemyTeam()->getTotalHP() < 1;
}

// The server refuses the picks that were not earned or that there is no key for.
void Campaigner::openChests() {
    const int chests = cached(Document::FinishGame)["treasure"].size();
    for (int index = 0; index < chests; ++index) serverLink().openTreasureWithKey(index);
    arena_.awaitAnswers({"open_treasure_with_key"});
}

void Campaigner::goShopping() {
    // Collected before the player's data is fetched, so that the balances below are those after
    // the mail.
    serverLink().collect_all_mail();
    serverLink().getPlayerData();
    arena_.awaitAnswers({"player_data"});
    for (const Pack& pack : kPacks) {
        const int price = cached(Document::CardPackCost)["cost"][pack.number - 1].asInt();
        // With 1000 coins and a price of 300 this buys 3 packs. The count is fixed before the
        // first purchase, and the lower bound of 1 keeps a price of 0 from being divided by.
        for (int left = holding(pack.currency) / std::max(price, 1); left > 0; --left) {
            serverLink().buyCardPack(pack.number);
        }
    }
    // The purchases change what the team is picked from, so the cards are fetched again. The story
    // list is asked for last, and its answer is the one awaited.
    serverLink().getPlayerHero();
    serverLink().getPlayerMagic();
    serverLink().getStoryList();
    arena_.awaitAnswers({"story_list"});
}

}  // namespace qm::campaign
