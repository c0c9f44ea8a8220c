// Sits between the local server's rules and the wire: it records requests and spoils the answers that it is told to.
#pragma once

#include <json/value.h>

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "server/GameServer.h"

namespace qm::drive {

class Wiretap {
public:
    static constexpr char kBatchPath[] = "/api/batch";

    explicit Wiretap(std::uint64_t seed) : random_(seed) {}

    // Each holds for one request of that type; several wait their turns.
    void refuseNext(const std::string& type);  // A "fail", and the server does nothing.
    void garbleNext(const std::string& type);  // Carried out, but the answer's members have the wrong types.
    void loseNext(const std::string& type);    // Carried out, and the answer is lost on its way back.
    void editNext(const std::string& type, std::function<void(Json::Value& answer)> edit);  // On a server thread.

    // Each holds for every request of that type from now on, once those above that wait for it have had their turns.
    void refuseEvery(const std::string& type);
    void loseEvery(const std::string& type);  // The batch answer leaves it out.
    // Carried out, and the answer made wrong: the edit may also set an "id" or a "type" of its own. On a server thread.
    void spoilEvery(const std::string& type, std::function<void(Json::Value& answer)> spoil);
    bool hasSpoiledAnswers() const { return spoiled_; }

    // Every post to that path is sent on to `location` with a 307, and the server carries nothing of it out.
    void redirectPosts(const std::string& path, const std::string& location);

    // Every post to that path gets that HTTP status, and the server carries nothing of it out, until it is healed.
    void failPosts(const std::string& path, int status);
    void healPosts(const std::string& path);

    int interceptions() const;  // Answers spoiled or edited, and posts redirected or failed, so far.

    std::vector<Json::Value> requests(const std::string& type) const;  // All so far, repeats included.

    server::AnswerFilter filter();
    server::PostRedirect redirect();
    server::PostFailure failure();

private:
    using Answer = std::function<Json::Value()>;
    using Interception = std::function<Json::Value(const Answer&)>;

    void intercept(const std::string& type, Interception interception);
    void interceptEvery(const std::string& type, Interception interception);
    Interception record(const std::string& type, const Json::Value& request);
    Json::Value garbled(Json::Value value);

    mutable std::mutex mutex_;
    std::map<std::string, std::deque<Interception>> waiting_;
    std::map<std::string, Interception> lasting_;
    std::map<std::string, std::vector<Json::Value>> requests_;
    std::map<std::string, std::string> redirections_;  // From a path to a location.
    std::map<std::string, int> failures_;              // From a path to a status.
    int interceptions_ = 0;
    std::mt19937_64 random_;
    bool spoiled_ = false;
};

}  // namespace qm::drive
