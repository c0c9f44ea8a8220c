// Whom a move reaches: whole teams, or the characters that pass its filters.
#include <algorithm>

#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Team.h"
#include "battle/actions/ActionDetail.h"
#include "engine/Random.h"

namespace qm {

namespace {

// Copies the pointers in the order of the lists, so that filtering the result leaves the teams'
// own lists alone.
template <class... Lists>
std::vector<Character*> joined(const Lists&... lists) {
    std::vector<Character*> all;
    (all.insert(all.end(), lists.begin(), lists.end()), ...);
    return all;
}

bool standsInFront(const Character* character) {
    // Asks the character's own team, so the first place of either side counts as the front.
    return character->getTeam()->placeOf(character) == 0;
}

}  // namespace

Team* ActionDetail::opposingTeam() const {
    return battle().getOpponentOf(ownTeam);
}

// An amount of 0 lets the die decide: a roll of 4 gives 4, and a die already cleared to 0 gives 1.
int ActionDetail::skillNumberToUse() const {
    // The die is cleared before the card that a 1 has earned is drawn.
    return affectedValue != 0 ? affectedValue : std::max(battle().getRollingResult(), 1);
}

// A type that is not listed falls back to own, so the result holds one or two teams and is not
// empty.
std::vector<Team*> ActionDetail::findTargetTeams(Team* own) const {
    Team* other = battle().getOpponentOf(own);
    switch (targetType) {
        case TARGET_OPPONENT_APPEARED: return {other};
        case TARGET_BOTH_APPEARED:
        case TARGET_BOTH_APPEARED_AND_DEAD: return {own, other};
        case TARGET_RANDOM_TEAM: return {pickRandomTeam(own)};
        default: return {own};
    }
}

Team* ActionDetail::pickRandomTeam(const Team* own) const {
    // The second tutorial's gambles must go the player's way.
    const bool isScripted = actionType == ACTION_CUT_HP && battle().isTutorialRound(2, own->isPlayer() ? 2 : 1);
    // A 1 means the enemy team whichever side is acting, and own serves only to find the
    // tutorial's round.
    const bool hitsOpponent = Random::below(2) == 1 || isScripted;
    return hitsOpponent ? battle().getEnemyTeam() : battle().getPlayerTeam();
}

// A type without a list here, such as TARGET_RANDOM_TEAM, reaches no one. The dead are read from
// the battle and not from a team, so they are not split by side.
ActionDetail::Characters ActionDetail::charactersInReach() const {
    const auto& ownBoard = ownTeam->getAppearedTeammates();
    const auto& otherBoard = opposingTeam()->getAppearedTeammates();
    const auto& ownDeck = ownTeam->getNotAppearedTeammates();
    const auto& otherDeck = opposingTeam()->getNotAppearedTeammates();
    const auto& dead = battle().getDeadTeammate();
    switch (targetType) {
        case TARGET_OWN_APPEARED: return joined(ownBoard);
        case TARGET_OPPONENT_APPEARED: return joined(otherBoard);
        case TARGET_DEAD_POOL: return joined(dead);
        case TARGET_BOTH_APPEARED: return joined(ownBoard, otherBoard);
        case TARGET_BOTH_APPEARED_AND_DEAD: return joined(ownBoard, otherBoard, dead);
        case TARGET_OWN_NOT_APPEARED: return joined(ownDeck);
        case TARGET_OPPONENT_NOT_APPEARED: return joined(otherDeck);
        case TARGET_BOTH_NOT_APPEARED: return joined(ownDeck, otherDeck);
        default: return {};
    }
}

ActionDetail::Characters ActionDetail::findAvaliableTargets(bool excludeFront, const Character* excluded) const {
    Characters found = charactersInReach();
    // One failed test is enough to drop a candidate. CLASS_NONE and ATTRIBUTE_NONE switch their
    // tests off, and a null exclusion leaves out no one. The result may be empty, which the caller
    // has to handle.
    std::erase_if(found, [&](const Character* character) {
        return character == excluded || (excludeFront && standsInFront(character)) ||
               (classType != CLASS_NONE && character->getClassType() != classType) ||
               (attributeType != ATTRIBUTE_NONE && character->getAttritbuteType() != attributeType) ||
               !qualifies(*character);
    });
    return found;
}

ActionDetail::Characters ActionDetail::findRandomTargets(bool excludeFront, int count,
                                                         const Character* excluded) const {
    if (count == kAllTargets) return findAvaliableTargets(excludeFront);

    Characters left = findAvaliableTargets(excludeFront, excluded);
    Characters picked;
    // A pick leaves the candidates, so the same entry is not drawn twice. The loop stops early
    // when they run out: a count of 3 with two candidates gives both, and a count of 0 gives none.
    while (std::ssize(picked) < count && !left.empty()) {
        const auto pick = left.begin() + Random::below(std::ssize(left));
        picked.push_back(*pick);
        left.erase(pick);
    }
    return picked;
}

}  // namespace qm
