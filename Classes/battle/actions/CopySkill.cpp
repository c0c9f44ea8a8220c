/*
 * Lets a character borrow the skill that another one holds under a given number and run it within
 * this move. The number is fixed before the choice opens, because the filter, the details on show
 * and the borrowing all read it. Borrowing plays a mimic on the lender, then one on the caller,
 * and only then starts the lender's action detail with the caller as its user. Without a caller
 * both mimics are skipped.
 */
#include "battle/actions/CopySkill.h"

#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/actions/Skill.h"
#include "ui/UI_Manager.h"

namespace qm {

namespace {

constexpr const char* kMimic = "char/vfx-mimic";

// Plays once and goes away.
float playMimic(Skeleton* mimic, const Character& lender, const char* animation, const char* sound) {
    // Both mimics wear the lender's skin, so the one at the caller still shows whom the skill came
    // from.
    mimic->setSkin(lender.body->skin());
    const float length = mimic->play(0, animation);
    mimic->runAction(act::sequence({act::delay(length), act::removeSelf()}));
    UI_Manager::playSound(sound);
    return length;
}

}  // namespace

void CopySkill::pickTargets() {
    copiedSkillNum = skillNumberToUse();
    pick(1, false, caller);
}

bool CopySkill::qualifies(const Character& character) const {
    return character.getSpecificSkill(copiedSkillNum) != nullptr;
}

void CopySkill::offer(Character* character) {
    character->showActionDetails(copiedSkillNum);
}

Rect CopySkill::touchBoxOf(const Character& character) const {
    return character.skillButton->boundingBox();
}

float CopySkill::showPicked(Character* character) {
    UI_Manager::playSound("sound/Gameplay/Utilities/skill_select.m4a");
    character->skillButton->play(0, "on_press");
    character->skillVfx->setVisible(true);
    return character->skillVfx->play(0, "skill4");
}

void CopySkill::action() {
    Character* copyTarget = targets.empty() ? nullptr : targets.front();
    const bool isFromDeadPool = copyTarget && battle().isInDeadPool(copyTarget);
    if (isFromDeadPool) panToBoard();
    // A lender from the dead pool delays the borrowing by half of kPanSeconds, so that the pan is
    // under way first. In the other cases, an empty choice included, the wait is 0.
    waitThen(isFromDeadPool ? kPanSeconds / 2 : 0, [this, copyTarget] { borrow(copyTarget); });
}

void CopySkill::borrow(Character* copyTarget) {
    const Skill* skill = copyTarget ? copyTarget->getSpecificSkill(copiedSkillNum) : nullptr;
    // An empty choice, a lender without that skill and a skill that itself copies all end in the
    // same failure. Refusing the last keeps one borrowing from leading into another.
    if (!skill || skill->getActionDetail()->getActionType() == ACTION_COPY_SKILL) return fail(battle().text91413);
    // A card that borrows a skill has no user, so the lender's bundle for its user would have nobody to appear on.
    const MoveEffects& bundles = skill->getEffects();
    if (!caller) {
        // Between the teams and the bundles come effect file, animation, sound path, loop, volume
        // and delay, in the order that Magic::action passes them.
        return skill->getActionDetail()->findTarget(ownTeam, otherTeam, "", "", "", false, 1, 0, bundles.effectBefore,
                                                    bundles.effectGo, bundles.effectLoop, bundles.effectAfterLoop);
    }
    waitThen(sendMimicOut(copyTarget), [this, copyTarget, skill] {
        waitThen(bringMimicIn(*copyTarget), [this, skill] {
            // Fetched again, because the outer bundles is a local of borrow and may be gone when
            // this step runs.
            const MoveEffects& bundles = skill->getEffects();
            skill->getActionDetail()->findTarget(caller, bundles.effectBeforeForUser, bundles.effectBefore,
                                                 bundles.effectGo, bundles.effectLoop, bundles.effectAfterLoop);
        });
    });
}

float CopySkill::sendMimicOut(Character* lender) {
    // On a lender who is off the board the mimic would wait for its return, so that one is left unattached.
    Skeleton* mimic = lender->parent() ? addBehindBody(lender, kMimic) : Skeleton::create(kMimic);
    return playMimic(mimic, *lender, "out", "sound/Gameplay/special_lend_skill.m4a");
}

float CopySkill::bringMimicIn(const Character& lender) {
    return playMimic(addBehindBody(caller, kMimic), lender, "in", "sound/Gameplay/special_borrow_skill.m4a");
}

}  // namespace qm
