#include "bench/Lists.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/FinishedDrawing.h"
#include "bench/Measure.h"
#include "engine/Director.h"
#include "engine/Skeleton.h"
#include "engine/Window.h"
#include "net/PelkoComm.h"
#include "screens/social/FriendRows.h"
#include "screens/social/MailRows.h"
#include "screens/social/SocialScreen.h"

namespace qm::bench {
namespace {

constexpr int kShort = 100;
constexpr int kLong = 1000;
constexpr int kRounds = 9;
constexpr int kFramesLookedAt = 60;  // A second, before the player taps back.

struct List {
    const char* name;
    JsonView samples;
    Node* (*build)(JsonView entries);
    void (*playOut)(Node* list);  // What its screen does to it when the player taps back.
};

Json::Value repeated(JsonView samples, int length) {
    if (samples.size() == 0) throw drive::Failure("there is no entry to make a list of");
    Json::Value entries;
    for (int i = 0; i < length; ++i) entries.append(samples[i % samples.size()].value());
    return entries;
}

void showFrame(drive::Session& session) {
    session.frame();
    finish([&] { session.window().drawFrame(); });
}

// The screens leave once their title's "out" has played, and the list goes with the scene in the frame after.
int framesOfTheWayOut() {
    const float length = Ref<Skeleton>(Skeleton::create("ui/ui-title"))->duration("out");
    return static_cast<int>(std::ceil(length * 60)) + 1;
}

struct Times {
    Duration building, firstFrame, showing, wayOut, takingDown;
    Duration leaving() const { return wayOut + takingDown; }
};

// Building is the list's construction; the first frame after it gives each row its first update, which the next do
// not. Showing is a later frame, run and drawn with the list on screen. Leaving is the way out as the player meets it,
// after a second of looking at the list: from the back tap, through the frames that the screen plays out in, to the end
// of the frame in which the list is taken down.
Times timesOf(drive::Session& session, const List& list, const Json::Value& entries) {
    Node* rows = nullptr;
    Times times;
    times.building = timeOf([&] { rows = Director::runningScene()->add(list.build(JsonView(entries))); });
    times.firstFrame = timeOf([&] { session.frame(); });
    times.showing = timeOf([&] { showFrame(session); });
    for (int frame = 1; frame < kFramesLookedAt; ++frame) showFrame(session);
    const int wayOut = framesOfTheWayOut();
    times.wayOut = timeOf([&] {
        list.playOut(rows);
        for (int frame = 0; frame < wayOut; ++frame) showFrame(session);
    });
    times.takingDown = timeOf([&] {
        rows->removeFromParent();
        showFrame(session);
    });
    return times;
}

// The median of each length, and the long one's over the short one's.
double ratioOf(const char* name, const char* step, const std::vector<Duration>& shortTimes,
               const std::vector<Duration>& longTimes) {
    const Duration shortTime = percentile(shortTimes, 0.5), longTime = percentile(longTimes, 0.5);
    std::fprintf(stderr, "%s, %s: %d in %.1f ms (thread %.1f), %d in %.1f ms (thread %.1f)\n", name, step, kShort,
                 shortTime.wall, shortTime.thread, kLong, longTime.wall, longTime.thread);
    return longTime.wall / shortTime.wall;
}

Ratios ratiosOf(drive::Session& session, const List& list) {
    const Json::Value few = repeated(list.samples, kShort), many = repeated(list.samples, kLong);
    std::vector<Times> shortTimes, longTimes;
    for (int round = 0; round < kRounds; ++round) {
        shortTimes.push_back(timesOf(session, list, few));
        longTimes.push_back(timesOf(session, list, many));
    }
    const auto ratioOfStep = [&](const char* step, auto stepOf) {
        const auto times = [stepOf](const std::vector<Times>& all) {
            std::vector<Duration> chosen;
            for (const Times& each : all) chosen.push_back(std::invoke(stepOf, each));
            return chosen;
        };
        return ratioOf(list.name, step, times(shortTimes), times(longTimes));
    };
    // These are told, not counted.
    ratioOfStep("the first frame", &Times::firstFrame);
    ratioOfStep("the way out", &Times::wayOut);
    ratioOfStep("taking down", &Times::takingDown);
    return {.building = ratioOfStep("building", &Times::building),
            .showing = ratioOfStep("showing", &Times::showing),
            .leaving = ratioOfStep("leaving", &Times::leaving)};
}

Node* buildFriends(JsonView entries) {
    return FriendRows::create(entries, true);
}

void playFriendsOut(Node* rows) {
    static_cast<FriendRows*>(rows)->outAnimation();
}

// The inbox builds its list hidden, and shows it once built.
Node* buildMails(JsonView entries) {
    MailRows* rows = MailRows::create(entries);
    rows->reveal();
    return rows;
}

}  // namespace

Ratios listRatios(drive::Session& session) {
    const Ratios friends =
        ratiosOf(session, {"friends", cached(Document::FriendList)["friendList"], &buildFriends, &playFriendsOut});
    const Ratios mails =
        ratiosOf(session, {"mails", cached(Document::MailList)["mails"], &buildMails, &SocialScreen::slideAway});
    return {.building = std::max(friends.building, mails.building),
            .showing = std::max(friends.showing, mails.showing),
            .leaving = std::max(friends.leaving, mails.leaving)};
}

}  // namespace qm::bench
