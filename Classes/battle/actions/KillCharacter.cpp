#include "battle/actions/KillCharacter.h"

#include <iterator>

#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Team.h"
#include "ui/TutorialObj.h"

namespace qm {

namespace {

constexpr float kPauseAfterDeath = 0.25f;

}  // namespace

void KillCharacter::pickTargets() {
    pick(targetsCount, true);
}

bool KillCharacter::qualifies(const Character& character) const {
    return !battle().isInDeadPool(&character);
}

void KillCharacter::action() {
    if (targets.empty()) return failForLackOfTarget();
    if (!caller) return actionEffect();

    playTargetCallerBeforeAttackEffect();
    Skeleton* aura = addBehindBody(caller, "char/vfx-kill");
    aura->runAction(act::sequence({act::delay(aura->play(0, "animation")), act::removeSelf()}));
    waitThen(caller->playThenIdle("kill"), [this] { actionEffect(); });
}

void KillCharacter::actionEffect() {
    ownTeam->addKillCount(std::ssize(targets));
    battle().playedDieSounds.clear();
    deathsFinished = 0;
    for (Character* target : targets) waitThen(playDeath(target) + kPauseAfterDeath, [this] { endOfDeath(); });
}

// They all go to the dead pool together, once the slowest has died.
void KillCharacter::endOfDeath() {
    if (++deathsFinished < std::ssize(targets)) return;
    deathsFinished = 0;
    buryTargets();
}

float KillCharacter::playDeath(Character* target) {
    const bool killed = caller != nullptr;
    if (target->parent()) {
        return target->playDieAnimation(killed, target == targets.front(), effectGo, effectAfterLoop);
    }
    // One who dies in the deck is only heard: effects put on it would wait, and go off when it is revived.
    target->playDieSounds();
    return target->body->duration(killed ? "killed" : "die");
}

void KillCharacter::buryTargets() {
    float seconds = 0;
    for (Character* target : targets) seconds = target->getTeam()->sendToDeadPool(target, true);
    endAfter(seconds);
}

void KillCharacter::failForLackOfTarget() {
    // The second tutorial remarks on the rival's failure, and its script takes the battle on from there.
    if (battle().isTutorialRound(2, 2) && !ownTeam->isPlayer()) {
        return fail(battle().text91413, [] { battle().tutorialObj->showBubble(); });
    }
    fail(battle().text91413);
}

}  // namespace qm
