#include "bench/Lists.h"

#include <algorithm>
#include <cstdio>

#include "bench/Measure.h"
#include "engine/Director.h"
#include "net/PelkoComm.h"
#include "screens/social/FriendRows.h"
#include "screens/social/MailRows.h"

namespace qm::bench {
namespace {

constexpr int kShort = 100;
constexpr int kLong = 1000;
constexpr int kRounds = 9;

using Builder = Node* (*)(JsonView entries);

Json::Value repeated(JsonView samples, int length) {
    if (samples.size() == 0) throw drive::Failure("there is no entry to make a list of");
    Json::Value entries;
    for (int i = 0; i < length; ++i) entries.append(samples[i % samples.size()].value());
    return entries;
}

Duration timeToBuild(drive::Session& session, Builder build, const Json::Value& entries) {
    Node* list = nullptr;
    const Duration time = timeOf([&] { list = Director::runningScene()->add(build(JsonView(entries))); });
    list->removeFromParent();
    session.frame();
    return time;
}

double ratioOf(drive::Session& session, const char* name, JsonView samples, Builder build) {
    const Json::Value few = repeated(samples, kShort), many = repeated(samples, kLong);
    std::vector<Duration> shortTimes, longTimes;
    for (int round = 0; round < kRounds; ++round) {
        shortTimes.push_back(timeToBuild(session, build, few));
        longTimes.push_back(timeToBuild(session, build, many));
    }
    const Duration shortTime = percentile(shortTimes, 0.5), longTime = percentile(longTimes, 0.5);
    std::fprintf(stderr, "%s: %d in %.1f ms (thread %.1f), %d in %.1f ms (thread %.1f)\n", name, kShort, shortTime.wall,
                 shortTime.thread, kLong, longTime.wall, longTime.thread);
    return longTime.wall / shortTime.wall;
}

}  // namespace

double listRatio(drive::Session& session) {
    const double friends = ratioOf(session, "friends", cached(Document::FriendList)["friendList"],
                                   [](JsonView entries) -> Node* { return FriendRows::create(entries, true); });
    const double mails = ratioOf(session, "mails", cached(Document::MailList)["mails"],
                                 [](JsonView entries) -> Node* { return MailRows::create(entries); });
    return std::max(friends, mails);
}

}  // namespace qm::bench
