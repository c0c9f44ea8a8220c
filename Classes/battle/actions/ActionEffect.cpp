#include "battle/actions/ActionEffect.h"

#include <algorithm>

#include "battle/Character.h"
#include "battle/Team.h"
#include "engine/Audio.h"
#include "engine/Particles.h"

namespace qm {
namespace {

std::vector<ActionEffect::Visual> readVisuals(EffectView entries) {
    std::vector<ActionEffect::Visual> visuals;
    for (const EffectView entry : entries.elements()) {
        std::string path = entry["path"].asString();
        if (path.empty()) continue;
        visuals.push_back(
            {std::move(path), entry["animation"].asString(), entry["zOrder"].asInt(), entry["loop"].isTrue()});
    }
    return visuals;
}

// The node takes the body's size and facing.
void attach(Node* node, Character* on, bool onTeamLayer, int zOffset, float height) {
    node->setScale(on->body->scaleX(), on->body->scaleY());
    if (onTeamLayer) {
        node->setPosition(on->position() + Vec2{0, height});
        on->getTeam()->addChild(node, on->localZ() + zOffset);
    } else {
        node->setY(height);
        on->addChild(node, on->body->localZ() + zOffset);
    }
}

}  // namespace

ActionEffect* ActionEffect::create(EffectView block) {
    const EffectView chained = block["nextAction"];
    return create(
        {readVisuals(block["effects"]), readVisuals(block["particles"]), SoundCue::readAll(block["soundEffects"])},
        chained.isObject() ? create(chained) : nullptr);
}

ActionEffect* ActionEffect::create(Contents contents, ActionEffect* next) {
    return make<ActionEffect>(std::move(contents), next);
}

ActionEffect* ActionEffect::createRedBomb() {
    return create(Contents{.particles = {{.path = "particles/hurt-redBomb.plist", .zOrder = 1}}});
}

ActionEffect::ActionEffect(Contents contents, ActionEffect* next) : contents(std::move(contents)), next(next) {}

ActionEffect::~ActionEffect() {
    stopLoopingSounds();
}

ActionEffect* ActionEffect::clone() const {
    ActionEffect* copy = create(contents, next ? next->clone() : nullptr);
    copy->ownLength = ownLength;
    return copy;
}

float ActionEffect::getActionEffectDuration() const {
    if (!ownLength) {
        float length = 0;
        for (const Visual& visual : contents.skeletons)
            length = std::max(length, Skeleton::create(visual.path)->duration(visual.animation));
        for (const Visual& visual : contents.particles)
            length = std::max(length, Particles::create(visual.path)->particleLife());
        ownLength = length;
    }
    return *ownLength + (next ? next->getActionEffectDuration() : 0);
}

float ActionEffect::addEffects(Character* on, bool playSounds, bool onTeamLayer) {
    shownOn = on;
    playsSounds = playSounds;
    float length = 0;
    for (const Visual& visual : contents.skeletons) length = std::max(length, showSkeleton(visual, on, onTeamLayer));
    for (const Visual& visual : contents.particles) length = std::max(length, showParticles(visual, on, onTeamLayer));
    ownLength = length;

    if (playsSounds) {
        for (const SoundCue& sound : contents.sounds)
            if (const int id = sound.play(); id != 0 && sound.loop) loopingSoundIds.push_back(id);
    }
    if (next) {
        nextStep = on->after(length, [chained = next, on, playSounds, onTeamLayer] {
            chained->addEffects(on, playSounds, onTeamLayer);
            if (chained->timeToLive) chained->removeEffects(*chained->timeToLive);
        });
    }
    return getActionEffectDuration();
}

float ActionEffect::showSkeleton(const Visual& visual, Character* on, bool onTeamLayer) {
    Skeleton* skeleton = Skeleton::create(visual.path);
    attach(skeleton, on, onTeamLayer, visual.zOrder, 0);
    shownSkeletons.push_back(skeleton);
    const float length = skeleton->play(0, visual.animation, visual.loop);
    if (!visual.loop) skeleton->runAction(act::sequence({act::delay(length), act::hide()}));
    return length;
}

float ActionEffect::showParticles(const Visual& visual, Character* on, bool onTeamLayer) {
    Particles* particles = Particles::create(visual.path);
    particles->setFollow(Particles::Follow::Parent);
    particles->setDuration(visual.loop ? Particles::kEndless : particles->particleLife());
    attach(particles, on, onTeamLayer, visual.zOrder, on->body->boundingBox().height / 2);
    shownParticles.push_back(particles);
    return particles->particleLife();
}

void ActionEffect::removeEffects(float delay) {
    for (Skeleton* skeleton : std::exchange(shownSkeletons, {}))
        if (skeleton) skeleton->runAction(act::sequence({act::delay(delay), act::removeSelf()}));
    for (Particles* particles : std::exchange(shownParticles, {})) {
        if (!particles) continue;
        particles->setRemovesItselfWhenDone(true);
        particles->after(delay, [particles] { particles->stop(); });
    }
    stopLoopingSounds();
    if (next) endNext(delay);
}

void ActionEffect::endNext(float delay) {
    const Ref<ActionEffect> chained = std::exchange(next, nullptr);
    const bool waitsForItsTurn = shownOn && !chained->shownOn;
    if (!waitsForItsTurn)
        chained->removeEffects(delay);
    else if (delay >= *ownLength)
        chained->timeToLive = delay - *ownLength;
    else
        shownOn->stopAction(nextStep);
}

void ActionEffect::stopLoopingSounds() {
    for (const int id : std::exchange(loopingSoundIds, {})) Audio::stopEffect(id);
}

float ActionEffect::playCopy(Character* on, bool playSounds, bool onTeamLayer) const {
    ActionEffect* copy = clone();
    const float length = copy->addEffects(on, playSounds, onTeamLayer);
    copy->removeEffects(length);
    return length;
}

}  // namespace qm
