/*
 * Runs keyed timers and hands tasks from other threads to the main one. Stopping a timer only
 * empties its tick; the entry itself goes at the end of Timers::run(), so indices and references
 * stay valid while ticks run. The task queue is guarded by a mutex, the timer list is not.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <string>

#include "engine/Node.h"
#include "engine/Ticking.h"

namespace qm {
namespace {

using Tick = std::function<void(float)>;

struct Timer {
    Weak<Object> target;
    std::string key;
    Timers::Rule rule;
    std::shared_ptr<Tick> tick;  // Null once the timer is over. Shared, so that a tick can replace itself.
    double waited = 0;           // Towards the next tick, with what the last one overshot.
    float sinceLastTick = 0;

    bool isOver() const { return !tick || !target; }
};

// A deque, so that a tick can add timers without moving its own.
std::deque<Timer>& timers() {
    static auto& list = *new std::deque<Timer>;
    return list;
}

Timer* find(const Object* target, std::string_view key) {
    // Skips timers that are over, so a key can be used again before its old entry is erased.
    const auto found = std::ranges::find_if(
        timers(), [&](const Timer& timer) { return !timer.isOver() && timer.target == target && timer.key == key; });
    return found == timers().end() ? nullptr : &*found;
}

void advance(Timer& timer, float dt) {
    timer.waited += dt;
    timer.sinceLastTick += dt;
    const double overshoot = timer.waited - timer.rule.interval;
    if (overshoot < -kTimeTolerance) return;
    // With an interval of 0.5 and 1.2 waited, the overshoot is 0.7 and 0.2 is kept: one tick, not
    // two, though it is told of all the time since the last.
    timer.waited = timer.rule.interval > 0 ? std::fmod(overshoot, timer.rule.interval) : 0;

    const Ref<Object> target = timer.target.get();
    // The tick may replace or unschedule itself; this copy keeps the running function alive.
    const std::shared_ptr<Tick> tick = timer.tick;
    // Emptied before the call, so that the callback can add the same key again without losing it
    // afterwards.
    if (timer.rule.once) timer.tick = nullptr;
    (*tick)(std::exchange(timer.sinceLastTick, 0));
}

struct TaskQueue {
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;

    std::size_t size() {
        const std::lock_guard lock(mutex);
        return tasks.size();
    }

    // The lock ends before the caller runs the task, which may therefore queue more tasks. An
    // empty queue gives an empty function.
    std::function<void()> pop() {
        const std::lock_guard lock(mutex);
        if (tasks.empty()) return {};
        auto task = std::move(tasks.front());
        tasks.pop_front();
        return task;
    }
};

TaskQueue& taskQueue() {
    static auto& queue = *new TaskQueue;
    return queue;
}

}  // namespace

void Timers::add(Object* target, std::string_view key, Rule rule, Tick tick) {
    Timer* timer = find(target, key);
    if (!timer) timer = &timers().emplace_back(Timer{.target = target, .key = std::string(key)});
    // An existing timer keeps the time it has waited, so adding its key again does not restart the
    // wait.
    timer->rule = rule;
    timer->tick = std::make_shared<Tick>(std::move(tick));
}

void Timers::removeAllOf(Object* target) {
    for (std::size_t i = 0; i < count(); ++i) {
        if (timers()[i].target == target) timers()[i].tick = nullptr;
    }
}

std::size_t Timers::count() {
    return timers().size();
}

void Timers::run(float dt, std::size_t oldest) {
    // Timers that ticks append beyond this bound are not advanced in this call.
    for (std::size_t i = 0; i < oldest; ++i) {
        Timer& timer = timers()[i];
        if (timer.isOver()) {
            timer.tick = nullptr;
        } else if (!timer.rule.stage || timer.rule.stage->isRunning()) {
            advance(timer, dt);
        }
    }
    std::erase_if(timers(), [](const Timer& timer) { return !timer.tick; });
}

void Timers::clear() {
    // The list is already empty when the old timers are destroyed, so anything their captures do
    // to it on the way out meets a valid list.
    const auto dropped = std::exchange(timers(), {});
}

void MainThreadTasks::runUntil(bool (*mustPause)()) {
    // The count is taken once, so tasks queued by these tasks wait for the next call.
    for (std::size_t left = taskQueue().size(); left > 0 && !mustPause(); --left) {
        if (const auto task = taskQueue().pop()) task();
    }
}

void MainThreadTasks::clear() {
    while (taskQueue().size() > 0) taskQueue().pop();
}

void Scheduler::schedule(Object* target, std::string_view key, float interval, Tick tick) {
    Timers::add(target, key, {.interval = interval}, std::move(tick));
}

void Scheduler::unschedule(Object* target, std::string_view key) {
    if (Timer* timer = find(target, key)) timer->tick = nullptr;
}

bool Scheduler::isScheduled(Object* target, std::string_view key) {
    return find(target, key) != nullptr;
}

void Scheduler::runOnMainThread(std::function<void()> task) {
    const std::lock_guard lock(taskQueue().mutex);
    taskQueue().tasks.push_back(std::move(task));
}

}  // namespace qm
