/*
 * Plays the attack, then either places a lasting action on each target team or stops its next
 * action directly. A direct stop is announced by a banner, whose end calls chkIfWinOrLose; a
 * lasting one finishes through endAfter.
 */
#include "battle/actions/StopTeamAction.h"

#include <algorithm>

#include "battle/Gameplay.h"
#include "battle/Team.h"

namespace qm {

namespace {

void announceStop() {
    Gameplay& game = battle();
    game.stopTurnLabel2->setText(game.isPlayersTurn() ? game.text91406 : game.text91407);
    game.showStopBanner(game.stopTurnAnim2, [] { battle().chkIfWinOrLose(); });
}

}  // namespace

void StopTeamAction::action() {
    attack(0, [this] { actionEffect(); });
}

void StopTeamAction::actionEffect() {
    float longest = 0;
    for (Team* team : targetTeams) {
        // The teams' effects overlap, so the longest counts: 0.5 and 0.8 seconds make a wait of
        // 0.8.
        longest = std::max(longest, team->playOnTeammates(effectGo));
        if (placesLastingAction()) {
            addTurnBaseAction(team);
        } else {
            team->stopTeamNextAction();
        }
    }
    // A lasting stop is announced each time that it takes a turn away.
    if (placesLastingAction()) return endAfter(longest);
    waitThen(longest, announceStop);
}

}  // namespace qm
