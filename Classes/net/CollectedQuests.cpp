/*
 * Translates a quest's id to its place in the cached daily list, because the stored flags go by
 * place.
 */
#include "net/CollectedQuests.h"

#include "core/Settings.h"
#include "net/PelkoComm.h"

namespace qm {

std::string collectedQuestFlag(int place) {
    // Place 0 is "isCollect1".
    return "isCollect" + std::to_string(place + 1);
}

void markQuestCollected(int questID) {
    const JsonView quests = cached(Document::DailyQuest)["quests"];
    for (int place = 0; place < quests.size(); ++place) {
        // The search ends at the first match, so one flag at most is set.
        if (quests[place]["questID"].asInt() == questID) return Settings::setFlag(collectedQuestFlag(place), true);
    }
}

bool isQuestBeingCollected(int questID) {
    return serverLink().isPending("collect_daily_quest", "questID", questID);
}

}  // namespace qm
