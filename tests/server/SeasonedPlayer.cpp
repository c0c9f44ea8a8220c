#include "server/SeasonedPlayer.h"

#include "server/GameServer.h"

namespace server {

SeasonedPlayer createSeasonedPlayer(GameServer& gameServer) {
    const AccountSetup setup{
        .userName = "Seasoned",
        .passwordDigest = "5f4dcc3b5aa765d61d8327deb882cf99",  // MD5 of "password"
        .playerName = "VETERAN",
        .holdings = {{"coin", 20000}, {"gem", 500}, {"key", 20}, {"reroll", 10}, {"swipe", 120},
                     // The default team, whose leader has reached the last level.
                     {"6", 11}, {"5", 8}, {"1", 8}, {"4", 7}, {"26", 9},
                     // Other heroes; half of the catalogue is still to be found.
                     {"2", 4}, {"3", 5}, {"7", 3}, {"8", 6}, {"11", 11}, {"12", 2}, {"13", 1}, {"16", 9}, {"17", 4},
                     {"22", 7}, {"23", 5}, {"27", 6}, {"32", 2}, {"34", 3}, {"36", 5}, {"39", 8}, {"41", 6},
                     // Magic cards.
                     {"504", 3}, {"505", 1}, {"507", 5}, {"509", 2}, {"512", 4}, {"515", 2}},
        .experience = 1300,
        .stagesCleared = 21,
        .extraFriends = 5,
        .mails = {{"gem", 25}, {"key", 3}, {"reroll", 2}, {"swipe", 4}, {"24", 1}, {"513", 1}, {"coin", 500}},
    };
    return {gameServer.createAccount(setup), setup.playerName, setup.userName, "password"};
}

}  // namespace server
