// Timers for targets that are in no scene. Nodes use Node::schedule, which waits while they are off stage.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Object.h"

namespace qm::Scheduler {

// Calls `tick` with the elapsed time every `interval` seconds (0: every frame) until unscheduled or the target dies.
// A target has one timer per key; timers run in the order of scheduling.
void schedule(Object* target, std::string_view key, float interval, std::function<void(float)> tick);
void unschedule(Object* target, std::string_view key);
bool isScheduled(Object* target, std::string_view key);

// From any thread: runs `task` on the main thread before the next frame.
void runOnMainThread(std::function<void()> task);

}  // namespace qm::Scheduler
