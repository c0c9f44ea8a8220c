#include "drive/Wiretap.h"

namespace qm::drive {

void Wiretap::refuseNext(const std::string& type) {
    spoiled_ = true;
    intercept(type, [](const Answer&) {
        Json::Value refusal;
        refusal["state"] = "fail";
        return refusal;
    });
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
    intercept(type, [](const Answer& answer) {
        answer();
        return Json::Value();
    });
}

void Wiretap::editNext(const std::string& type, std::function<void(Json::Value&)> edit) {
    intercept(type, [edit = std::move(edit)](const Answer& answer) {
        Json::Value edited = answer();
        edit(edited);
        return edited;
    });
}

std::vector<Json::Value> Wiretap::requests(const std::string& type) const {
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

void Wiretap::intercept(const std::string& type, Interception interception) {
    const std::lock_guard lock(mutex_);
    waiting_[type].push_back(std::move(interception));
}

Wiretap::Interception Wiretap::record(const std::string& type, const Json::Value& request) {
    const std::lock_guard lock(mutex_);
    requests_[type].push_back(request);
    std::deque<Interception>& waiting = waiting_[type];
    if (waiting.empty()) return {};
    Interception next = std::move(waiting.front());
    waiting.pop_front();
    return next;
}

// Most lists and objects keep their shape and have their contents spoiled, so that faults reach every depth.
Json::Value Wiretap::garbled(Json::Value value) {
    const bool isContainer = value.isArray() || value.isObject();
    if (isContainer && !value.empty() && random_() % 3 != 0) {
        for (Json::Value& member : value) member = garbled(member);
        return value;
    }
    const Json::Value strangers[] = {"garbled", -7, Json::arrayValue, Json::objectValue};
    for (;;) {
        const Json::Value& stranger = strangers[random_() % std::size(strangers)];
        if (stranger.type() != value.type() && !(stranger.isNumeric() && value.isNumeric())) return stranger;
    }
}

}  // namespace qm::drive
