// The link's life, its listeners, and the timing rules that all five queues share.
#include "net/PelkoComm.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/Clock.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "net/Wire.h"

namespace qm {
namespace {

constexpr float kTickSeconds = 0.1f;
constexpr int kConnectTimeoutSeconds = 15;
constexpr int kReadTimeoutSeconds = 30;

// A failed post is repeated without a word, unless it was slow to fail or too many have failed.
constexpr int kSlowFailureMilliseconds = 10'000;
constexpr int kMostFailedPosts = 10;

constexpr unsigned kIdModulus = 2147483647;

#define QM_COUNT_ONE(name, getter, setter) +1
constexpr int kDocumentCount = 0 QM_DOCUMENTS(QM_COUNT_ONE);

}  // namespace

PelkoComm* PelkoComm::m_instance = nullptr;

void PelkoComm::initialize() {
    if (!m_instance) m_instance = new PelkoComm;
}

// The five queues. Each account queue posts only its first request at a time.
const PelkoComm::Queue PelkoComm::kBatchQueue{.name = "batch",
                                              .requests = &PelkoComm::_messagesPending,
                                              .sendReady = &PelkoComm::sendReady,
                                              .processor = &PelkoComm::processCommandMessages,
                                              .failure = EVENT_BATCH_FAILED,
                                              .patience = 30,
                                              .logsWaiting = true};
const PelkoComm::Queue PelkoComm::kNameQueue{.name = "name",
                                             .requests = &PelkoComm::nameQueue,
                                             .sendReady = &PelkoComm::sendReady2,
                                             .processor = &PelkoComm::processNameCommandMessages,
                                             .failure = EVENT_NAME_FAILED,
                                             .patience = 10,
                                             .logsWaiting = true};
const PelkoComm::Queue PelkoComm::kLoginQueue{.name = "login",
                                              .requests = &PelkoComm::loginQueue,
                                              .sendReady = &PelkoComm::sendReady3,
                                              .processor = &PelkoComm::processLoginCommandMessages,
                                              .failure = EVENT_LOGIN_FAILED,
                                              .patience = 10,
                                              .logsWaiting = true};
const PelkoComm::Queue PelkoComm::kSocialLoginQueue{.name = "social",
                                                    .requests = &PelkoComm::fbLoginQueue,
                                                    .sendReady = &PelkoComm::sendReady4,
                                                    .processor = &PelkoComm::processFBCommandMessages,
                                                    .failure = EVENT_FB_LOGIN_FAILED,
                                                    .patience = 20,
                                                    .logsWaiting = false};
const PelkoComm::Queue PelkoComm::kAppVerQueue{.name = "version",
                                               .requests = &PelkoComm::appVerQueue,
                                               .sendReady = &PelkoComm::sendReady5,
                                               .processor = &PelkoComm::processAppVerCommandMessages,
                                               .failure = EVENT_APP_VER_FAILED,
                                               .patience = 20,
                                               .logsWaiting = false};

PelkoComm::PelkoComm() : lastSendTime(Clock::steadyMilliseconds()), documents(kDocumentCount) {
    for (const Queue* queue : {&kBatchQueue, &kLoginQueue, &kSocialLoginQueue, &kNameQueue, &kAppVerQueue}) {
        startProcessor(*queue);
    }
    Http::setTimeouts(kConnectTimeoutSeconds, kReadTimeoutSeconds);
}

void PelkoComm::cleanup() {
    for (const Queue* queue : {&kBatchQueue, &kLoginQueue, &kSocialLoginQueue, &kNameQueue, &kAppVerQueue}) {
        stopProcessor(*queue);
    }
    m_instance = nullptr;
    autorelease();
}

bool PelkoComm::addPelkoCommListener(PelkoCommListener* listener) {
    if (std::ranges::count(listeners, listener) > 0) return false;
    listeners.push_back(listener);
    return true;
}

bool PelkoComm::removePelkoCommListener(PelkoCommListener* listener) {
    return std::erase(listeners, listener) > 0;
}

void PelkoComm::notifyPelkoCommListener(EVENT_TYPE code) {
    // A listener may cause another announcement; those after it must still hear this one.
    const EVENT_TYPE interrupted = std::exchange(eventType, code);
    for (PelkoCommListener* listener : std::vector(listeners)) {
        if (std::ranges::count(listeners, listener) > 0) listener->notify(this);
    }
    eventType = interrupted;
}

std::string PelkoComm::genUniqueId() {
    char id[48];
    std::snprintf(id, sizeof id, "%d_%d_%d", static_cast<int>(Clock::epochSeconds()),
                  static_cast<int>(Random::next() % kIdModulus), ++idCounter);
    return id;
}

void PelkoComm::startProcessor(const Queue& queue) {
    if (Scheduler::isScheduled(this, queue.name)) return;
    Scheduler::schedule(this, queue.name, kTickSeconds, [this, &queue](float dt) { (this->*queue.processor)(dt); });
}

void PelkoComm::stopProcessor(const Queue& queue) {
    Scheduler::unschedule(this, queue.name);
}

std::int64_t PelkoComm::sinceLastPost() const {
    return Clock::steadyMilliseconds() - lastSendTime;
}

// The first step of every tick with something to post, so it also opens the batch window.
bool PelkoComm::isSpacedFromLastPost(const Queue& queue) {
    if (!batchStartTime) batchStartTime = Clock::steadyMilliseconds();
    if (sinceLastPost() >= batchInterval) return true;
    if (queue.logsWaiting) debugLog("batch");
    return false;
}

bool PelkoComm::hasBatchWindowClosed(const Queue& queue) const {
    const std::int64_t openFor = Clock::steadyMilliseconds() - *batchStartTime;
    if (openFor >= batchInterval) return true;
    if (queue.logsWaiting) debugLog("Batch it dt: %lu", static_cast<unsigned long>(openFor));
    return false;
}

bool PelkoComm::runsOutOfPatience(const Queue& queue) {
    if (++notReadyCount < queue.patience) return false;
    notReadyCount = 0;
    if (queue.logsWaiting) debugLog("Send not ready count >= 10");
    return true;
}

bool PelkoComm::mayPostAgain() const {
    return sinceLastPost() < kSlowFailureMilliseconds && sendCount < kMostFailedPosts;
}

void PelkoComm::markPosted(const Queue& queue) {
    readyFlagOf(queue) = 0;
    batchStartTime.reset();
    lastSendTime = Clock::steadyMilliseconds();
}

// A request that cannot be enciphered is not posted. It fails as a post that reached nobody would: later, on the main
// thread, as every completion comes.
void PelkoComm::post(const std::string& url, const char* tag, const Json::Value& payload,
                     void (PelkoComm::*completion)(const HttpResponse&)) {
    ++sendCount;
    auto complete = whileAlive(this, [this, completion](const HttpResponse& response) {
        if (this == m_instance) (this->*completion)(response);
    });
    std::optional<std::string> body = sealRequest(payload);
    if (!body) {
        errorLog("The request %s cannot be enciphered and is not posted", tag);
        return Scheduler::runOnMainThread([complete, failure = HttpResponse{.tag = tag}] { complete(failure); });
    }
    Http::send({HttpRequest::Method::Post, url, std::move(*body), tag}, std::move(complete));
}

// The processor stops before the announcement, so that a listener can retry on the spot.
void PelkoComm::giveUp(const Queue& queue) {
    sendCount = 0;
    readyFlagOf(queue) = 1;
    stopProcessor(queue);
    notifyPelkoCommListener(queue.failure);
}

void logAnswer(JsonView answer) {
    debugLog("answer %s id %s state %s", answer["type"].asString().c_str(), answer["id"].asString().c_str(),
             answer["state"].asString().c_str());
}

}  // namespace qm
