/*
 * Builds a skill from its table entry and its owner's level. To act, it brings the owner to the
 * front of its current team, waits as long as that takes, and hands the owner and the bundles to
 * the action detail.
 */
#include "battle/actions/Skill.h"

#include "battle/Character.h"
#include "battle/Team.h"
#include "battle/actions/ActionDetail.h"

namespace qm {
namespace {

// The name of a hero's skill n has the text id heroID + n times this.
constexpr int kNameIdStep = 10000;

}  // namespace

Skill* Skill::create(int skillNum, Character* owner, const Weak<Team>* ownerTeamSlot, JsonView skillData,
                     EffectView effectDef, bool noUI) {
    MoveEffects bundles;
    if (!noUI) {
        bundles = MoveEffects::read(effectDef);
        bundles.effectBeforeForUser = ActionEffect::create(effectDef["effectBeforeForUser"]);
    }
    // Skill 3 of a hero with id 12 is named by text 30012.
    const int nameId = owner->getHeroID() + kNameIdStep * skillNum;
    // Entries marked isValue gain one point for each level above the first, so level 5 adds 4; the
    // others stay as they are.
    const int levelBonus = skillData["isValue"].asBool() ? owner->getLv() - 1 : 0;

    Skill* skill = make<Skill>(skillData["cost"].asInt(), skillNum, owner, ownerTeamSlot, skillData["id"].asInt());
    skill->init(MoveValues::read(skillData, nameId, levelBonus), bundles);
    // GameAction::init does not keep the user's bundle, so it is stored here and put back by
    // getEffects.
    skill->effectBeforeForUser = bundles.effectBeforeForUser;
    return skill;
}

MoveEffects Skill::getEffects() const {
    MoveEffects bundles = GameAction::getEffects();
    bundles.effectBeforeForUser = effectBeforeForUser;
    return bundles;
}

Skill::Skill(int cost, int skillNum, Character* owner, const Weak<Team>* ownerTeamSlot, int id)
    : id(id), cost(cost), skillNum(skillNum), owner(owner), ownerTeamSlot(ownerTeamSlot) {}

void Skill::action() {
    Team* team = *ownerTeamSlot;
    const float wait = team->putTeammateToTheFront(owner);
    owner->after(wait, [this] {
        actionDetail->findTarget(owner, effectBeforeForUser, effectBefore, effectGo, effectLoop, effectAfterLoop);
    });
}

}  // namespace qm
