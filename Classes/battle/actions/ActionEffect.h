// The look and sound of one phase of a move: skeletons, particles, sounds, and perhaps a bundle that follows them.
// Moves keep their bundles unshown; what appears on a character is always a clone.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/actions/SoundEffectWithDelayHolder.h"
#include "engine/Action.h"

namespace qm {

class Character;
class Particles;
class Skeleton;

class ActionEffect : public Object {
public:
    using Strings = std::vector<std::string>;
    using Integers = std::vector<int>;
    using Flags = std::vector<bool>;
    using Floats = std::vector<float>;

    // Never null: a missing block gives an empty bundle.
    static ActionEffect* create(EffectView block);
    // The lists are parallel: entry i of each skeleton list belongs together, and so do those of the particles and
    // those of the sounds. A missing entry reads as "", 0 or false, and a missing volume as 1.
    static ActionEffect* create(const Strings& skeletonPaths, const Strings& skeletonAnimations,
                                const Integers& skeletonZOrders, const Flags& skeletonLoops,
                                const Strings& particlePaths, const Integers& particleZOrders,
                                const Flags& particleLoops, const Strings& soundPaths, const Flags& soundLoops,
                                const Floats& soundVolumes, const Floats& soundDelays, ActionEffect* next);
    // The burst that goes with the damage of a danger round or a failed move.
    static ActionEffect* createRedBomb();
    ~ActionEffect() override;

    ActionEffect* clone() const;
    float getActionEffectDuration() const;

    // Shows this bundle as the character's child, or at its place on its team's node. Returns the seconds it takes.
    float addEffects(Character* on, bool playSounds, bool onTeamLayer);
    // Takes it away after the delay. A chained bundle that is due by then is still shown first.
    void removeEffects(float delay);
    // Shows a clone that takes itself away, and returns the seconds it takes.
    float playCopy(Character* on, bool playSounds, bool onTeamLayer = false) const;

private:
    // Appends the entries of the lists to its own.
    bool init(const Strings& skeletonPaths, const Strings& skeletonAnimations, const Integers& skeletonZOrders,
              const Flags& skeletonLoops, const Strings& particlePaths, const Integers& particleZOrders,
              const Flags& particleLoops, const Strings& soundPaths, const Flags& soundLoops,
              const Floats& soundVolumes, const Floats& soundDelays, ActionEffect* next);
    float showSkeleton(size_t index, Character* on);
    float showParticles(size_t index, Character* on);
    SoundCue soundCue(size_t index) const;
    void endNext(float delay);
    void stopLoopingSounds();

    Weak<Character> shownOn;
    bool playsSounds = false;  // Whether it was shown with its sounds.
    bool onTeamLayer = false;  // Whether its nodes went to the character's team node.

    Strings skeletonPaths;
    Strings skeletonAnimations;
    Integers skeletonZOrders;  // Relative to the character.
    Flags skeletonLoops;
    Strings particlePaths;
    Integers particleZOrders;
    Flags particleLoops;
    std::vector<Weak<Skeleton>> shownSkeletons;
    std::vector<Weak<Particles>> shownParticles;
    Strings soundPaths;
    Flags soundLoops;
    Floats soundVolumes;  // Kept from the definition; only "mutesfx" decides the gain.
    Floats soundDelays;
    std::vector<int> loopingSoundIds;
    Ref<ActionEffect> next;

    mutable std::optional<float> ownLength;  // Without the chained bundle.
    Weak<Action> nextStep;                   // The wait before `next` is shown.
    std::optional<float> timeToLive;         // Set on a chained bundle that was ended before its turn.
};

}  // namespace qm
