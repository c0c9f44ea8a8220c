// Starts duels between any two line-ups, with given dice, without the screens that lead to a battle.
#pragma once

#include <vector>

#include "battle/LineUp.h"
#include "engine/Geometry.h"

namespace qm {
class Character;
}

namespace qm::drive {

class Session;

class Arena {
public:
    struct Duel {
        LineUp player;
        LineUp opponent;
        std::vector<int> dice;  // The server's follow when these run out.
        int rerollItems = 0;
        bool offersPrize = false;
        bool opponentMayLeave = false;
    };

    // Launches the game, empties the stage and fetches the catalogue.
    explicit Arena(Session& session);

    // Each duel gets a new account. On return its scene runs.
    void start(const Duel& duel);
    void clearStage();

    // Logs in to a new account, which holds the duel's magic cards and reroll items.
    void signUp(const Duel& duel);
    void awaitAnswers(std::initializer_list<const char*> types);

private:
    Session& session_;
    int accounts_ = 0;
};

// Where a player would touch, in window coordinates.
Vec2 pointOnFigure(const Character& character);  // Its body, or its place in the dead pool.
Vec2 pointOnSkillButton(const Character& character);

}  // namespace qm::drive
