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
    struct Visual {
        std::string path;
        std::string animation;  // Skeletons only.
        int zOrder = 0;         // Relative to the character.
        bool loop = false;
    };
    struct Contents {
        std::vector<Visual> skeletons;
        std::vector<Visual> particles;
        std::vector<SoundCue> sounds;
    };

    // Never null: a missing block gives an empty bundle.
    static ActionEffect* create(EffectView block);
    static ActionEffect* create(Contents contents, ActionEffect* next = nullptr);
    // The burst that goes with the damage of a danger round or a failed move.
    static ActionEffect* createRedBomb();
    ActionEffect(Contents contents, ActionEffect* next);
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
    float showSkeleton(const Visual& visual, Character* on, bool onTeamLayer);
    float showParticles(const Visual& visual, Character* on, bool onTeamLayer);
    void endNext(float delay);
    void stopLoopingSounds();

    Contents contents;
    Ref<ActionEffect> next;
    mutable std::optional<float> ownLength;  // Without the chained bundle.

    Weak<Character> shownOn;
    bool playsSounds = false;  // Whether it was shown with its sounds.
    std::vector<Weak<Skeleton>> shownSkeletons;
    std::vector<Weak<Particles>> shownParticles;
    std::vector<int> loopingSoundIds;
    Weak<Action> nextStep;            // The wait before `next` is shown.
    std::optional<float> timeToLive;  // Set on a chained bundle that was ended before its turn.
};

}  // namespace qm
