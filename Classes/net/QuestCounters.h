// The device's progress on the daily quests: a counter in the settings store for each kind of quest, which the hub's
// board compares with the quest's target. What the server grants is counted by the link when its answer comes, so that
// it counts once for each request, whichever screen is on top then, even one that came after its screen had gone.
#pragma once

#include <array>

#include "core/JsonView.h"

namespace qm {

// In the order in which a quest's condition is looked for among them.
constexpr std::array<const char*, 10> kQuestCounters = {"cardPack1",   "openTreasure",   "winDuel",     "finishDuel",
                                                        "finishStory", "winStory",       "cardPackAny", "useReroll",
                                                        "summon",      "sendkeyToFriend"};

void resetQuestCounters();

// Counts what a successful answer to the request earns, and marks a collected quest.
void countQuestProgress(JsonView request, JsonView answer);
// A card revealed from a pack: every pack counts, and the first pack (number 1) on its own too.
void countPackOpened(int pack);
// The rise of the player's keys that an answer brings over the cached player data.
int keysGained(JsonView answer);

}  // namespace qm
