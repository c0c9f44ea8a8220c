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
    explicit ActionDetail(MoveValues values) : values(std::move(values)) {}

    // Starts a skill for its caller's team.
    void findTarget(Character* caller, const MoveEffects& effects);
    // Starts a move without a caller: a magic card, or a lasting action that `other` has cast on `own`.
    void findTarget(Team* own, Team* other, const MagicEffect& magic, const MoveEffects& effects);

    const std::string& getName() const { return values.name; }
    const std::string& getDetail() const { return values.detail; }
    _actionTypes getActionType() const { return values.actionType; }
    int getMaxTurnsCount() const { return values.maxTurnsCount; }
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

    MoveValues values;
    bool isBase = true;  // False inside a lasting action.

    // Of the run under way.
    MoveEffects effects;
    Weak<Character> caller;
    Weak<Team> ownTeam;
    Weak<Team> otherTeam;  // Only for a lasting action: the team that cast it.

private:
    void start(Character* user, Team* own, Team* other, const MagicEffect& magic, const MoveEffects& bundles);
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
