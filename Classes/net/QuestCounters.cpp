#include "net/QuestCounters.h"

#include <algorithm>
#include <string_view>

#include "core/Settings.h"
#include "net/CollectedQuests.h"
#include "net/PelkoComm.h"

namespace qm {
namespace {

constexpr int kFirstPack = 1;

void countPackBought(JsonView request, JsonView answer) {
    // The pack's screen reveals nothing for an answer without a card, and counts nothing either.
    if (answer["card"]["cardID"].asInt() > 0) countPackOpened(request["poolID"].asInt());
}
void countKeySent(JsonView, JsonView) {
    Settings::increase("sendkeyToFriend");
}
// Sending to every friend counts the keys that came back, not the friends.
void countKeysSentToAll(JsonView, JsonView answer) {
    Settings::increase("sendkeyToFriend", keysGained(answer));
}
void countChestOpened(JsonView, JsonView) {
    Settings::increase("openTreasure");
}
void countReroll(JsonView, JsonView) {
    Settings::increase("useReroll");
}
void markCollected(JsonView request, JsonView) {
    markQuestCollected(request["questID"].asInt());
}

// The battle counts its end when it posts it, and a summon when the die shows it: neither waits for an answer.
struct Earning {
    std::string_view type;
    void (*count)(JsonView request, JsonView answer);
};
constexpr Earning kEarnings[] = {
    {"buy_card_pack", countPackBought},           {"send_key", countKeySent},
    {"send_key_all", countKeysSentToAll},         {"open_treasure_with_key", countChestOpened},
    {"open_treasure_with_gem", countChestOpened}, {"use_reroll", countReroll},
    {"collect_daily_quest", markCollected},
};

}  // namespace

void resetQuestCounters() {
    for (const char* counter : kQuestCounters) Settings::setInt(counter, 0);
}

void countQuestProgress(JsonView request, JsonView answer) {
    if (!answer.succeeded()) return;
    const std::string type = request["type"].asString();
    const auto earning = std::ranges::find(kEarnings, type, &Earning::type);
    if (earning != std::end(kEarnings)) earning->count(request, answer);
}

void countPackOpened(int pack) {
    Settings::increase("cardPackAny");
    if (pack == kFirstPack) Settings::increase("cardPack1");
}

int keysGained(JsonView answer) {
    if (!answer.succeeded() || !answer["player"]["key"].isNumber()) return 0;
    return answer["player"]["key"].asInt() - cached(Document::PlayerData)["player"]["key"].asInt();
}

}  // namespace qm
