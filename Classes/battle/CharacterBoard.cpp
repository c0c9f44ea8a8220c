// A character's life on the board: its place, its entrance, its reactions and sounds, and its death.
#include <algorithm>
#include <array>
#include <cmath>

#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Team.h"
#include "battle/actions/TurnBaseAction.h"
#include "ui/Sounds.h"

namespace qm {
namespace {

// One standing place: its draw order, and its offset from kFormationOrigin before the side's
// mirroring.
struct Place {
    int z;
    Vec2 offset;
};
// Listed by place index, not by height. The z order follows the height instead: the lower a place
// stands, the higher its z, so a nearer fighter covers the one behind it. Place 4 at -1040 has z
// 4, place 3 at 0 has z 0.
constexpr std::array<Place, kBoardPlaces> kFormation{
    {{2, {0, -520}}, {1, {-80, -260}}, {3, {-100, -780}}, {0, {-160, 0}}, {4, {-200, -1040}}}};
constexpr Vec2 kFormationOrigin{-260, -740};  // From the middle of the window's top edge.
constexpr float kNoPlaceY = -1180;            // One too many appears between the sides.

constexpr float kShiverDelay = 0.5f;
constexpr float kBloodBurstDelay = 0.1f;

bool isPlace(int index) {
    return index >= 0 && index < kBoardPlaces;
}

ActionEffect* createKilledEffect() {
    return ActionEffect::create({"char/vfx-killed"}, {"animation"}, {-1}, {false}, {}, {}, {},
                                {"sound/Gameplay/character_jump_up.m4a", "sound/Gameplay/special_jumb_n_kill.m4a"},
                                {false, false}, {1, 1}, {0.03f, 0.03f}, nullptr);
}

ActionEffect* createBloodBurst() {
    return ActionEffect::create({}, {}, {}, {}, {"particles/die-bloodBurst.plist"}, {1}, {false},
                                {"sound/Gameplay/damage_status_death_blood.m4a"}, {false}, {1}, {0}, nullptr);
}

// Falls silent at the first sound that a teammate has made already.
void playUnlessHeard(const std::vector<SoundCue>& sounds, std::vector<std::string>& heard) {
    // The return ends the whole list, not just one sound: if the first of two paths was heard
    // already, the second stays silent too, even if nobody has played it.
    for (const SoundCue& sound : sounds) {
        if (std::ranges::count(heard, sound.path) > 0) return;
        sound.play();
        heard.push_back(sound.path);
    }
}

}  // namespace

Vec2 Character::positionOfPlace(_teamTypes side, int index) {
    const Gameplay& scene = battle();
    // An index outside the formation gets the bare origin. Place 1 gives {-340, -1000}: 340 from
    // the middle of the visible area, on the side that the mirroring picks, and 1000 below the
    // window's top. Only x is mirrored, so both sides share their heights.
    const Vec2 offset = kFormationOrigin + (isPlace(index) ? kFormation[index].offset : Vec2{});
    return {scene.visibleOrigin.x + scene.visibleSize.width / 2 + offset.x * mirrorFor(side),
            scene.winSize.height + offset.y};
}

bool Character::moveToPlace(int index, bool animated, float delay) {
    // Without a real place the character keeps the z it had.
    if (isPlace(index)) setLocalZ(kFormation[index].z);
    const Vec2 target = positionOfPlace(team->getType(), index);
    // Compared before anything moves, so the result tells whether it stood elsewhere, both for an
    // animated move and for a jump.
    const bool moves = position() != target;
    // An earlier move still under way would go on writing the position and pull the character off
    // its new target.
    stopMoving();
    if (animated)
        moveAction = runAction(act::sequence({act::delay(delay), act::moveTo(kMoveTime, target)}));
    else
        setPosition(target);
    return moves;
}

void Character::stopMoving() {
    stopAction(std::exchange(moveAction, nullptr));
}

// The team must have listed the character already, because the place is looked up there. The
// entrance itself waits for enterBoard(), so the flag and the effect are kept in members until
// then. The result includes the wait: a delay of 0.5 and an animation of 1.2 give 1.7.
float Character::callToAppear(bool revives, float delay, ActionEffect* effect) {
    isRevive = revives;
    appearEffect = effect;
    const int index = team->placeOf(this);
    moveToPlace(index, false, 0);
    // Overrides the bare origin that moveToPlace() has just set for an index past the formation.
    if (index >= kBoardPlaces) setPosition(battle().winSize.width / 2, battle().winSize.height + kNoPlaceY);
    team->after(delay, whileAlive(this, [this] { enterBoard(); }));
    return body->duration(isRevive ? "revive" : "appear") + delay;
}

void Character::enterBoard() {
    // It has to leave its old parent before the team can add it as a child.
    removeFromParent(false);
    team->addChild(this);
    body->onComplete(nullptr);
    if (isRevive) {
        if (appearEffect) appearEffect->playCopy(this, true);
        playUnlessMuted("sound/Gameplay/special_character_revive.m4a");
        SoundCue{.path = "sound/Gameplay/special_character_shiver.m4a", .delay = kShiverDelay}.play();
        // A revived body may still carry the bones and slots of its death animation, which the
        // next animation resets only where it has keys.
        body->setToSetupPose();
    } else {
        playUnlessMuted("sound/Gameplay/character_drop_down.m4a");
    }
    // Loops of the team's lasting actions join once the entrance has played through, so a late
    // arrival also shows those that began before it came.
    after(playThenIdle(isRevive ? "revive" : "appear"), [this] {
        for (TurnBaseAction* lasting : team->getTurnBaseActions()) attachLoopEffect(lasting, true);
    });
}

void Character::attachLoopEffect(TurnBaseAction* lasting, bool withSounds) {
    const ActionEffect* loop = lasting->getEffects().effectLoop;
    if (!loop) return;
    // The action's own bundle stays a template: each character shows a separate clone. The clone
    // is listed twice, so that it can be reached from the character as well as from the action.
    ActionEffect* copy = loop->clone();
    copy->addEffects(this, withSounds, false);
    attachedEffects.push_back(copy);
    lasting->loopEffects.push_back(copy);
}

float Character::callToHide(bool animated, float delay) {
    stopMoving();
    return team->regroup(animated, delay);
}

void Character::changeTeam(Team* newTeam) {
    team = newTeam;
    // The old sign is dropped before the new one is applied, so repeated changes of team do not
    // add up: -0.8 with a mirror of 1 becomes 0.8.
    body->setScaleX(std::abs(body->scaleX()) * mirror());
}

// Idle is queued behind the animation on the same track, and only the first animation's length is
// returned.
float Character::playThenIdle(std::string_view animation) {
    const float length = body->play(0, animation);
    body->queue(0, "idle", true);
    return length;
}

float Character::playHurt(ActionEffect* after, bool withSounds) {
    // Stored before the animation starts, since its "hurt" event is what shows the bundle. A
    // second hit before that event replaces the bundle still waiting.
    hurtEffect = after;
    hurtEffectWithSounds = withSounds;
    playDamageSounds();
    return playThenIdle("hurt");
}

float Character::playRecover(ActionEffect* after, bool withSounds) {
    recoverEffect = after;
    recoverEffectWithSounds = withSounds;
    return playThenIdle("recover");
}

void Character::playBlock() {
    playUnlessMuted("sound/Gameplay/character_block.m4a");
    Skeleton* shield = add(Skeleton::create("ui_gameplay/vfx-block"));
    shield->runAction(act::sequence({act::delay(shield->play(0, "animation")), act::removeSelf()}));
}

float Character::playDieAnimation(bool killed, bool withSounds, ActionEffect* before, ActionEffect* after) {
    // The fallback keeps this member filled, which the duration in the return statement relies on.
    dieAfterEffect = after ? after : createBloodBurst();
    dieEffectWithSounds = withSounds;
    const float opening = (before ? before : createKilledEffect())->playCopy(this, withSounds, true);
    const float fall = body->play(0, killed ? "killed" : "die");
    playDieSounds();
    // The burst starts kBloodBurstDelay after an event within the fall, so counting from the end
    // of the longer animation covers it. An opening of 1.2, a fall of 0.9 and a burst of 0.8 give
    // 1.2 + 0.1 + 0.8 = 2.1.
    return std::max(opening, fall) + kBloodBurstDelay + dieAfterEffect->getActionEffectDuration();
}

void Character::onBodyEvent(const std::string& event) {
    if (event == "hurt")
        showPending(hurtEffect, hurtEffectWithSounds, false);
    else if (event == "recover")
        showPending(recoverEffect, recoverEffectWithSounds, false);
    else if (event == "die-bloodBurst")
        after(kBloodBurstDelay, [this] { showPending(dieAfterEffect, dieEffectWithSounds, true); });
}

void Character::showPending(Ref<ActionEffect>& effect, bool withSounds, bool onTeamLayer) {
    // The member is emptied before the bundle plays, so a repeated event shows nothing more. The
    // local reference keeps the bundle alive meanwhile.
    if (const Ref<ActionEffect> bundle = std::exchange(effect, nullptr))
        bundle->playCopy(this, withSounds, onTeamLayer);
}

void Character::playAttackSounds() {
    for (const SoundCue& sound : attackSoundList().cues()) sound.play();
}

void Character::playDamageSounds() {
    // The list of heard paths belongs to the battle, so characters hurt together do not stack the
    // same sound. Attack sounds have no such list and play each time.
    playUnlessHeard(damageSoundList().cues(), battle().playedDamageSounds);
}

void Character::playDieSounds() {
    playUnlessHeard(dieSoundList().cues(), battle().playedDieSounds);
}

}  // namespace qm
