/*
 * Hands the local server three hooks through which a test can watch and disturb its traffic. For
 * each request, filter() has record() store it and pick an interception, which then decides
 * whether the real answer is worked out and what is sent in its place. Redirected and failed posts
 * are looked up by path instead. The hooks point to this object, so it must outlive the server
 * that holds them, and one mutex guards the tables they share with the test.
 */
#include "drive/Wiretap.h"

namespace qm::drive {
namespace {

// The answer function is never called, and that is what keeps the server from carrying the request
// out; lose() calls it and drops the result.
Json::Value refuse(const std::function<Json::Value()>&) {
    Json::Value refusal;
    refusal["state"] = "fail";
    return refusal;
}

Json::Value lose(const std::function<Json::Value()>& answer) {
    answer();
    return Json::Value();
}

}  // namespace

void Wiretap::refuseNext(const std::string& type) {
    spoiled_ = true;
    intercept(type, refuse);
}

void Wiretap::garbleNext(const std::string& type) {
    spoiled_ = true;
    // "state" is kept, so that the game goes on to read the rest.
    editNext(type, [this](Json::Value& answer) {
        for (const std::string& name : answer.getMemberNames()) {
            if (name != "state") answer[name] = garbled(answer[name]);
        }
    });
}

void Wiretap::loseNext(const std::string& type) {
    spoiled_ = true;
    intercept(type, lose);
}

// Unlike its neighbours this does not set spoiled_, so the session goes on noting missing things
// after a plain edit. garbleNext() sets it on its own before coming here.
void Wiretap::editNext(const std::string& type, std::function<void(Json::Value&)> edit) {
    intercept(type, [edit = std::move(edit)](const Answer& answer) {
        Json::Value edited = answer();
        edit(edited);
        return edited;
    });
}

void Wiretap::refuseEvery(const std::string& type) {
    spoiled_ = true;
    interceptEvery(type, refuse);
}

void Wiretap::loseEvery(const std::string& type) {
    spoiled_ = true;
    interceptEvery(type, lose);
}

void Wiretap::spoilEvery(const std::string& type, std::function<void(Json::Value&)> spoil) {
    spoiled_ = true;
    interceptEvery(type, [spoil = std::move(spoil)](const Answer& answer) {
        Json::Value spoiled = answer();
        spoil(spoiled);
        return spoiled;
    });
}

void Wiretap::redirectPosts(const std::string& path, const std::string& location) {
    const std::lock_guard lock(mutex_);
    redirections_[path] = location;
}

void Wiretap::failPosts(const std::string& path, int status) {
    const std::lock_guard lock(mutex_);
    failures_[path] = status;
}

void Wiretap::healPosts(const std::string& path) {
    const std::lock_guard lock(mutex_);
    failures_.erase(path);
}

int Wiretap::interceptions() const {
    const std::lock_guard lock(mutex_);
    return interceptions_;
}

std::vector<Json::Value> Wiretap::requests(const std::string& type) const {
    // Returns a copy, so the caller can read it without the lock while new requests arrive.
    const std::lock_guard lock(mutex_);
    const auto found = requests_.find(type);
    return found == requests_.end() ? std::vector<Json::Value>{} : found->second;
}

server::AnswerFilter Wiretap::filter() {
    return [this](const std::string& type, const Json::Value& request, const Answer& answer) {
        const Interception interception = record(type, request);
        return interception ? interception(answer) : answer();
    };
}

server::PostRedirect Wiretap::redirect() {
    return [this](const std::string& path) {
        const std::lock_guard lock(mutex_);
        const auto found = redirections_.find(path);
        // An empty string stands for no redirection, as 0 does for no failure in failure().
        if (found == redirections_.end()) return std::string();
        ++interceptions_;
        return found->second;
    };
}

server::PostFailure Wiretap::failure() {
    return [this](const std::string& path) {
        const std::lock_guard lock(mutex_);
        const auto found = failures_.find(path);
        if (found == failures_.end()) return 0;
        ++interceptions_;
        return found->second;
    };
}

void Wiretap::intercept(const std::string& type, Interception interception) {
    const std::lock_guard lock(mutex_);
    waiting_[type].push_back(std::move(interception));
}

void Wiretap::interceptEvery(const std::string& type, Interception interception) {
    const std::lock_guard lock(mutex_);
    lasting_[type] = std::move(interception);
}

// An interception runs outside the lock, so that it may look at the requests so far.
Wiretap::Interception Wiretap::record(const std::string& type, const Json::Value& request) {
    const std::lock_guard lock(mutex_);
    requests_[type].push_back(request);
    std::deque<Interception>& waiting = waiting_[type];
    Interception next;
    // Single interceptions go before the lasting one. After refuseNext() and loseEvery() on one
    // type, the first request is refused and all later ones are lost. The lasting one is copied,
    // not moved, because it must serve again.
    if (!waiting.empty()) {
        next = std::move(waiting.front());
        waiting.pop_front();
    } else if (const auto lasting = lasting_.find(type); lasting != lasting_.end()) {
        next = lasting->second;
    }
    if (next) ++interceptions_;
    return next;
}

// Most lists and objects keep their shape and have their contents spoiled, so that faults reach every depth.
Json::Value Wiretap::garbled(Json::Value value) {
    const bool isContainer = value.isArray() || value.isObject();
    // Two times out of three a filled container is kept and its members are garbled in turn;
    // otherwise, or when it is empty, it is replaced whole.
    if (isContainer && !value.empty() && random_() % 3 != 0) {
        for (Json::Value& member : value) member = garbled(member);
        return value;
    }
    const Json::Value strangers[] = {"garbled", -7, Json::arrayValue, Json::objectValue};
    for (;;) {
        const Json::Value& stranger = strangers[random_() % std::size(strangers)];
        // The replacement must differ in type, and one number may not stand in for another: 12 can
        // become the text, the list or the object, but not -7. At least three of the four always
        // qualify, so the loop ends.
        if (stranger.type() != value.type() && !(stranger.isNumeric() && value.isNumeric())) return stranger;
    }
}

}  // namespace qm::drive
