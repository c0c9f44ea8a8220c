/*
 * Keeps a move on a host team for a number of turns and runs its action detail once on each. Setup
 * gives the host a status icon, a counter and loop effects on the characters in play. Each later
 * action lowers the counter and lets the detail work on the host in the caster's name, until no
 * turns are left and the call only passes on to the win check.
 */
#include "battle/actions/TurnBaseAction.h"

#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Team.h"
#include "battle/actions/ActionDetail.h"

namespace qm {

namespace {

// Null: the default skin.
const char* iconSkinOf(_actionTypes type) {
    switch (type) {
        case ACTION_ADD_HP: return "recover";
        case ACTION_POISON_CHARACTER: return "poison";
        case ACTION_STOP_TEAM_ACTION: return "stop";
        default: return nullptr;
    }
}

}  // namespace

TurnBaseAction* TurnBaseAction::create(Team* hostTeam, Team* castingTeam, MoveValues values, MoveEffects bundles) {
    TurnBaseAction* lasting = make<TurnBaseAction>(hostTeam, castingTeam);
    return lasting->init(std::move(values), std::move(bundles)) ? lasting : nullptr;
}

TurnBaseAction::TurnBaseAction(Team* hostTeam, Team* castingTeam) : hostTeam(hostTeam), castingTeam(castingTeam) {}

bool TurnBaseAction::init(MoveValues values, MoveEffects bundles) {
    // The detail runs with the host as its own team, so it must aim at that team, whichever side
    // the cast move was aimed at.
    values.targetType = TARGET_OWN_APPEARED;
    GameAction::init(std::move(values), std::move(bundles));
    // Otherwise placesLastingAction would hold on every turn, and the detail would place a new
    // lasting action instead of taking effect.
    actionDetail->setIsBaseToFalse();
    turnsCount = actionDetail->getMaxTurnsCount();

    statusIcon = hostTeam->addStatusIcon();
    if (const char* skin = iconSkinOf(actionDetail->getActionType())) statusIcon->setSkin(skin);
    turnsLabel = hostTeam->addStatusCounter(statusIcon, turnsCount);

    for (Character* character : hostTeam->getAppearedTeammates()) {
        const bool isFront = hostTeam->placeOf(character) == 0;  // Only the front one sounds.
        character->attachLoopEffect(this, isFront);
    }
    return true;
}

void TurnBaseAction::action() {
    // With 2 turns the label goes from 2 to 1 and 0 while the detail runs twice; the third call
    // ends here.
    if (turnsCount <= 0) {
        // A stop stays on show until the turn after the last one that it took.
        if (actionDetail->getActionType() == ACTION_STOP_TEAM_ACTION) --turnsCount;
        return battle().chkIfWinOrLose();
    }
    turnsLabel->setText(std::to_string(--turnsCount));
    // The loop and after-loop bundles are left out, so that the detail does not play them on each
    // turn.
    actionDetail->findTarget(hostTeam, castingTeam, "", "", "", false, 1, 0, effectBefore, effectGo, nullptr, nullptr);
}

}  // namespace qm
