#include "battle/actions/CutHP.h"

#include "battle/Gameplay.h"
#include "battle/Team.h"
#include "ui/TutorialObj.h"

namespace qm {

namespace {

constexpr float kHitBeforeAttackEnds = 0.2f;

}  // namespace

void CutHP::action() {
    attack(kHitBeforeAttackEnds, [this] { actionEffect(); });
}

void CutHP::actionEffect() {
    const float seconds = changeHealth(-affectedValue, SafetyNet::Applies);
    // The second tutorial remarks on the rival's opening blow, and its script takes the battle on from there.
    if (seconds > 0 && battle().isTutorialRound(2, 1) && !ownTeam->isPlayer()) {
        return waitThen(seconds, [] { battle().tutorialObj->showBubble(); });
    }
    endAfter(seconds);
}

}  // namespace qm
