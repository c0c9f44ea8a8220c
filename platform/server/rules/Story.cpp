// The story's stages: when they open, how long they rest and what they give.
#include "server/rules/Commands.h"

namespace server {
namespace {

// The game takes a stage for ready this long after its "remainder".
constexpr Time kRemainderLead = 8 * 60 * kMinute;

bool isMet(const Stage::Condition& condition, const Player& player) {
    const auto heroesOwned = std::distance(player.cards.begin(), player.cards.lower_bound(kFirstMagicId));
    return player.stagesCleared >= condition.stagesCleared && player.level() >= condition.playerLevel &&
           heroesOwned >= condition.heroesOwned;
}

// 0 when the stage is not resting.
Time endOfRest(const World& world, const Player& player, int stageNumber) {
    const auto rest = player.stageRestsUntil.find(stageNumber);
    return rest != player.stageRestsUntil.end() && rest->second > world.now ? rest->second : 0;
}

// The story screens spell two of the currencies in the plural.
Json::Value rewardOf(const Stage& stage) {
    const std::string& item = stage.reward.item;
    Json::Value reward;
    reward[item == kCoin || item == kGem ? item + "s" : item] = stage.reward.quantity;
    return reward;
}

Json::Value stageEntry(const Stage& stage, const Player& player) {
    Json::Value guard = toJson(stage.heroes);
    for (const int card : stage.magic) guard.append(card);
    return object({{"infoID", stage.name},
                   {"guard", guard},
                   {"guardLv", toJson(stage.levels)},
                   {"reward", rewardOf(stage)},
                   {"detailID", arrayOf(stage.conditions, [](const auto& condition) { return condition.text; })},
                   {"questStats", arrayOf(stage.conditions, [&](const auto& each) { return isMet(each, player); })}});
}

}  // namespace

bool isStageReady(const World& world, const Player& player, int stageNumber) {
    if (stageNumber < 1 || stageNumber > std::ssize(world.catalogue.stages)) return false;
    return endOfRest(world, player, stageNumber) == 0 &&
           std::ranges::all_of(world.catalogue.stages[stageNumber - 1].conditions,
                               [&](const Stage::Condition& condition) { return isMet(condition, player); });
}

void requireReadyStage(const Call& call, int stageNumber) {
    require(isStageReady(call, call.player, stageNumber), "stage not ready");
}

Json::Value winStage(Call& call, int stageNumber) {
    Player& player = call.player;
    if (stageNumber > player.stagesCleared) {
        player.stagesCleared = stageNumber;
        for (const Hero& hero : call.catalogue.heroes) {
            if (hero.unlockedByStage != stageNumber) continue;
            deliver(call, player, {.text = kStageHeroMail, .gift = {std::to_string(hero.id)}});
        }
    }
    const Stage& stage = call.catalogue.stages[stageNumber - 1];
    player.stageRestsUntil[stageNumber] = call.now + call.economy.stageRestMinutes * kMinute;
    grant(call, player, stage.reward);
    return rewardOf(stage);
}

Json::Value storyList(Call& call) {
    Json::Value answer;
    int stageNumber = 0;
    for (const Stage& stage : call.catalogue.stages) {
        const Time restEnds = endOfRest(call, call.player, ++stageNumber);
        answer["stories"].append(stageEntry(stage, call.player));
        answer["remainder"].append(restEnds ? restEnds - kRemainderLead : 0);
    }
    return answer;
}

Json::Value startStory(Call& call) {
    const int stageNumber = call.request.integer("storyID");
    requireReadyStage(call, stageNumber);
    return object({{"storyID", stageNumber}});
}

Json::Value slayCreditsDragon(Call& call) {
    require(call.player.stagesCleared >= std::ssize(call.catalogue.stages), "story not finished");
    require(!call.player.slewCreditsDragon, "dragon already slain");
    call.player.slewCreditsDragon = true;
    deliver(call, call.player, {.text = kDragonMail, .gift = call.economy.creditsDragonGift});
    return {};
}

}  // namespace server
