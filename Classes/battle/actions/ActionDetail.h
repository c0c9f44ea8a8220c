// What a move does: it finds its targets, stages its effects, applies itself and hands the turn back.
// Every kind runs pickTargets(), the magic effect if there is one, and action(), and then calls
// Gameplay::chkIfWinOrLose once, on a later frame, or passes the turn to something that will.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/actions/Move.h"
#include "engine/Node.h"

namespace qm {

class Character;
class Skeleton;
class Team;

class ActionDetail : public Node {
public:
    explicit ActionDetail(MoveValues values);

    // Starts a skill for its caller's team; `forUser` is shown on the caller before it attacks.
    void findTarget(Character* caller, ActionEffect* forUser, ActionEffect* before, ActionEffect* go,
                    ActionEffect* loop, ActionEffect* afterLoop);
    // Starts a move without a caller: a magic card, with its full-screen effect and its sound, or a lasting action
    // that `other` has cast on `own`. "mutesfx" decides the sound's volume, not `volume`.
    void findTarget(Team* own, Team* other, const std::string& effectFile, const std::string& effectAnimation,
                    std::string soundPath, bool soundLoop, float volume, float soundDelay, ActionEffect* before,
                    ActionEffect* go, ActionEffect* loop, ActionEffect* afterLoop);

    const std::string& getName() const { return name; }
    const std::string& getDetail() const { return detail; }
    _actionTypes getActionType() const { return actionType; }
    int getMaxTurnsCount() const { return maxTurnsCount; }
    void setIsBaseToFalse() { isBase = false; }

protected:
    using Characters = std::vector<Character*>;
    using Step = std::function<void()>;

    static constexpr int kAllTargets = -1;

    // Ends in chkIfNeedToPlayMagicEffect(), at once or after the player's choice.
    virtual void pickTargets() { chkIfNeedToPlayMagicEffect(); }
    virtual void action() = 0;
    // A kind's own condition on candidates, beside the catalogue's filters.
    virtual bool qualifies(const Character&) const { return true; }

    // Targets.
    std::vector<Team*> findTargetTeams(Team* own) const;
    Characters findAvaliableTargets(bool excludeFront, const Character* excluded = nullptr) const;
    Characters findRandomTargets(bool excludeFront, int count, const Character* excluded = nullptr) const;
    Team* opposingTeam() const;
    // For moves that use other characters' skills: the amount, or else the die.
    int skillNumberToUse() const;

    // Staging.
    void chkIfNeedToPlayMagicEffect();
    float playTargetCallerBeforeAttackEffect();
    static Skeleton* addBehindBody(Character* character, const char* skeletonPath);

    // Waits run on the battle scene, because this detail may belong to a character that is off the board.
    void waitThen(float seconds, Step step);
    void endAfter(float seconds);

    // The failure banner, then the penalty, then `afterwards`, which by default ends the move.
    void fail(const std::string& reason, Step afterwards = {});
    float afterFail();

    // The catalogue's values, as the move was made.
    MoveValues catalogueValues() const;

    std::string name;
    std::string detail;  // The description, with the amount filled in.
    _classTypes classType;
    _attributeTypes attributeType;
    _actionTypes actionType;
    _targetTypes targetType;
    int targetsCount;  // -1: all that qualify.
    bool isRandom;
    int affectedValue;
    int maxTurnsCount;   // 0 or less: the move applies once.
    bool isBase = true;  // False inside a lasting action.

    // Of the run under way. The bundles are the owner's, lent for the run.
    Ref<ActionEffect> effectBeforeForUser;  // On the caller before it attacks; skills only.
    Ref<ActionEffect> effectBefore;
    Ref<ActionEffect> effectGo;         // On each character that the move lands on.
    Ref<ActionEffect> effectLoop;       // Stays while a lasting action sits on the team.
    Ref<ActionEffect> effectAfterLoop;  // After it has landed.
    Weak<Character> caller;
    Weak<Team> ownTeam;
    Weak<Team> otherTeam;  // Only for a lasting action: the team that cast it.

private:
    // What both entries share, once they have set or cleared the caller.
    void start(Team* own, Team* other, const std::string& effectFile, const std::string& effectAnimation,
               std::string soundPath, bool soundLoop, float soundDelay, ActionEffect* before, ActionEffect* go,
               ActionEffect* loop, ActionEffect* afterLoop);
    float playMagicEffect();
    void beginAction();
    Team* pickRandomTeam(const Team* own) const;
    Characters charactersInReach() const;

    // The full-screen effect of a magic card, empty for other moves.
    std::string effectFile;
    std::string effectAnimation;
    std::string soundPath;
    bool soundLoop = false;
    float soundVolume = 1;  // 0 while "mutesfx" was set when the move started.
    float soundDelay = 0;
};

// The kind that the action type names. Never null: a move of an unknown type fails with its banner when it is used.
// Until it is started a detail only carries its values, and needs no battle.
ActionDetail* createActionDetail(MoveValues values);

}  // namespace qm
