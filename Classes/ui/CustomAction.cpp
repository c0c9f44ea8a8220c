/*
 * Moves, scales or fades a node along one quadratic curve. A start reads the node's present value,
 * and each update writes a blend of that value and the target for the progress t, from 0 to 1.
 * Scale and fade share this in CustomValueAction and differ only in what they read and write.
 */
#include "ui/CustomAction.h"

#include "engine/Log.h"
#include "engine/Node.h"

namespace qm {
namespace {

template <class Value>
Value easeOut(Value from, Value to, float t) {
    // The share rises quickly and flattens out: t = 0.5 gives 0.75, so a move from 0 to 100 is
    // already at 75, and t = 1 gives exactly 1.
    const float share = t * (2 - t);
    return to * share + from * (1 - share);
}

template <class Eased, class Target>
Eased* makeEased(float duration, Target target) {
    Eased* action = make<Eased>();
    action->initWithDuration(duration, target);
    return action;
}

}  // namespace

CustomMove* CustomMove::create(float duration, Vec2 target) {
    return makeEased<CustomMove>(duration, target);
}

bool CustomMove::initWithDuration(float duration, Vec2 target) {
    setDuration(duration);
    targetPosition = target;
    return true;
}

CustomMove* CustomMove::clone() const {
    return create(duration(), targetPosition);
}

CustomMove* CustomMove::reverse() const {
    // Needs a run first: until start has been called, startPosition is not a place the node has
    // been.
    return create(duration(), startPosition);
}

void CustomMove::start(Node* node) {
    Action::start(node);
    // Read here and not at creation, so that an action queued behind another sets out from where
    // that one left the node.
    startPosition = node->position();
    distance = (targetPosition - startPosition).length();
}

void CustomMove::update(float t) {
    // A node already at its target is not written to at all.
    if (target() && distance > 0) target()->setPosition(easeOut(startPosition, targetPosition, t));
}

bool CustomValueAction::initWithDuration(float duration, float target) {
    setDuration(duration);
    targetValue = target;
    return true;
}

Action* CustomValueAction::reverse() const {
    errorLog("Not supported");
    // Callers must be ready for null; a scale or fade cannot be played backwards this way.
    return nullptr;
}

void CustomValueAction::start(Node* node) {
    Action::start(node);
    startValue = read(*node);
    delta = targetValue - startValue;
}

void CustomValueAction::update(float t) {
    if (target() && delta != 0) write(*target(), easeOut(startValue, targetValue, t));
}

CustomScale* CustomScale::create(float duration, float targetScale) {
    return makeEased<CustomScale>(duration, targetScale);
}

float CustomScale::read(const Node& node) const {
    // The horizontal scale stands for both, and write sets one scale for the whole node, so uneven
    // scales are evened out once the action runs.
    return node.scaleX();
}

void CustomScale::write(Node& node, float value) const {
    node.setScale(value);
}

CustomFade* CustomFade::create(float duration, float targetOpacity) {
    return makeEased<CustomFade>(duration, targetOpacity);
}

float CustomFade::read(const Node& node) const {
    return static_cast<float>(node.opacity());
}

void CustomFade::write(Node& node, float value) const {
    // Fractions are cut off, not rounded: 191.25 is written as 191.
    node.setOpacity(static_cast<int>(value));
}

}  // namespace qm
