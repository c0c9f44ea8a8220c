// An account that is well into the game: currencies, cards, friends, mails and every stage open.
#pragma once

#include <string>

namespace server {

class GameServer;

struct SeasonedPlayer {
    std::string token;
    std::string name;
    std::string userName;
    std::string password;  // as typed on the account screen
};

SeasonedPlayer createSeasonedPlayer(GameServer& gameServer);

}  // namespace server
