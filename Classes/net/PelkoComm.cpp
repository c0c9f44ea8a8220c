// The link's life, its listeners, and the timing rules that all five queues share.
#include "net/PelkoComm.h"

#include <algorithm>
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

PelkoComm::PelkoComm()
    : _messagesPending{"batch", &PelkoComm::processCommandMessages, EVENT_BATCH_FAILED, 30, true},
      nameQueue{"name", &PelkoComm::processNameCommandMessages, EVENT_NAME_FAILED, 10, true},
      loginQueue{"login", &PelkoComm::processLoginCommandMessages, EVENT_LOGIN_FAILED, 10, true},
      fbLoginQueue{"social", &PelkoComm::processFBCommandMessages, EVENT_FB_LOGIN_FAILED, 20, false},
      appVerQueue{"version", &PelkoComm::processAppVerCommandMessages, EVENT_APP_VER_FAILED, 20, false},
      lastSendTime(Clock::steadyMilliseconds()),
      documents(kDocumentCount) {
    for (Queue* queue : {&_messagesPending, &loginQueue, &fbLoginQueue, &nameQueue, &appVerQueue}) {
        startProcessor(*queue);
    }
    Http::setTimeouts(kConnectTimeoutSeconds, kReadTimeoutSeconds);
}

void PelkoComm::cleanup() {
    for (Queue* queue : {&_messagesPending, &loginQueue, &fbLoginQueue, &nameQueue, &appVerQueue}) {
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
    return std::to_string(Clock::epochSeconds()) + '_' + std::to_string(Random::next() % kIdModulus) + '_' +
           std::to_string(++idCounter);
}

void PelkoComm::startProcessor(Queue& queue) {
    if (Scheduler::isScheduled(this, queue.name)) return;
    Scheduler::schedule(this, queue.name, kTickSeconds, [this, &queue](float dt) { (this->*queue.processor)(dt); });
}

void PelkoComm::stopProcessor(Queue& queue) {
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

void PelkoComm::markPosted(Queue& queue) {
    queue.sendReady = false;
    batchStartTime.reset();
    lastSendTime = Clock::steadyMilliseconds();
}

void PelkoComm::post(const std::string& url, const char* tag, const Json::Value& payload,
                     void (PelkoComm::*completion)(const HttpResponse&)) {
    ++sendCount;
    Http::send({HttpRequest::Method::Post, url, sealRequest(payload), tag},
               whileAlive(this, [this, completion](const HttpResponse& response) {
                   if (this == m_instance) (this->*completion)(response);
               }));
}

// The processor stops before the announcement, so that a listener can retry on the spot.
void PelkoComm::giveUp(Queue& queue) {
    sendCount = 0;
    queue.sendReady = true;
    stopProcessor(queue);
    notifyPelkoCommListener(queue.failure);
}

void logAnswer(JsonView answer) {
    debugLog("answer %s id %s state %s", answer["type"].asString().c_str(), answer["id"].asString().c_str(),
             answer["state"].asString().c_str());
}

}  // namespace qm
