// The batch queue: all unanswered commands travel in one post, again and again, until each has had its answer.
#include <algorithm>
#include <utility>

#include "core/Config.h"
#include "core/Navigator.h"
#include "core/Settings.h"
#include "engine/Director.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "net/Commands.h"
#include "net/PelkoComm.h"
#include "net/QuestCounters.h"
#include "net/Wire.h"

namespace qm {
namespace {

constexpr int kAnswerTimeoutMilliseconds = 30'000;
constexpr bool isRemove = true;             // An answered request leaves the queue.
constexpr int kLongestQuietPause = 60'000;  // In milliseconds.
// A request that this many posts have carried without its answer fails the batch, as that many failed posts do.
constexpr int kMostPostsWithoutAnswer = 10;

std::string typeOf(JsonView message) {
    return message["type"].asString();
}

std::string idOf(JsonView message) {
    return message["id"].asString();
}

bool ordersLogin(JsonView answer) {
    return answer["cmd"].asString() == "DO_LOGIN";
}

// An element with a request's id but another type is no answer to it. Taken as one, it would end the request and
// announce the other type, and the screen that waits for its own would never hear of it.
bool answersRequest(JsonView answer, JsonView request) {
    return request.isObject() && idOf(answer) == idOf(request) && typeOf(answer) == typeOf(request);
}

}  // namespace

void PelkoComm::queueCommand(std::string_view type, Json::Value request) {
    request["id"] = genUniqueId();
    request["type"] = std::string(type);
    request["token"] = Settings::getString("token");
    Scene* running = Director::runningScene();
    asked[idOf(request)] = {.number = idCounter, .byScene = running != nullptr, .scene = running};
    _messagesPending.push_back(std::move(request));
    // What the player has just done is not held up by the pause that failures before it have earned.
    unansweredPosts = 0;
    processCommandMessages(0);
}

bool PelkoComm::isPending(std::string_view type) const {
    return std::ranges::any_of(
        _messagesPending, [&](JsonView request) { return typeOf(request) == type && idOf(request) != answeredId; });
}

bool PelkoComm::isPending(EVENT_TYPE answer) const {
    return std::ranges::any_of(_messagesPending, [&](JsonView request) {
        const Command* command = findCommand(typeOf(request));
        return command && command->announces != EVENT_NONE && command->announces == answer &&
               idOf(request) != answeredId;
    });
}

bool PelkoComm::isPending(std::string_view type, std::string_view member, int value) const {
    return std::ranges::any_of(_messagesPending, [&](JsonView request) {
        return typeOf(request) == type && request[member].asInt() == value && idOf(request) != answeredId;
    });
}

int PelkoComm::leaveRunningScreen() {
    const Object* running = Director::runningScene();
    for (auto& [id, request] : asked) {
        if (request.byScene && request.scene == running) request.scene = nullptr;
    }
    dropLookUpsOfLeftScreens();
    return idCounter;
}

void PelkoComm::handOver(Object* scene, int mark) {
    for (auto& [id, request] : asked) {
        if (request.number <= mark) continue;
        request.byScene = true;
        request.scene = scene;
    }
}

// A restart after a give-up, by the player's retry or by the next screen, begins again at the usual pace.
void PelkoComm::retryCommand() {
    if (commanScheduler) return;
    unansweredPosts = 0;
    startProcessor(kBatchQueue);
    debugLog("schedule process command");
    commanScheduler = true;
}

void PelkoComm::processCommandMessages(float) {
    dropLookUpsOfLeftScreens();
    if (_messagesPending.empty() || Settings::getString("token").empty()) return;
    if (!isSpacedFromLastPost(kBatchQueue)) return;
    if (!sendReady) return awaitBatchAnswer();
    if (isPausedAfterFailures()) return;
    if (hasBatchWindowClosed(kBatchQueue)) postBatch();
}

// A queue that no running screen waits for is never given up: what the hub asks for in the background, and a change
// whose screen has gone, are posted until the server answers them, without troubling the player, who can use every
// screen meanwhile. A screen that has queued a request behind them waits for its answer, and must hear of a failure.
bool PelkoComm::isRetriedQuietly() const {
    return std::ranges::none_of(_messagesPending, [this](JsonView request) { return isAwaited(request); });
}

// The hub goes on without what it asks for in the background; any other request is waited for by the screen that asked,
// for as long as that screen lives.
bool PelkoComm::isAwaited(JsonView request) const {
    const Command* command = findCommand(typeOf(request));
    if (command && command->waiter == Waiter::Nobody) return false;
    return !hasLeftItsScreen(idOf(request));
}

// A queue that is never given up would otherwise be posted every second for as long as the server fails. Each post
// that the server failed doubles the time to the next, and a post that gets through, or a new request, brings back the
// usual pace.
bool PelkoComm::isPausedAfterFailures() const {
    if (unansweredPosts == 0 || !isRetriedQuietly()) return false;
    const int doublings = std::min(unansweredPosts - 1, 6);
    return sinceLastPost() < std::min(batchInterval << doublings, kLongestQuietPause);
}

void PelkoComm::awaitBatchAnswer() {
    if (!runsOutOfPatience(kBatchQueue)) return;
    for (const JsonView request : _messagesPending) debugLog("%s", typeOf(request).c_str());
    if (sinceLastPost() >= kAnswerTimeoutMilliseconds) giveUpBatch();
}

void PelkoComm::postBatch() {
    markPosted(kBatchQueue);
    debugLog("sending processCommandMessages size: _messagesPending.size() %d",
             static_cast<int>(_messagesPending.size()));
    const std::string url = Config::serverAddress() + "/api/batch";
    debugLog("url = %s", url.c_str());

    Json::Value batch(Json::arrayValue);
    carried.clear();
    for (const Json::Value& request : _messagesPending) {
        debugLog("%s id %s", typeOf(request).c_str(), idOf(request).c_str());
        batch.append(request);
        carried.push_back(idOf(request));
        ++asked[carried.back()].posts;
    }
    post(url, "processCommandMessages", batch, &PelkoComm::onProcessCommandMessagesCompleted);
}

void PelkoComm::giveUpBatch() {
    for (auto& [id, request] : asked) request.posts = 0;
    if (isRetriedQuietly()) {
        sendReady = 1;
        sendCount = 0;
        return retryCommand();
    }
    commanScheduler = false;
    debugLog("unschedule process command");
    giveUp(kBatchQueue);
}

// The answer to a screen's own look-up would reach no one once that screen is gone, and a server that never gives it
// would fail every post of the screens after it.
void PelkoComm::dropLookUpsOfLeftScreens() {
    std::erase_if(_messagesPending, [this](const Json::Value& request) {
        if (!isLeftLookUp(request)) return false;
        debugLog("drop %s id %s", typeOf(request).c_str(), idOf(request).c_str());
        asked.erase(idOf(request));
        return true;
    });
}

bool PelkoComm::hasLeftItsScreen(const std::string& id) const {
    const auto found = asked.find(id);
    return found != asked.end() && found->second.byScene && !found->second.scene;
}

bool PelkoComm::isLeftLookUp(JsonView request) const {
    const auto found = asked.find(idOf(request));
    const Command* command = findCommand(typeOf(request));
    return found != asked.end() && found->second.byScene && !found->second.scene && command &&
           command->kind == Kind::OwnLookUp;
}

// Whether a post carried a request that is still unanswered. One whose requests have all had their answers, or have
// left with their screens, can fail no one.
bool PelkoComm::carriesPending(const std::vector<std::string>& posted) const {
    return std::ranges::any_of(posted, [this](const std::string& id) {
        return std::ranges::find(_messagesPending, id, idOf) != _messagesPending.end();
    });
}

bool PelkoComm::isLeftOutForGood() const {
    return std::ranges::any_of(_messagesPending, [this](JsonView request) {
        const auto found = asked.find(idOf(request));
        return found != asked.end() && found->second.posts >= kMostPostsWithoutAnswer;
    });
}

// The server may answer any of the requests of a post, in any order, and leave the others to a later post. So a post
// gets somewhere when it answers any of them, but a request that the server goes on leaving out while it answers the
// others is given up on all the same, so that its screen does not wait without a word.
void PelkoComm::onProcessCommandMessagesCompleted(const HttpResponse& response) {
    sendReady = 1;
    debugLog("onProcessCommandMessagesCompleted callback");
    if (!response.tag.empty()) debugLog("%s completed", response.tag.c_str());
    debugLog("(int)statusCode %d", response.status);

    const Json::Value answers = openAnswer(response, jsonReader);
    const std::vector<std::string> posted = std::exchange(carried, {});
    const bool movedOn = handleAnswers(answers);
    dropLookUpsOfLeftScreens();
    // A listener may have posted the queue again, and that post will have its own answer.
    if (!sendReady || !carriesPending(posted)) return;
    const bool leftOut = isLeftOutForGood();
    if (movedOn && !leftOut) return;
    // Only a server that has answered can be flooded. A phone without a connection reached nobody, and asks again at
    // the usual pace, so that it is heard as soon as the connection is back.
    if (!movedOn && response.status != 0) ++unansweredPosts;

    debugLog("response failed");
    debugLog("send %i", sendCount);
    if (!mayPostAgain() || leftOut) giveUpBatch();
}

// Handles every element that answers a pending request, and tells whether the post got anywhere: whether it answered
// one, or ordered a new login.
bool PelkoComm::handleAnswers(JsonView answers) {
    bool movedOn = false;
    for (const JsonView answer : answers) {
        logAnswer(answer);
        if (ordersLogin(answer)) {
            returnToTitle();
            return true;
        }
        const Json::Value request = getMessagebyId(idOf(answer));
        if (!answersRequest(answer, request)) continue;
        if (!std::exchange(movedOn, true)) sendCount = unansweredPosts = 0;
        answeredId = idOf(answer);
        const bool isOrphan = hasLeftItsScreen(answeredId);
        countQuestProgress(request, answer);
        handleAnswer(answer);
        if (isOrphan) keepLateAnswer(answer);
        const std::string answered = std::exchange(answeredId, {});
        if (isRemove) removeMessagebyId(answered);
    }
    return movedOn;
}

void PelkoComm::handleAnswer(JsonView answer) {
    const std::string type = typeOf(answer);
    if (const Command* command = findCommand(type)) {
        const bool wouldLosePlayer = command->announces == EVENT_GEN_KEY && !answer["player"].isObject();
        if (!command->keptIn) mailCount = answer["mailCount"].asInt();
        if (command->keptIn && !wouldLosePlayer) replace(*command->keptIn, answer.value());
        for (const EVENT_TYPE code : {command->announces, command->thenAnnounces}) {
            if (code != EVENT_NONE) notifyPelkoCommListener(code);
        }
    } else {
        if (answer["state"].asString() == "fail") {
            startProcessor(kSocialLoginQueue);
            notifyPelkoCommListener(EVENT_BATCH_FAILED);
        }
        debugLog("else message %s", Json::Value(type).toStyledString().c_str());
    }
}

void PelkoComm::returnToTitle() {
    debugLog("cmd DO_LOGIN");
    Settings::setFlag("isLoginFacebook", false);
    Settings::setString("token", "");
    setReceiptsAside();
    _messagesPending.clear();
    asked.clear();
    navigator().showCover();
}

Json::Value PelkoComm::getMessagebyId(const std::string& id) const {
    const auto request = std::ranges::find(_messagesPending, id, idOf);
    return request != _messagesPending.end() ? *request : Json::Value();
}

bool PelkoComm::removeMessagebyId(const std::string& id) {
    auto& requests = _messagesPending;
    const auto request = std::ranges::find(requests, id, idOf);
    if (request == requests.end()) return false;

    requests.erase(request);
    asked.erase(id);
    debugLog("remove %s", id.c_str());
    if (requests.empty()) debugLog("All Pending Messages Cleared");
    return true;
}

}  // namespace qm
