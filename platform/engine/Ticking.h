// Inside the engine: what the director runs in every frame. Each list may change while it is being run.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/Action.h"

namespace qm {

// Sums of frame times miss a round duration by a hair, which must not cost a whole frame.
constexpr double kTimeTolerance = 1e-5;

// One playing of an action on a node. Runs are advanced in the order in which they were begun.
struct ActionRun {
    Ref<Action> action;  // Null once the run is over.
    Node* node = nullptr;
    bool started = false;

    static void begin(Action* action, Node* node);
    static void stop(Action* action, const Node* node);
    static void advanceAll(float dt);
    static void stopAll();

    void stop();
    bool isOver() const { return !action; }
    // Plays the run's action, or one that is nested in it.
    std::optional<float> play(Action& part, float dt) const { return part.advance(dt, *this); }
};

// The running nodes that asked for updates: the early ones first, then the deepest, then in order of asking.
class UpdateList {
public:
    static void add(Node* node);
    static void remove(Node* node);
    // A node whose update would change nothing until something is done to it is left out of the frames meanwhile.
    static void sleep(Node* node);
    static void wake(Node* node);
    static void run(float dt);
};

namespace Timers {
struct Rule {
    float interval = 0;
    bool once = false;
    const Node* stage = nullptr;  // The timer waits while this node is not running.
};

void add(Object* target, std::string_view key, Rule rule, std::function<void(float)> tick);
void removeAllOf(Object* target);
std::size_t count();
void run(float dt, std::size_t oldest);  // Only that many: the others were added in this frame.
void clear();
}  // namespace Timers

namespace MainThreadTasks {
void runUntil(bool (*mustPause)());  // Those that are queued now; what is left keeps its order.
void clear();
}  // namespace MainThreadTasks

}  // namespace qm
