/*
 * Reads the cached FinishGame document to tell whether the story has just ended.
 */
#include "ui/StoryExit.h"

#include "net/PelkoComm.h"

namespace qm {
namespace {
constexpr int kLastStage = 22;
}  // namespace

bool hasJustFinishedTheStory() {
    const JsonView battle = cached(Document::FinishGame);
    const JsonView reward = battle["storyReward"];
    const bool rewarded = reward.has("gems") || reward.has("coins") || reward.has("key") || reward.has("reroll");
    // Stage 22 without a reward gives false, and so does a reward from stage 21.
    return rewarded && battle["storyID"].asInt() == kLastStage;
}

}  // namespace qm
