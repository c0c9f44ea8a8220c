// Three timed actions that start fast and slow to a stop.
#pragma once

#include "engine/Action.h"

namespace qm {

// Moves a node to a fixed position. The target is absolute, so the path and speed depend on where
// the node stands at the start, while the duration stays the same.
class CustomMove : public Action {
public:
    static CustomMove* create(float duration, Vec2 target);
    bool initWithDuration(float duration, Vec2 target);

    // Copies duration and target only; the copy finds its own start when it runs.
    CustomMove* clone() const;
    CustomMove* reverse() const;  // Back to where the last run started.
    void start(Node* node) override;
    void update(float t) override;

private:
    // Only tells whether there is any way to go; the easing works from the two positions.
    float distance = 0;
    Vec2 startPosition;
    Vec2 targetPosition;
};

// Eases one number of a node.
class CustomValueAction : public Action {
public:
    bool initWithDuration(float duration, float target);

    Action* reverse() const;  // Not supported: null.
    void start(Node* node) override;
    void update(float t) override;

protected:
    // A subclass supplies these two, in the same unit as targetValue. read is called once per
    // start, write at each update that has something to change.
    virtual float read(const Node& node) const = 0;
    virtual void write(Node& node, float value) const = 0;

    // Zero means that the node already has the target value, and update then leaves it alone.
    float delta = 0;
    float startValue = 0;
    float targetValue = 0;
};

class CustomScale : public CustomValueAction {
public:
    static CustomScale* create(float duration, float targetScale);
    CustomScale* clone() const { return create(duration(), targetValue); }

private:
    float read(const Node& node) const override;
    void write(Node& node, float value) const override;
};

// The target is an opacity on the node's own scale, not a fraction of it.
class CustomFade : public CustomValueAction {
public:
    static CustomFade* create(float duration, float targetOpacity);
    CustomFade* clone() const { return create(duration(), targetValue); }

private:
    float read(const Node& node) const override;
    void write(Node& node, float value) const override;
};

}  // namespace qm
