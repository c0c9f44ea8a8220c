// A new player who climbs the story on the real battle scene and the local server, without the screens in between.
// It fights as `autoplay` does, at random and without rerolls. It opens chests with keys, collects its mail, spends its
// coins and gems on packs, fields its best cards, and pays no money.
#pragma once

#include <string>
#include <vector>

#include "drive/Arena.h"

namespace qm::campaign {

struct StageRecord {
    int attempts = 0;
    int duels = 0;  // Fought to meet the stage's conditions.
    int ownHealth = 0;
    int guardHealth = 0;
    int rounds = 0;  // Like the two healths, of the battle that was won.
};

class Campaigner {
public:
    Campaigner(drive::Session& session, drive::Arena& arena);

    // One record for each stage. Throws a Failure when a stage wears out the player's patience.
    std::vector<StageRecord> playStory();

private:
    StageRecord clear(int stage);
    void fight(int stage);  // 0 is a duel.
    bool playToTheEnd();
    void openChests();
    void goShopping();

    drive::Session& session_;
    drive::Arena& arena_;
};

}  // namespace qm::campaign
