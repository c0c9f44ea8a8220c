/*
 * Keeps the tree of nodes and turns it into placement, stage state and drawing. Entering and
 * leaving the stage run from a node down to its children, and a frame is collected the same way,
 * with visit() handing each child its parent's transform. Actions, timers and updates live in
 * lists elsewhere; the node keeps flags that say what it has asked for. Children are put in order
 * only when a frame needs them.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/Listeners.h"
#include "engine/Scheduler.h"
#include "engine/Ticking.h"

namespace qm {
namespace {

int liveNodes = 0;
// Grows with each addChild(), so a child that is added again goes after its siblings of the same
// z.
std::uint64_t arrivals = 0;

}  // namespace

Node* Node::create() {
    return make<Node>();
}

Node::Node() {
    ++liveNodes;
}

// Children that someone else still holds outlive this node, so their parent pointers are cleared.
// Timers need no removal here: their weak target already reads as null.
Node::~Node() {
    stopAllActions();
    unscheduleUpdate();
    for (Node* child : children_) child->parent_ = nullptr;
    --liveNodes;
}

int Node::liveCount() {
    return liveNodes;
}

void Node::addChild(Node* child, int localZ) {
    if (!child) return;
    // The old parent may hold the last reference; without this one the child could die as it is
    // moved.
    const Ref<Node> held = child;
    // No clean-up, so actions and timers survive a change of parent.
    child->removeFromParent(false);
    // An equal z keeps the list in order because the newcomer has the highest arrival: after 0, 2
    // a second 2 fits, while a 1 calls for a sort.
    if (!children_.empty() && localZ < children_.back()->localZ_) childrenSorted_ = false;
    children_.push_back(held);
    child->parent_ = this;
    child->localZ_ = localZ;
    child->arrival_ = ++arrivals;
    // Comes last, so that an override finds the parent and z already set.
    if (running_) child->onEnter();
}

void Node::addChild(Node* child) {
    if (child) addChild(child, child->localZ_);
}

// Exit and clean-up run while the parent is still set. Either may detach the node itself, so the
// parent is read again before the erase.
void Node::removeFromParent(bool cleanup) {
    if (!parent_) return;
    const Ref<Node> held = this;
    if (running_) onExit();
    if (cleanup) this->cleanup();
    if (Node* parent = std::exchange(parent_, nullptr)) std::erase(parent->children_, this);
}

void Node::removeAllChildren(bool cleanup) {
    for (Node* child : std::vector(children_)) {
        if (child->parent_ == this) child->removeFromParent(cleanup);
    }
}

Node* Node::childByTag(int tag) const {
    const auto found = std::ranges::find(children_, tag, &Node::tag);
    return found == children_.end() ? nullptr : found->get();
}

void Node::setLocalZ(int z) {
    // Only marks the parent; the sort waits for its next visit().
    if (std::exchange(localZ_, z) != z && parent_) parent_->childrenSorted_ = false;
}

void Node::sortChildren() {
    if (std::exchange(childrenSorted_, true)) return;
    // Arrivals differ between siblings, so no two keys are equal and an unstable sort still gives
    // one fixed order.
    std::ranges::sort(children_, {}, [](const Ref<Node>& child) { return std::pair(child->localZ_, child->arrival_); });
}

Size Node::contentSize() const {
    return contentSize_;
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
}

Rect Node::boundingBox() const {
    const Size size = contentSize();
    return toParentTransform().apply(Rect{0, 0, size.width, size.height});
}

Transform Node::toParentTransform() const {
    Transform transform{scale_.x, 0, 0, scale_.y, position_.x, position_.y};
    if (rotation_ != 0) {
        // The rotation is clockwise, hence the minus: 90 degrees at scale 1 gives cosine 0 and
        // sine -1, and a matrix that starts 0, -1, 1, 0.
        const float angle = -rotation_ * std::numbers::pi_v<float> / 180;
        const float cosine = std::cos(angle), sine = std::sin(angle);
        transform = {cosine * scale_.x, sine * scale_.x, -sine * scale_.y, cosine * scale_.y, position_.x, position_.y};
    }
    if (anchor_ == Anchor::BottomLeft) return transform;

    // Scaling and turning happen about the anchor even where the position ignores it.
    const Size size = contentSize();
    const Vec2 pivot{anchor_.x * size.width, anchor_.y * size.height};
    // Take size 100 by 50, a centred anchor, position (200, 100) and scale 2. The pivot is (50,
    // 25) and the origin lands at (100, 50), which puts the centre on the position. If the anchor
    // is ignored, the unscaled pivot is added back and the origin is (150, 75).
    const Vec2 origin = transform.apply(-pivot) + (ignoresAnchor_ ? pivot : Vec2{});
    transform.tx = origin.x;
    transform.ty = origin.y;
    return transform;
}

Transform Node::toWorldTransform() const {
    return parent_ ? parent_->toWorldTransform() * toParentTransform() : toParentTransform();
}

Vec2 Node::toLocal(Vec2 world) const {
    return toWorldTransform().inverse().apply(world);
}

Vec2 Node::toWorld(Vec2 local) const {
    return toWorldTransform().apply(local);
}

bool Node::isShown() const {
    return visible_ && running_ && (!parent_ || parent_->isShown());
}

void Node::setOpacity(int opacity) {
    // Clamped before the cast, which would turn 300 into 44.
    color_.a = static_cast<std::uint8_t>(std::clamp(opacity, 0, 255));
}

Color Node::color() const {
    return {color_.r, color_.g, color_.b};
}

void Node::setColor(Color color) {
    color_ = {color.r, color.g, color.b, color_.a};
}

Color Node::displayedColor() const {
    Color shown = color_;
    // The parent's own flag decides, and its displayed alpha already includes what it inherits.
    // Alphas of 128 and 128 give 128 * 128 / 255 = 64.
    if (parent_ && parent_->cascadesOpacity_) shown.a = shown.a * parent_->displayedColor().a / 255;
    return shown;
}

Action* Node::runAction(Action* action) {
    if (action) ActionRun::begin(action, this);
    return action;
}

Action* Node::after(float seconds, std::function<void()> callback) {
    // The wait is itself an action, so stopAllActions() also drops the callback.
    return runAction(act::sequence({act::delay(seconds), act::call(std::move(callback))}));
}

void Node::stopAction(Action* action) {
    ActionRun::stop(action, this);
}

// Takes the last one anew each time, as stopping an action may change the list. The loop relies on
// stop() taking the run out of actions_.
void Node::stopAllActions() {
    while (!actions_.empty()) actions_.back()->stop();
}

int Node::runningActionCount() const {
    return static_cast<int>(actions_.size());
}

// A node belongs in UpdateList exactly while wantsUpdate_ and running_ are both true. Whichever
// flag changes second adds it, and whichever clears first removes it.
void Node::scheduleUpdate() {
    if (!std::exchange(wantsUpdate_, true) && running_) UpdateList::add(this);
}

void Node::unscheduleUpdate() {
    if (std::exchange(wantsUpdate_, false) && running_) UpdateList::remove(this);
}

void Node::schedule(std::string_view key, float interval, std::function<void(float)> tick) {
    hasTimers_ = true;
    Timers::add(this, key, {.interval = interval, .stage = this}, std::move(tick));
}

void Node::scheduleOnce(std::string_view key, float delay, std::function<void()> callback) {
    hasTimers_ = true;
    Timers::add(this, key, {.interval = delay, .once = true, .stage = this},
                [callback = std::move(callback)](float) { callback(); });
}

void Node::unschedule(std::string_view key) {
    Scheduler::unschedule(this, key);
}

void Node::unscheduleAll() {
    unscheduleUpdate();
    if (std::exchange(hasTimers_, false)) Timers::removeAllOf(this);
}

Listener* Node::listenToTouches(TouchHandlers handlers) {
    return touchListeners_.emplace_back(make<TouchListener>(this, std::move(handlers)));
}

// The life-cycle calls walk a copy of the children, since any of them may add or remove a sibling.
void Node::onEnter() {
    if (!std::exchange(running_, true) && wantsUpdate_) UpdateList::add(this);
    for (Node* child : std::vector(children_)) {
        // An earlier sibling's onEnter() may have taken this node off stage, moved the child away,
        // or added it again so that it has already entered.
        if (running_ && child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    if (std::exchange(running_, false) && wantsUpdate_) UpdateList::remove(this);
    for (Node* child : std::vector(children_)) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (Node* child : std::vector(children_)) child->cleanup();
}

void Node::update(float) {}

bool Node::updatesEarly() const {
    return false;
}

void Node::visit(DrawList& list, const Transform& parentToWorld) {
    if (!visible_ || !drawn_) return;
    const Transform toWorld = parentToWorld * toParentTransform();
    sortChildren();
    std::size_t i = 0;
    // Negative z goes behind the node's own drawing, the rest in front: with children at -1, 0 and
    // 3 the order is -1, the node, 0, 3.
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->visit(list, toWorld);
    draw(list, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(list, toWorld);
}

void Node::draw(DrawList&, const Transform&) {}

Layer* Layer::create() {
    return make<Layer>();
}

Layer::Layer() {
    // The position thus places the lower left corner, while scaling and turning stay about the
    // centre.
    setIgnoresAnchorForPosition(true);
    setAnchor(Anchor::Centre);
    Node::setContentSize(Director::winSize());
}

ColorLayer* ColorLayer::create(Color color) {
    return make<ColorLayer>(color);
}

ColorLayer* ColorLayer::create(Color color, Size size) {
    ColorLayer* layer = create(color);
    layer->setContentSize(size);
    return layer;
}

ColorLayer::ColorLayer(Color color) {
    setColor(color);
    // Needed as well, because setColor() keeps the old alpha.
    setOpacity(color.a);
}

void ColorLayer::draw(DrawList& list, const Transform& toWorld) {
    const auto [width, height] = contentSize();
    const Quad quad{.corners = {toWorld.apply(Vec2{0, 0}), toWorld.apply(Vec2{width, 0}),
                                toWorld.apply(Vec2{width, height}), toWorld.apply(Vec2{0, height})},
                    .color = displayedColor()};
    list.addQuad(quad, {}, globalZ());
}

Scene* Scene::create() {
    return make<Scene>();
}

}  // namespace qm
