// The numbers that the catalogue and the battle share. The catalogue stores the enumerations as plain integers.
#pragma once

namespace qm {

enum _teamTypes : int { TEAM_PLAYER = 0, TEAM_OPPONENT = 1 };

enum _actionTypes : int {
    ACTION_ADD_HP = 0,
    ACTION_CUT_HP = 1,
    ACTION_CALL_CHARACTER = 2,
    ACTION_KILL_CHARACTER = 3,
    ACTION_CALL_MAGIC = 4,
    ACTION_CALL_REROLL = 5,
    ACTION_COPY_SKILL = 6,
    ACTION_COORDINATE = 7,
    ACTION_CALL_SAFETY_NET = 8,
    ACTION_POISON_CHARACTER = 9,
    ACTION_STOP_TEAM_ACTION = 10,
    ACTION_DRAW_CARD = 11,
};

// As a move's filter, NONE lets every character qualify.
enum _classTypes : int {
    CLASS_NONE = 0,
    CLASS_WARRIOR = 1,
    CLASS_BANDIT = 2,
    CLASS_MARKSMAN = 3,
    CLASS_SAGE = 4,
    CLASS_CLERIC = 5,
    CLASS_MONSTER = 6,
    CLASS_MIXED = 7,
};

enum _attributeTypes : int { ATTRIBUTE_NONE = 0, ATTRIBUTE_GREEN = 1, ATTRIBUTE_RED = 2, ATTRIBUTE_BLUE = 3 };

enum _targetTypes : int {
    TARGET_OWN_APPEARED = 1,
    TARGET_OPPONENT_APPEARED = 2,
    TARGET_DEAD_POOL = 3,
    TARGET_BOTH_APPEARED = 4,
    TARGET_BOTH_APPEARED_AND_DEAD = 5,
    TARGET_OWN_NOT_APPEARED = 6,
    TARGET_OPPONENT_NOT_APPEARED = 7,
    TARGET_BOTH_NOT_APPEARED = 8,
    TARGET_OWN_MAGIC = 9,
    TARGET_OPPONENT_MAGIC = 10,
    TARGET_BOTH_MAGIC = 11,
    TARGET_RANDOM_TEAM = 12,
};

constexpr int kFirstMagicId = 501;  // Card ids below it are heroes.
constexpr int kTopCardLevel = 11;   // Shown as MAX.
constexpr int kSkillCount = 4;      // One for each face of the die.
constexpr int kBoardPlaces = 5;     // On each side.

constexpr bool isMagicId(int cardId) {
    return cardId >= kFirstMagicId;
}

// Layouts are given for the player's side; x times this mirrors them for the opponent.
constexpr float mirrorFor(_teamTypes side) {
    return side == TEAM_PLAYER ? 1.f : -1.f;
}

}  // namespace qm
