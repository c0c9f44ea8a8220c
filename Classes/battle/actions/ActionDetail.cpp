/*
 * Runs a move from its start to the end of its turn. Either findTarget() sets the caller and
 * passes on to start(), which stores the run's teams, effects and sound and then picks targets.
 * From there the path leads through the optional magic effect to beginAction() and so to the
 * kind's own action(). Later steps are queued through waitThen(), and a run can close with
 * endAfter() or with fail(), which first costs the other side a point.
 */
#include "battle/actions/ActionDetail.h"

#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Team.h"
#include "core/Settings.h"
#include "engine/Log.h"
#include "ui/CustomAction.h"

namespace qm {

namespace {

constexpr int kActingTeamZ = 1;
constexpr int kMagicEffectZ = 5;
constexpr float kDimFadeSeconds = 0.25f;
constexpr float kQuakeAmplitude = 5;
constexpr int kFailurePenalty = 1;
constexpr float kPauseAfterFailure = 0.25f;

// The dim is made transparent before it is shown, because undimBoard() leaves it opaque and it
// would otherwise appear at full strength.
void dimBoard() {
    battle().dimSkillSprite->runAction(
        act::sequence({act::fadeTo(0, 0), act::show(), CustomFade::create(kDimFadeSeconds, 255)}));
}

// The dim is left opaque, because its other users only show and hide it.
void undimBoard() {
    // The opacity returns once the dim is hidden, where the jump cannot be seen.
    battle().dimSkillSprite->runAction(
        act::sequence({CustomFade::create(kDimFadeSeconds, 0), act::hide(), act::fadeTo(0, 255)}));
}

// A start at 0.4 and a stop at 1.1 shake for 0.7 seconds from 0.4. The events must come in order
// of time. A stop without a start counts from 0, and of several pairs the last one holds.
void shakeCameraWith(const std::vector<EventKey>& events) {
    bool quakes = false;
    float start = 0;
    float length = 0;
    for (const EventKey& event : events) {
        if (event.name == "start_cam_quake") {
            start = event.time;
            quakes = true;
        } else if (event.name == "stop_cam_quake") {
            length = event.time - start;
            quakes = true;
        }
    }
    if (quakes) battle().shakeCamera(start, length, kQuakeAmplitude);
}

}  // namespace

ActionDetail::ActionDetail(MoveValues values)
    : name(std::move(values.name)),
      detail(std::move(values.detail)),
      classType(values.classType),
      attributeType(values.attributeType),
      actionType(values.actionType),
      targetType(values.targetType),
      targetsCount(values.targetsCount),
      isRandom(values.isRandom),
      affectedValue(values.affectedValue),
      maxTurnsCount(values.maxTurnsCount) {}

// Leaves out isBase and all that belongs to a run, so a detail made from this starts fresh. A new
// catalogue value has to be added here and in the constructor.
MoveValues ActionDetail::catalogueValues() const {
    return {.name = name,
            .detail = detail,
            .classType = classType,
            .attributeType = attributeType,
            .actionType = actionType,
            .targetType = targetType,
            .targetsCount = targetsCount,
            .isRandom = isRandom,
            .affectedValue = affectedValue,
            .maxTurnsCount = maxTurnsCount};
}

void ActionDetail::findTarget(Character* user, ActionEffect* forUser, ActionEffect* before, ActionEffect* go,
                              ActionEffect* loop, ActionEffect* afterLoop) {
    caller = user;
    effectBeforeForUser = forUser;
    start(user->getTeam(), nullptr, "", "", "", false, 0, before, go, loop, afterLoop);
}

void ActionDetail::findTarget(Team* own, Team* other, const std::string& effectFile, const std::string& effectAnimation,
                              std::string soundPath, bool soundLoop, [[maybe_unused]] float volume, float soundDelay,
                              ActionEffect* before, ActionEffect* go, ActionEffect* loop, ActionEffect* afterLoop) {
    // Clears what an earlier run as a skill may have left.
    caller = nullptr;
    effectBeforeForUser = nullptr;
    start(own, other, effectFile, effectAnimation, std::move(soundPath), soundLoop, soundDelay, before, go, loop,
          afterLoop);
}

void ActionDetail::start(Team* own, Team* other, const std::string& effectFile, const std::string& effectAnimation,
                         std::string soundPath, bool soundLoop, float soundDelay, ActionEffect* before,
                         ActionEffect* go, ActionEffect* loop, ActionEffect* afterLoop) {
    this->effectFile = effectFile;
    this->effectAnimation = effectAnimation;
    this->soundPath = std::move(soundPath);
    this->soundLoop = soundLoop;
    // Read once here, so a change of the setting during the run does not alter its sound.
    soundVolume = Settings::getFlag("mutesfx") ? 0 : 1;
    this->soundDelay = soundDelay;
    effectBefore = before;
    effectGo = go;
    effectLoop = loop;
    effectAfterLoop = afterLoop;
    ownTeam = own;
    otherTeam = other;
    debugLog("move of type %d: %s", actionType, name.c_str());
    // Comes last, because it may lead straight to action(), which needs the fields above.
    pickTargets();
}

void ActionDetail::chkIfNeedToPlayMagicEffect() {
    // Both names are needed for an effect. A skill passes neither and goes straight on.
    if (effectFile.empty() || effectAnimation.empty()) return beginAction();

    dimBoard();
    waitThen(playMagicEffect(), [this] {
        undimBoard();
        beginAction();
    });
}

float ActionDetail::playMagicEffect() {
    Skeleton* effect = Skeleton::create("effect_magic/" + effectFile);
    effect->setPosition(battle().winSize.centre());
    effect->setScaleX(mirrorFor(ownTeam->getType()));
    battle().boardLayer->addChild(effect, kMagicEffectZ);

    // The animation's length decides when the effect is removed and, through the return value,
    // when the action begins.
    const float length = effect->play(0, effectAnimation);
    shakeCameraWith(effect->eventKeys(effectAnimation));
    effect->runAction(act::sequence({act::delay(length), act::removeSelf()}));
    SoundCue{soundPath, soundLoop, soundVolume, soundDelay}.play();
    return length;
}

void ActionDetail::beginAction() {
    ownTeam->setLocalZ(kActingTeamZ);
    action();
}

float ActionDetail::playTargetCallerBeforeAttackEffect() {
    return effectBeforeForUser ? effectBeforeForUser->playCopy(caller, true) : 0;
}

Skeleton* ActionDetail::addBehindBody(Character* character, const char* skeletonPath) {
    const Skeleton& body = *character->body;
    Skeleton* effect = character->add(Skeleton::create(skeletonPath), body.localZ() - 1);
    effect->setScale(body.scaleX(), body.scaleY());
    return effect;
}

void ActionDetail::waitThen(float seconds, Step step) {
    // Steps may capture a bare this, so the held reference keeps the detail alive until the step
    // has run.
    battle().after(seconds, [held = Ref<ActionDetail>(this), step = std::move(step)] { step(); });
}

void ActionDetail::endAfter(float seconds) {
    waitThen(seconds, [] { battle().chkIfWinOrLose(); });
}

void ActionDetail::fail(const std::string& reason, Step afterwards) {
    waitThen(battle().showSkillFailure(reason), [this, afterwards = std::move(afterwards)] {
        const float seconds = afterFail();
        if (afterwards) return waitThen(seconds, afterwards);
        endAfter(seconds);
    });
}

// Even a failed move scratches the other side.
float ActionDetail::afterFail() {
    if (!ownTeam) return kPauseAfterFailure;

    battle().playedDamageSounds.clear();
    // This is a variable because setTotalHP() writes back through the pointer. The loss of 1 meets
    // a safety net first, which can take it in whole.
    int change = -kFailurePenalty;
    return opposingTeam()->setTotalHP(&change, false, ATTRIBUTE_NONE, nullptr, ActionEffect::createRedBomb()) +
           kPauseAfterFailure;
}

}  // namespace qm
