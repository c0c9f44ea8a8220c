/*
 * Routes one finger's touch to the listeners of the running scene's nodes, and named events to
 * their listeners in order of priority. A touch that begins is offered to the touch listeners from
 * front to back, and those that claim it are kept with the finger; moves, the end and a
 * cancellation go to them alone. Both routes walk a copy that holds references, so a handler may
 * remove listeners or end the touch halfway through.
 */
#include "engine/Events.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/Director.h"
#include "engine/Listeners.h"
#include "engine/Node.h"

namespace qm {
namespace {

class EventListener;
using Audience = std::vector<Ref<EventListener>>;
using Audiences = std::map<std::string, Audience, std::less<>>;

// Created with new and never deleted, so the table is still there for objects that unregister
// while the program's statics are destroyed.
Audiences& audiences() {
    static auto& byEvent = *new Audiences;
    return byEvent;
}

class EventListener : public Listener {
public:
    using Handler = std::function<void(const std::string&)>;

    EventListener(Object* owner, std::string_view event, int priority, Handler handler)
        : owner_(owner), event_(event), priority_(priority), handler_(std::move(handler)) {}

    int priority() const { return priority_; }
    bool isOrphaned() const { return !owner_; }

    // The reference keeps the owner alive until the handler returns. A listener removed by an
    // earlier one is still in the copy being walked, so the check here silences it.
    void hear(const std::string& payload) {
        const Ref<Object> owner = owner_.get();
        if (owner && isEnabled() && !isRemoved()) handler_(payload);
    }

private:
    void unregister() override { std::erase(audiences()[event_], this); }

    Weak<Object> owner_;
    std::string event_;
    int priority_;
    Handler handler_;
};

struct Finger {
    Touch touch;
    std::vector<Ref<TouchListener>> claimants;
};

std::optional<Finger>& finger() {
    static auto& down = *new std::optional<Finger>;
    return down;
}

// After a move from (10, 5) to (14, 5), previous is (10, 5) and delta() gives (4, 0).
void moveFinger(Vec2 location) {
    Touch& touch = finger()->touch;
    touch.previous = std::exchange(touch.location, location);
}

// Takes a copy, since a listener may end the touch.
void tellClaimants(Finger state, std::function<void(const Touch&)> TouchHandlers::*phase) {
    for (TouchListener* listener : state.claimants) listener->tell(phase, state.touch);
}

}  // namespace

void Listener::remove() {
    // unregister() may erase the last other reference, so this one keeps the object alive to the
    // end. A second remove() does nothing.
    const Ref<Listener> held = this;
    if (!std::exchange(removed_, true)) unregister();
}

TouchListener::TouchListener(Node* node, TouchHandlers handlers) : node_(node), handlers_(std::move(handlers)) {}

std::vector<Ref<TouchListener>> TouchListener::frontToBack(Node& root) {
    std::vector<Ref<TouchListener>> listeners;
    gather(root, listeners);
    // Highest global z first. The sort must be stable, since listeners with equal z keep the order
    // that gather() found.
    std::ranges::stable_sort(listeners, std::greater{}, [](const auto& each) { return each->node_->globalZ(); });
    return listeners;
}

// With children at local z -1, 0 and 2, the order is 2, 0, the node's own listeners, then -1.
void TouchListener::gather(Node& node, std::vector<Ref<TouchListener>>& listeners) {
    node.sortChildren();
    auto child = node.children_.rbegin();
    const auto end = node.children_.rend();
    for (; child != end && (*child)->localZ() >= 0; ++child) gather(**child, listeners);
    listeners.insert(listeners.end(), node.touchListeners_.begin(), node.touchListeners_.end());
    for (; child != end; ++child) gather(**child, listeners);
}

bool TouchListener::isListening() const {
    return isEnabled() && !isRemoved() && node_ && node_->isRunning();
}

bool TouchListener::claims(const Touch& touch) {
    const Ref<Node> held = node_.get();
    return isListening() && handlers_.began && handlers_.began(touch);
}

void TouchListener::tell(std::function<void(const Touch&)> TouchHandlers::*phase, const Touch& touch) {
    const Ref<Node> held = node_.get();
    if (isListening() && handlers_.*phase) (handlers_.*phase)(touch);
}

void TouchListener::unregister() {
    if (node_) std::erase(node_->touchListeners_, this);
}

void forgetListeners() {
    finger().reset();
    // The table is emptied before the old listeners die, so handlers being destroyed never meet a
    // half-cleared one.
    const Audiences dropped = std::exchange(audiences(), {});
}

Listener* Events::listen(Object* owner, std::string_view event, int priority, EventListener::Handler handler) {
    auto* listener = make<EventListener>(owner, event, priority, std::move(handler));
    Audience& audience = audiences()[std::string(event)];
    // Listeners whose owner has gone stay, silent, until the next registration for the same event
    // sweeps them out here.
    std::erase_if(audience, [](const auto& each) { return each->isOrphaned(); });
    // The place is after equal priorities: a new 5 among 1, 5, 8 goes between 5 and 8.
    audience.insert(std::ranges::upper_bound(audience, priority, {}, &EventListener::priority), listener);
    return listener;
}

void Events::dispatch(std::string_view event, const std::string& payload) {
    const auto found = audiences().find(event);
    if (found == audiences().end()) return;
    for (EventListener* listener : Audience(found->second)) listener->hear(payload);
}

void Events::remove(Listener* listener) {
    if (listener) listener->remove();
}

void Input::touchBegan(Vec2 location) {
    // One finger is tracked at a time, so a touch still in progress is cancelled first.
    touchCancelled();
    if (!Director::runningScene() || Director::isChangingScene() || !Director::isAnimating()) return;

    Finger down{.touch = {location, location, location}};
    for (TouchListener* listener : TouchListener::frontToBack(*Director::runningScene())) {
        if (!listener->claims(down.touch)) continue;
        down.claimants.emplace_back(listener);
        if (listener->swallows()) break;
    }
    // Stored only after the claims, so a move or end arriving from within a began handler finds no
    // finger.
    finger() = std::move(down);
}

void Input::touchMoved(Vec2 location) {
    if (!finger() || finger()->touch.location == location) return;
    moveFinger(location);
    tellClaimants(*finger(), &TouchHandlers::moved);
}

void Input::touchEnded(Vec2 location) {
    if (!finger()) return;
    moveFinger(location);
    // The finger is cleared before the handlers run, so one that cancels the touch cannot reach
    // these claimants again.
    tellClaimants(*std::exchange(finger(), std::nullopt), &TouchHandlers::ended);
}

void Input::touchCancelled() {
    if (finger()) tellClaimants(*std::exchange(finger(), std::nullopt), &TouchHandlers::cancelled);
}

}  // namespace qm
