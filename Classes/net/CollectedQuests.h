// Which of the day's quests the player has collected. The settings store keeps a flag for each place in the day's list,
// which the hub's board reads whenever it fills its rows, and which the link sets too when a collection is answered
// after the hub that asked has gone.
#pragma once

#include <string>

namespace qm {

// Places count from 0.
std::string collectedQuestFlag(int place);
// Marks the quest with that id in the cached list of the day. One that the list no longer holds, because a new day has
// begun since, marks nothing.
void markQuestCollected(int questID);

}  // namespace qm
