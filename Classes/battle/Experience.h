// How far the player has come within a level.
#pragma once

namespace qm {

struct Experience {
    int expValue = 0;
    int expToNextLevel = 0;

    // What it takes to reach `level` from the one before.
    static int costOfLevel(int level);
    // `total` is all that the player has ever earned.
    static Experience of(int total, int level);

    bool reachesNextLevel() const { return expValue >= expToNextLevel; }
    // Pays for `level` and starts on the one after.
    void enterLevel(int level);
    float fraction() const;
};

}  // namespace qm
