// A peer that speaks the game's envelope and answers what a test tells it to, including what no real server would.
// Touch its members only while no transfer is under way.
#pragma once

#include <json/value.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

class ScriptedServer {
public:
    struct Post {
        std::string path;
        Json::Value payload;
    };

    ScriptedServer();
    ~ScriptedServer();

    std::string address() const;
    static std::string envelope(const std::string& message);

    std::vector<Post> posts;
    // What the answer to a request holds besides its "id" and "type"; null leaves it out of a batch's answer.
    std::function<Json::Value(const Json::Value& request)> answer;
    // Changes a batch's answer once it is made, as a server might that answers something other than was asked.
    std::function<void(Json::Value& answers)> tamper;
    std::optional<std::string> body;  // Sent in place of any answer.
    std::atomic<bool> silent = false;
    std::atomic<bool> holding = false;  // While it is true, answers wait, as a slow server's do.

private:
    std::string respond(const Json::Value& payload) const;

    std::unique_ptr<httplib::Server> http_;
    int port_;
    std::thread listener_;
};
