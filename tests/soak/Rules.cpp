/*
 * Turns the state of the running battle into the text of one fault, or an empty string.
 * findBrokenRule takes one text each from the cast, the two teams and the stage and returns the
 * first that is not empty, so a lost character is reported ahead of a team's health. All four
 * checks run before any text is looked at.
 */
#include "soak/Rules.h"

#include <algorithm>

#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Team.h"

namespace qm::soak {
namespace {

std::string checkTeam(const Team& team) {
    if (team.getTotalHP() < 1 || team.getTotalHP() > team.getMaxTotalHP()) {
        return "a team fights on with health " + std::to_string(team.getTotalHP());
    }
    const auto& board = team.getAppearedTeammates();
    if (board.empty() || std::ssize(board) > kBoardPlaces) {
        return "a team has " + std::to_string(board.size()) + " characters on the board";
    }
    // A character on the board is tied to its team twice, by its team pointer and by its parent,
    // and both must agree.
    for (const Character* character : board) {
        if (character->getTeam() != &team || character->parent() != &team) {
            return character->getCharacterName() + " does not stand with its team";
        }
        if (character->skillButton->isVisible()) return character->getCharacterName() + " still shows its skill";
    }
    // Those still waiting keep their team but have no parent.
    for (const Character* character : team.getNotAppearedTeammates()) {
        if (character->getTeam() != &team || character->parent()) {
            return character->getCharacterName() + " does not wait in its team's deck";
        }
    }
    return "";
}

std::string checkCast(const Cast& cast) {
    const Cast present = everyone();
    for (const Character* character : cast) {
        if (!character) return "a character has been freed";
        // A count of 0 means that no list holds the character any more, 2 that it is listed twice,
        // say on the board and among the dead.
        const auto places = std::ranges::count(present, character, &Weak<Character>::get);
        if (places != 1) return character->getCharacterName() + " is in " + std::to_string(places) + " places";
    }
    for (const Character* character : battle().getDeadTeammate()) {
        if (character->parent()) return character->getCharacterName() + " is dead but still on the board";
    }
    return "";
}

std::string checkStage() {
    // Up to one unit off counts as rest: an offset of (0.6, 0.6) is about 0.85 long and passes,
    // (1, 1) is about 1.41 and does not.
    if (battle().boardLayer->position().length() > 1) return "the board has not come back to rest";
    if (battle().dimSkillSprite->isVisible()) return "the board is still dimmed";
    if (battle().targetTimeBar->isVisible()) return "a choice is still open";
    return "";
}

}  // namespace

Cast everyone() {
    // Duplicates stay in, because checkCast finds a character listed twice by counting them.
    Cast found(battle().getDeadTeammate().begin(), battle().getDeadTeammate().end());
    for (const Team* team : {battle().getPlayerTeam(), battle().getEnemyTeam()}) {
        for (const auto* list : {&team->getAppearedTeammates(), &team->getNotAppearedTeammates()}) {
            found.insert(found.end(), list->begin(), list->end());
        }
    }
    return found;
}

std::string findBrokenRule(const Cast& cast) {
    for (const std::string& fault :
         {checkCast(cast), checkTeam(*battle().getPlayerTeam()), checkTeam(*battle().getEnemyTeam()), checkStage()}) {
        if (!fault.empty()) return fault;
    }
    return "";
}

}  // namespace qm::soak
