// Touch listeners, which belong to a node, and custom events, which go to whoever listens.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Object.h"

namespace qm {

// Window coordinates, in design points.
struct Touch {
    Vec2 location;
    Vec2 previous;
    Vec2 start;

    Vec2 delta() const { return location - previous; }
};

struct TouchHandlers {
    bool swallow = true;
    std::function<bool(const Touch&)> began;  // True claims the touch; only then do the others follow.
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
};

// A registration. It ends with remove() or with its owner, whichever comes first.
class Listener : public Object {
public:
    void remove();
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

protected:
    bool isRemoved() const { return removed_; }

private:
    virtual void unregister() = 0;

    bool enabled_ = true;
    bool removed_ = false;
};

namespace Events {
// Listeners hear an event at once, in rising priority.
Listener* listen(Object* owner, std::string_view event, int priority, std::function<void(const std::string&)> handler);
void dispatch(std::string_view event, const std::string& payload);
void remove(Listener* listener);  // Of either kind; null is harmless.
}  // namespace Events

// The host's side: it feeds the finger and the keyboard in between frames.
namespace Input {
void touchBegan(Vec2 location);
void touchMoved(Vec2 location);
void touchEnded(Vec2 location);
void touchCancelled();
}  // namespace Input

}  // namespace qm
