// Which of the day's quests the player has collected. The settings store keeps a flag for each place in the day's list,
// which the hub's board reads whenever it fills its rows, and which the link sets when a collection is answered, so
// that the hub that asked need not be there any more.
#pragma once

#include <string>

namespace qm {

// Places count from 0.
std::string collectedQuestFlag(int place);
// Marks the quest with that id in the cached list of the day. One that the list no longer holds, because a new day has
// begun since, marks nothing.
void markQuestCollected(int questID);
// Whether the collection of that quest is still out, so that the board does not offer it twice.
bool isQuestBeingCollected(int questID);

}  // namespace qm
