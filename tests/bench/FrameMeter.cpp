/*
 * Books a session's time to the screens it was spent on and draws the benchmark's figures from
 * that. Work passed to runGame() adds up in work_ until frameEnded() takes the sum for the screen
 * now shown, and books it as a change too if the scene is new. Chosen frames are also rasterised,
 * and on the "Gameplay" screen set against the same triangles drawn bare.
 */
#include "bench/FrameMeter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "bench/BareDrawing.h"
#include "bench/FinishedDrawing.h"
#include "drive/Sight.h"
#include "engine/Director.h"
#include "engine/Window.h"

namespace qm::bench {
namespace {

constexpr int kOpeningFrames = 3;
constexpr int kFramesBetweenDrawings = 30;
constexpr double kStepsPerMillisecond = 100;
constexpr double kFramePercentile = 0.99;

}  // namespace

// Rounds up to a whole step: 1.234 ms is counted under step 124 and read back as 1.24 ms.
void FrameMeter::Histogram::add(double milliseconds) {
    ++countsByStep_[static_cast<int>(std::ceil(milliseconds * kStepsPerMillisecond))];
    ++count_;
}

// The map is in rising order, so of 200 frames a share of 0.99 gives the step that holds the
// 198th.
double FrameMeter::Histogram::percentile(double share) const {
    int seen = 0;
    for (const auto& [step, count] : countsByStep_) {
        seen += count;
        if (seen >= share * count_) return step / kStepsPerMillisecond;
    }
    return 0;
}

// Starting from the running scene keeps the first frame from being taken for a change.
FrameMeter::FrameMeter(drive::Session& session) : session_(session), scene_(Director::runningScene()) {
    session_.setObserver(this);
}

FrameMeter::~FrameMeter() {
    session_.setObserver(nullptr);
}

void FrameMeter::runGame(const std::function<void()>& work) {
    work_ += timeOf(work);
}

void FrameMeter::frameEnded() {
    runGame([this] { session_.window().collectFrame(); });
    const Duration work = std::exchange(work_, {});
    const std::string name = drive::screenClass();
    Screen& screen = screens_[name];
    screen.work.add(work.wall);
    screen.threadWork.add(work.thread);

    // A change costs its request, the new scene's first frame and the rasterising of it: 40, 12
    // and 20 ms are booked as 72 ms.
    if (Scene* running = Director::runningScene(); running != scene_) {
        scene_ = running;
        framesOnScene_ = 0;
        screen.changes.push_back(std::exchange(request_, {}).value_or(Duration{}) + work + rasterise());
    } else if (++framesOnScene_ < kOpeningFrames || framesOnScene_ % kFramesBetweenDrawings == 0) {
        // The change itself left the counter at 0, so this takes frames 1 and 2 after it, then 30,
        // 60 and so on.
        const Duration rasterising = rasterise();
        screen.rasterising.add(rasterising.wall);
        if (name == "Gameplay") compareWithBareDrawing(work + rasterising);
    }
    // A fade out lies between the two frames of a change, and a fade in after them.
    if (!Director::isChangingScene()) {
        request_.reset();
    } else if (!request_) {
        // Set once per change; the frames of the fade find it filled and leave it alone.
        request_ = work;
    }
}

Duration FrameMeter::rasterise() {
    return timeToFinish([this] { session_.window().rasteriseFrame(); });
}

void FrameMeter::compareWithBareDrawing(Duration wholeFrame) {
    // Recording rasterises the frame once more, outside the time taken below. A whole frame of 20
    // ms against 8 ms bare gives 2.5.
    const BareDrawing bare([this] { rasterise(); });
    drawRatios_.push_back(wholeFrame.wall / timeToFinish([&] { bare.draw(); }).wall);
}

double FrameMeter::worstFrameMilliseconds() const {
    double worst = 0;
    for (const auto& [name, screen] : screens_) worst = std::max(worst, screen.work.percentile(kFramePercentile));
    return worst;
}

double FrameMeter::slowestChangeMilliseconds() const {
    double slowest = 0;
    for (const auto& [name, screen] : screens_) slowest = std::max(slowest, screen.slowestCachedChange().wall);
    return slowest;
}

Duration FrameMeter::Screen::slowestCachedChange() const {
    if (changes.size() < 2) return {};
    // A share of 1 picks the largest. Wall and thread time are ranked apart, so the two may come
    // from different changes.
    return percentile(std::vector(changes.begin() + 1, changes.end()), 1);
}

double FrameMeter::battleDrawRatio() const {
    if (drawRatios_.empty()) throw drive::Failure("no battle frame was drawn");
    return percentile(drawRatios_, 0.5);
}

void FrameMeter::printDetail() const {
    std::fprintf(stderr, "%-26s | %-25s | %-10s | %s\n", "milliseconds", "a frame's work", "rasterise", "change to it");
    std::fprintf(stderr, "%-18s %7s | %7s %7s %9s | %10s | %7s %7s %7s %9s\n", "screen", "frames", "median", "99th",
                 "(thread)", "median", "first", "median", "cached", "(thread)");
    for (const auto& [name, screen] : screens_) {
        const Duration slowest = screen.slowestCachedChange();
        std::fprintf(stderr, "%-18s %7d | %7.2f %7.2f %9.2f | %10.1f | %7.1f %7.1f %7.1f %9.1f\n", name.c_str(),
                     screen.work.count(), screen.work.percentile(0.5), screen.work.percentile(kFramePercentile),
                     screen.threadWork.percentile(kFramePercentile), screen.rasterising.percentile(0.5),
                     screen.changes.empty() ? 0 : screen.changes.front().wall, percentile(screen.changes, 0.5).wall,
                     slowest.wall, slowest.thread);
    }
}

}  // namespace qm::bench
