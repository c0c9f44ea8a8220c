// Stands in for the phone: it sets up storage, sound, the local server and the Java part, and then starts the game.
#pragma once

#include <memory>
#include <string>

#include "desktop/DataFolder.h"
#include "server/GameServer.h"

namespace qm {

class GameHost {
public:
    struct Options {
        std::string dataFolder;
        std::string resourceFolder;   // Empty: the one beside the program.
        std::string serverAddress;    // Empty: a local server is started.
        server::Options localServer;  // Its files and its key are filled in.
        bool sound = true;
        bool checkJni = false;
    };

    // Throws std::runtime_error with a text fit to show to the player.
    explicit GameHost(Options options);
    ~GameHost();

    // The director must know the frame's size by now. The game keeps statics, so a process launches only once.
    void launch();

    const DataFolder& dataFolder() const { return dataFolder_; }
    server::GameServer* localServer() const { return localServer_.get(); }

private:
    void startLocalServer(server::Options options);

    DataFolder dataFolder_;
    bool sound_;
    std::unique_ptr<server::GameServer> localServer_;
};

}  // namespace qm
