#include "bench/Lists.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/Measure.h"
#include "engine/Director.h"
#include "engine/Window.h"
#include "net/PelkoComm.h"
#include "screens/social/FriendRows.h"
#include "screens/social/MailRows.h"

namespace qm::bench {
namespace {

constexpr int kShort = 100;
constexpr int kLong = 1000;
constexpr int kRounds = 9;
// Over twice the last-level cache of a phone or of a desktop processor.
constexpr std::size_t kEvictedBytes = 128 << 20;

using Builder = Node* (*)(JsonView entries);

Json::Value repeated(JsonView samples, int length) {
    if (samples.size() == 0) throw drive::Failure("there is no entry to make a list of");
    Json::Value entries;
    for (int i = 0; i < length; ++i) entries.append(samples[i % samples.size()].value());
    return entries;
}

// Right after it is built, a list of 100 still sits whole in the processor's caches, where one of 1,000 does not: that
// alone makes leaving the long one twice as slow for each row. In the game, a list is left only after the player has
// looked at it a while, each frame drawn meanwhile passing megabytes of pixels through the caches, so before either
// length is left, the caches are filled with something else.
void evictCaches() {
    static std::vector<unsigned char> other(kEvictedBytes);
    for (std::size_t at = 0; at < other.size(); at += 64) ++other[at];
}

struct Times {
    Duration building, showing, leaving;
};

// Showing is a frame that is run and drawn with the list on screen: on the way in and out, the screen draws a few
// dozen of them. Leaving counts from the removal to the end of the frame that follows, when the last of the rows is
// gone.
Times timesOf(drive::Session& session, Builder build, const Json::Value& entries) {
    Node* list = nullptr;
    const Duration building = timeOf([&] { list = Director::runningScene()->add(build(JsonView(entries))); });
    session.frame();  // Lets go of the new nodes, so that the removal is what frees them.
    const Duration showing = timeOf([&] {
        session.frame();
        session.window().drawFrame();
    });
    evictCaches();
    const Duration leaving = timeOf([&] {
        list->removeFromParent();
        session.frame();
    });
    return {building, showing, leaving};
}

// The median of each length, and the long one's over the short one's.
double ratioOf(const char* name, const char* step, const std::vector<Duration>& shortTimes,
               const std::vector<Duration>& longTimes) {
    const Duration shortTime = percentile(shortTimes, 0.5), longTime = percentile(longTimes, 0.5);
    std::fprintf(stderr, "%s, %s: %d in %.1f ms (thread %.1f), %d in %.1f ms (thread %.1f)\n", name, step, kShort,
                 shortTime.wall, shortTime.thread, kLong, longTime.wall, longTime.thread);
    return longTime.wall / shortTime.wall;
}

Ratios ratiosOf(drive::Session& session, const char* name, JsonView samples, Builder build) {
    const Json::Value few = repeated(samples, kShort), many = repeated(samples, kLong);
    std::vector<Times> shortTimes, longTimes;
    for (int round = 0; round < kRounds; ++round) {
        shortTimes.push_back(timesOf(session, build, few));
        longTimes.push_back(timesOf(session, build, many));
    }
    const auto ratioOfStep = [&](const char* step, Duration Times::*time) {
        const auto times = [time](const std::vector<Times>& all) {
            std::vector<Duration> chosen;
            for (const Times& each : all) chosen.push_back(each.*time);
            return chosen;
        };
        return ratioOf(name, step, times(shortTimes), times(longTimes));
    };
    return {.building = ratioOfStep("building", &Times::building),
            .showing = ratioOfStep("showing", &Times::showing),
            .leaving = ratioOfStep("leaving", &Times::leaving)};
}

}  // namespace

Ratios listRatios(drive::Session& session) {
    const Ratios friends = ratiosOf(session, "friends", cached(Document::FriendList)["friendList"],
                                    [](JsonView entries) -> Node* { return FriendRows::create(entries, true); });
    const Ratios mails = ratiosOf(session, "mails", cached(Document::MailList)["mails"],
                                  [](JsonView entries) -> Node* { return MailRows::create(entries); });
    return {.building = std::max(friends.building, mails.building),
            .showing = std::max(friends.showing, mails.showing),
            .leaving = std::max(friends.leaving, mails.leaving)};
}

}  // namespace qm::bench
