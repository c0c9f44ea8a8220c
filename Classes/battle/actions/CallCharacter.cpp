/*
 * Works through the targets one by one, always on the first in the list. beforeAction() revives a
 * dead one, action() brings it onto the board, and finishTarget() drops it and starts again with
 * the next. The check for a win or loss waits until the list is empty.
 */
#include "battle/actions/CallCharacter.h"

#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Team.h"
#include "ui/UI_Manager.h"

namespace qm {

// The front characters are never taken, so the other side always keeps one.
void CallCharacter::pickTargets() {
    pick(targetsCount, true);
}

// setTarget() calls this for a living pick only; a dead one is marked at its icon instead.
float CallCharacter::showPicked(Character* character) {
    UI_Manager::playSound("sound/Gameplay/Utilities/select_undead.m4a");
    return ChoiceDetail::showPicked(character);
}

void CallCharacter::beforeAction() {
    // Worked out anew for each target. With no targets this is false, and action() then reports
    // the failure.
    isRevive = !targets.empty() && battle().isInDeadPool(targets.front());
    if (!isRevive) return chkIfNeedToPlayMagicEffect();
    if (isPanned()) return waitThen(0, [this] { revive(); });
    panToDeadPool(whileAlive(this, [this] { revive(); }));
}

// It joins the acting team, whichever side it died on.
void CallCharacter::revive() {
    const Ref<Character> target = targets.front();
    const float seconds = battle().removeTeammateFromDeadPool(target);
    target->changeTeam(ownTeam);
    ownTeam->addTeammate(target);
    waitThen(seconds, [this] { chkIfNeedToPlayMagicEffect(); });
}

void CallCharacter::action() {
    if (targets.empty()) return fail(failureReason());
    // A revived character has already joined the team in revive(), so summon() must not take it
    // over again.
    if (isRevive) return actionEffect(true);

    const float seconds = effectBefore ? effectBefore->playCopy(targets.front(), true) : 0;
    waitThen(seconds, [this] { summon(); });
}

void CallCharacter::summon() {
    ownTeam->takeOver(targets.front());
    actionEffect(false);
}

void CallCharacter::actionEffect(bool revive) {
    waitThen(ownTeam->callTeammate(targets.front(), revive, 0, effectGo),
             [this] { ownTeam->enforceBoardLimit(targets.front(), whileAlive(this, [this] { finishTarget(); })); });
}

void CallCharacter::finishTarget() {
    targets.erase(targets.begin());
    if (targets.empty()) return battle().chkIfWinOrLose();
    beforeAction();
}

const std::string& CallCharacter::failureReason() const {
    switch (targetType) {
        case TARGET_DEAD_POOL: return battle().text91412;
        case TARGET_OWN_NOT_APPEARED:
        case TARGET_OPPONENT_NOT_APPEARED:
        case TARGET_BOTH_NOT_APPEARED: return battle().text91411;
        default: return battle().text91413;
    }
}

}  // namespace qm
