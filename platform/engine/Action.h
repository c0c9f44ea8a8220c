// Actions change a node over time. They are built with the functions in `act` and started by Node::runAction.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Object.h"

namespace qm {

class Node;
struct ActionRun;

// The base of every action. A timed action overrides start() and update().
class Action : public Object {
public:
    explicit Action(float duration = 0);

    float duration() const { return duration_; }
    bool isRunning() const { return run_ != nullptr; }

    // Called each time the action begins on a node; overrides call the base first.
    virtual void start(Node* target);
    // `t` runs from 0 to exactly 1.
    virtual void update(float t) = 0;

protected:
    Node* target() const { return target_; }
    void setDuration(float duration);

private:
    friend struct ActionRun;

    // Plays up to `dt` seconds. Once finished, it gives the time that it did not need.
    virtual std::optional<float> advance(float dt, const ActionRun& run);

    float duration_ = 0;
    double elapsed_ = 0;
    Node* target_ = nullptr;
    ActionRun* run_ = nullptr;
};

// All of these return an autoreleased action. Opacities run from 0 to 255, angles are degrees clockwise.
namespace act {
Action* delay(float seconds);
Action* call(std::function<void()> callback);
Action* sequence(const std::vector<Action*>& steps);  // Null steps are skipped.
Action* together(const std::vector<Action*>& actions);
Action* repeat(Action* action, int times);
Action* forever(Action* action);

Action* moveTo(float seconds, Vec2 position);
Action* moveBy(float seconds, Vec2 offset);
Action* scaleTo(float seconds, float scale);
Action* scaleTo(float seconds, float scaleX, float scaleY);
Action* fadeTo(float seconds, int opacity);
Action* fadeIn(float seconds);
Action* fadeOut(float seconds);
Action* tintTo(float seconds, Color color);

Action* show();
Action* hide();
Action* removeSelf();  // Its clean-up ends the sequence, so it comes last.
}  // namespace act

}  // namespace qm
