/*
 * Puts skeletons, particles and sounds on a character, times them and takes them away again. Data
 * passes through create() into parallel lists that init() fills. playCopy() makes a clone, shows
 * it with addEffects() and at once books its end with removeEffects(). addEffects() notes the
 * nodes and looping sounds it starts, and removeEffects() empties those notes. A chained bundle is
 * shown by a timed step on the character, so it may still be waiting when the end is booked;
 * endNext() settles that case.
 */
#include "battle/actions/ActionEffect.h"

#include <algorithm>

#include "battle/Character.h"
#include "battle/Team.h"
#include "engine/Audio.h"
#include "engine/Particles.h"

namespace qm {
namespace {

// Entry i of one of the parallel lists, or `otherwise` where a list is short.
template <class List>
typename List::value_type entry(const List& list, size_t index, typename List::value_type otherwise = {}) {
    return index < list.size() ? list[index] : otherwise;
}

template <class List>
void append(List& to, const List& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// The node takes the body's size and facing.
void attach(Node* node, Character* on, bool onTeamLayer, int zOffset, float height) {
    node->setScale(on->body->scaleX(), on->body->scaleY());
    // On the team node, place and z order are taken from the character once, so the node stays put
    // if the character moves. As a child of the character it moves along, and its z order counts
    // from the body's.
    if (onTeamLayer) {
        node->setPosition(on->position() + Vec2{0, height});
        on->getTeam()->addChild(node, on->localZ() + zOffset);
    } else {
        node->setY(height);
        on->addChild(node, on->body->localZ() + zOffset);
    }
}

}  // namespace

// An element without its path adds nothing.
ActionEffect* ActionEffect::create(EffectView block) {
    Strings skeletonPaths, skeletonAnimations, particlePaths, soundPaths;
    Integers skeletonZOrders, particleZOrders;
    Flags skeletonLoops, particleLoops, soundLoops;
    Floats soundVolumes, soundDelays;
    // An element fills all four lists or none, which keeps the indexes aligned: of three effects
    // whose second has no path, the third lands at index 1 in each list.
    for (const EffectView element : block["effects"].elements()) {
        if (element["path"].asString().empty()) continue;
        skeletonPaths.push_back(element["path"].asString());
        skeletonAnimations.push_back(element["animation"].asString());
        skeletonZOrders.push_back(element["zOrder"].asInt());
        skeletonLoops.push_back(element["loop"].isTrue());
    }
    for (const EffectView element : block["particles"].elements()) {
        if (element["path"].asString().empty()) continue;
        particlePaths.push_back(element["path"].asString());
        particleZOrders.push_back(element["zOrder"].asInt());
        particleLoops.push_back(element["loop"].isTrue());
    }
    for (const SoundCue& sound : SoundCue::readAll(block["soundEffects"])) {
        soundPaths.push_back(sound.path);
        soundLoops.push_back(sound.loop);
        soundVolumes.push_back(sound.volume);
        soundDelays.push_back(sound.delay);
    }
    const EffectView chained = block["nextAction"];
    return create(skeletonPaths, skeletonAnimations, skeletonZOrders, skeletonLoops, particlePaths, particleZOrders,
                  particleLoops, soundPaths, soundLoops, soundVolumes, soundDelays,
                  chained.isObject() ? create(chained) : nullptr);
}

ActionEffect* ActionEffect::create(const Strings& skeletonPaths, const Strings& skeletonAnimations,
                                   const Integers& skeletonZOrders, const Flags& skeletonLoops,
                                   const Strings& particlePaths, const Integers& particleZOrders,
                                   const Flags& particleLoops, const Strings& soundPaths, const Flags& soundLoops,
                                   const Floats& soundVolumes, const Floats& soundDelays, ActionEffect* next) {
    ActionEffect* effect = make<ActionEffect>();
    effect->init(skeletonPaths, skeletonAnimations, skeletonZOrders, skeletonLoops, particlePaths, particleZOrders,
                 particleLoops, soundPaths, soundLoops, soundVolumes, soundDelays, next);
    return effect;
}

bool ActionEffect::init(const Strings& skeletonPaths, const Strings& skeletonAnimations,
                        const Integers& skeletonZOrders, const Flags& skeletonLoops, const Strings& particlePaths,
                        const Integers& particleZOrders, const Flags& particleLoops, const Strings& soundPaths,
                        const Flags& soundLoops, const Floats& soundVolumes, const Floats& soundDelays,
                        ActionEffect* next) {
    append(this->skeletonPaths, skeletonPaths);
    append(this->skeletonAnimations, skeletonAnimations);
    append(this->skeletonZOrders, skeletonZOrders);
    append(this->skeletonLoops, skeletonLoops);
    append(this->particlePaths, particlePaths);
    append(this->particleZOrders, particleZOrders);
    append(this->particleLoops, particleLoops);
    append(this->soundPaths, soundPaths);
    append(this->soundLoops, soundLoops);
    append(this->soundVolumes, soundVolumes);
    append(this->soundDelays, soundDelays);
    this->next = next;
    return true;
}

ActionEffect* ActionEffect::createRedBomb() {
    return create({}, {}, {}, {}, {"particles/hurt-redBomb.plist"}, {1}, {false}, {}, {}, {}, {}, nullptr);
}

ActionEffect::~ActionEffect() {
    stopLoopingSounds();
}

// The chain is cloned too, so showing a copy leaves no mark on the bundles it came from. Shown
// nodes and sounds are not carried over, but a length already measured is, which spares building
// nodes again just to measure them.
ActionEffect* ActionEffect::clone() const {
    ActionEffect* copy =
        create(skeletonPaths, skeletonAnimations, skeletonZOrders, skeletonLoops, particlePaths, particleZOrders,
               particleLoops, soundPaths, soundLoops, soundVolumes, soundDelays, next ? next->clone() : nullptr);
    copy->ownLength = ownLength;
    return copy;
}

// Measured on throwaway nodes the first time and then kept. The longest animation or particle life
// counts and sounds do not: 1.2 s of animation with particles of 0.8 s gives 1.2 s. The chain is
// added on each call, because endNext() can drop it later.
float ActionEffect::getActionEffectDuration() const {
    if (!ownLength) {
        float length = 0;
        for (size_t i = 0; i < skeletonPaths.size(); ++i)
            length = std::max(length, Skeleton::create(skeletonPaths[i])->duration(entry(skeletonAnimations, i)));
        for (const std::string& path : particlePaths)
            length = std::max(length, Particles::create(path)->particleLife());
        ownLength = length;
    }
    return *ownLength + (next ? next->getActionEffectDuration() : 0);
}

float ActionEffect::addEffects(Character* on, bool playSounds, bool onTeamLayer) {
    // Set before anything is shown: showSkeleton() and showParticles() read onTeamLayer, and
    // endNext() relies on shownOn.
    shownOn = on;
    playsSounds = playSounds;
    this->onTeamLayer = onTeamLayer;
    float length = 0;
    for (size_t i = 0; i < skeletonPaths.size(); ++i) length = std::max(length, showSkeleton(i, on));
    for (size_t i = 0; i < particlePaths.size(); ++i) length = std::max(length, showParticles(i, on));
    ownLength = length;

    if (playsSounds) {
        for (size_t i = 0; i < soundPaths.size(); ++i) {
            const SoundCue sound = soundCue(i);
            // Only a loop needs its id kept, to be stopped later. An id of 0 is not noted.
            if (const int id = sound.play(); id != 0 && sound.loop) loopingSoundIds.push_back(id);
        }
    }
    if (next) {
        // The step holds its own reference to the chained bundle, because endNext() clears next
        // while the step may still be pending.
        nextStep = on->after(length, [chained = next, on, playSounds, onTeamLayer] {
            chained->addEffects(on, playSounds, onTeamLayer);
            if (chained->timeToLive) chained->removeEffects(*chained->timeToLive);
        });
    }
    return getActionEffectDuration();
}

float ActionEffect::showSkeleton(size_t index, Character* on) {
    const bool loop = entry(skeletonLoops, index);
    Skeleton* skeleton = Skeleton::create(skeletonPaths[index]);
    attach(skeleton, on, onTeamLayer, entry(skeletonZOrders, index), 0);
    shownSkeletons.push_back(skeleton);
    const float length = skeleton->play(0, entry(skeletonAnimations, index), loop);
    // Only hidden here; the node stays until removeEffects() takes it away.
    if (!loop) skeleton->runAction(act::sequence({act::delay(length), act::hide()}));
    return length;
}

float ActionEffect::showParticles(size_t index, Character* on) {
    Particles* particles = Particles::create(particlePaths[index]);
    particles->setFollow(Particles::Follow::Parent);
    // A loop emits until it is stopped, yet adds just one particle life to the length.
    particles->setDuration(entry(particleLoops, index) ? Particles::kEndless : particles->particleLife());
    attach(particles, on, onTeamLayer, entry(particleZOrders, index), on->body->boundingBox().height / 2);
    shownParticles.push_back(particles);
    return particles->particleLife();
}

// The lists are emptied as they are read, so a second call finds no nodes to end twice. Skeletons
// are removed after the delay, while particles are stopped then and leave once they are done.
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

// Say this bundle takes 2 s and the chained one 1.5 s. playCopy() asks for the end after 3.5 s, so
// the chained one, still waiting, gets 1.5 s to live from its start. With a delay of 1 s its turn
// would not come, and the waiting step is stopped. One that is already shown is simply removed
// with the same delay.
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

SoundCue ActionEffect::soundCue(size_t index) const {
    return {soundPaths[index], entry(soundLoops, index), entry(soundVolumes, index, 1.0f), entry(soundDelays, index)};
}

// Emptying the list keeps the destructor from stopping ids that removeEffects() has already
// stopped.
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
