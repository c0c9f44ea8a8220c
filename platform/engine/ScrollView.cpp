/*
 * Lets a finger drag a container node inside a fixed view, fling it and have it spring back from
 * its limits. The touch handlers take finger_ from Up through Down to Dragging and feed dragBy(),
 * which moves the container at once. In each frame update() turns the dragged distance into
 * velocity_, or hands over to coast() once the finger has lifted. The container's position is the
 * offset itself, and noticeScrolling() compares it with noticedOffset_ to report changes.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/DrawList.h"

namespace qm {
namespace {

constexpr float kDragThreshold = 16;      // Points that a tap may wander.
constexpr float kOverscrollShare = 0.5f;  // Of the finger's step, beyond the limits.
constexpr float kRestSpeed = 30;          // Points a second.
constexpr float kRestDistance = 0.5f;

// Rates of exponential decay, per second.
constexpr float kVelocityMemory = 30;
constexpr float kFriction = 3;
constexpr float kOverscrollFriction = 35;
constexpr float kSpring = 14;

float decay(float rate, float dt) {
    return std::exp(-rate * dt);
}

}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    return make<ScrollView>(viewSize, container);
}

ScrollView::ScrollView(Size viewSize, Node* container) : viewSize_(viewSize) {
    setAnchor(Anchor::BottomLeft);
    setContainer(container ? container : Layer::create());
    listenToTouches({.swallow = false,
                     .began = [this](const Touch& touch) { return touchBegan(touch); },
                     .moved = [this](const Touch& touch) { touchMoved(touch); },
                     .ended = [this](const Touch& touch) { touchEnded(touch); },
                     .cancelled = [this](const Touch&) { dropTouch(); }});
}

Node* ScrollView::container() const {
    return container_;
}

// Null is ignored, so container_ stays set after construction and the other methods use it
// unchecked. An old container that has since moved to another parent is left there.
void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    if (container_ && container_->parent() == this) container_->removeFromParent();
    container_ = container;
    container->setAnchor(Anchor::BottomLeft);
    Node::addChild(container, container->localZ());
}

Size ScrollView::viewSize() const {
    return viewSize_;
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
}

Size ScrollView::contentSize() const {
    return container_->contentSize();
}

void ScrollView::setContentSize(Size size) {
    container_->setContentSize(size);
}

void ScrollView::addChild(Node* child, int localZ) {
    if (child == container_) {
        Node::addChild(child, localZ);
    } else {
        container_->addChild(child, localZ);
    }
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
}

void ScrollView::setBounces(bool bounces) {
    bounces_ = bounces;
}

void ScrollView::setClips(bool clips) {
    clips_ = clips;
}

bool ScrollView::isTouchEnabled() const {
    return touchEnabled_;
}

void ScrollView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) dropTouch();
}

bool ScrollView::isDragging() const {
    return finger_ == Finger::Dragging;
}

void ScrollView::onScroll(std::function<void()> listener) {
    scrollListener_ = std::move(listener);
}

// The offset.

Vec2 ScrollView::contentOffset() const {
    return container_->position();
}

void ScrollView::setContentOffset(Vec2 offset) {
    stopMoving();
    container_->setPosition(offset);
    noticeScrolling();
}

void ScrollView::scrollTo(Vec2 offset, float seconds) {
    stopMoving();
    glide_ = container_->runAction(act::moveTo(seconds, offset));
}

// A view 400 high with content 1000 high at scale 1 gives -600, which puts the content's top at
// the view's top.
Vec2 ScrollView::minOffset() const {
    const Size content = contentSize();
    return {viewSize_.width - content.width * container_->scaleX(),
            viewSize_.height - content.height * container_->scaleY()};
}

Vec2 ScrollView::maxOffset() const {
    return {};
}

// Content that is lower than the view hangs from its top, and content that is narrower keeps to the left.
Vec2 ScrollView::clamped(Vec2 offset) const {
    const Vec2 low = minOffset();
    const Vec2 high = maxOffset();
    // The nesting decides which limit wins when the content is smaller than the view. With a view
    // of 400 and content of 300, low is 100 and high is 0: x ends at 0, y at 100.
    if (direction_ != Direction::Vertical) offset.x = std::min(std::max(offset.x, low.x), high.x);
    if (direction_ != Direction::Horizontal) offset.y = std::max(std::min(offset.y, high.y), low.y);
    return offset;
}

Vec2 ScrollView::alongDirection(Vec2 step) const {
    return {direction_ == Direction::Vertical ? 0 : step.x, direction_ == Direction::Horizontal ? 0 : step.y};
}

void ScrollView::stopMoving() {
    container_->stopAction(glide_);
    coasting_ = false;
    velocity_ = {};
}

void ScrollView::noticeScrolling() {
    // The new offset is stored before the call, so a listener that sets the offset again is
    // compared with the latest one.
    if (std::exchange(noticedOffset_, contentOffset()) != contentOffset()) scrolled();
}

void ScrollView::scrolled() {
    // Calls a copy, because the listener may replace itself through onScroll() while it runs.
    if (const auto listener = scrollListener_) listener();
}

void ScrollView::tapped(Vec2) {}

// The finger.

bool ScrollView::touchBegan(const Touch& touch) {
    const Rect view{0, 0, viewSize_.width, viewSize_.height};
    if (!touchEnabled_ || !isShown() || !view.contains(toLocal(touch.location))) return false;
    finger_ = Finger::Down;
    // While the finger is down update() does not coast, so a touch halts a fling. Lifting it
    // resumes coast() without speed, which only brings back any overscroll.
    velocity_ = draggedThisFrame_ = {};
    return true;
}

void ScrollView::touchMoved(const Touch& touch) {
    if (finger_ == Finger::Up) return;
    // The first step counts from the start of the touch, so the points spent on reaching the
    // threshold are not lost: the content catches up with the finger.
    const Vec2 from = isDragging() ? touch.previous : touch.start;
    if (!isDragging()) {
        if ((touch.location - touch.start).length() < kDragThreshold) return;
        // Must come before coasting_ is set below, since it clears that flag too.
        stopMoving();
        finger_ = Finger::Dragging;
        coasting_ = true;
    }
    dragBy(alongDirection(toLocal(touch.location) - toLocal(from)));
}

void ScrollView::dragBy(Vec2 step) {
    draggedThisFrame_ += step;
    // Beyond a limit the content lags behind the finger, so first find where the finger alone would have it.
    const Vec2 within = clamped(contentOffset());
    // Example: at 10 points past a limit of 0 the finger alone would be at 20; a step of 6 makes
    // 26, shown as 13. Without bouncing, the start is the limit itself.
    const Vec2 free = within + (contentOffset() - within) * (bounces_ ? 1 / kOverscrollShare : 0) + step;
    const Vec2 limited = clamped(free);
    container_->setPosition(bounces_ ? limited + (free - limited) * kOverscrollShare : limited);
    noticeScrolling();
}

void ScrollView::touchEnded(const Touch& touch) {
    if (std::exchange(finger_, Finger::Up) == Finger::Down) tapped(container_->toLocal(touch.location));
}

// coasting_ is kept, so content dropped beyond a limit still springs back, only without a fling.
void ScrollView::dropTouch() {
    if (std::exchange(finger_, Finger::Up) != Finger::Up) velocity_ = {};
}

// Frames.

void ScrollView::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

void ScrollView::onExit() {
    dropTouch();
    Layer::onExit();
}

void ScrollView::update(float dt) {
    if (isDragging() && dt > 0) {
        const float kept = decay(kVelocityMemory, dt);
        // Blends the past velocity with this frame's speed. At 60 frames a second kept is about
        // 0.61, so 10 points in one frame from rest give 0.39 * 600, about 235. While the finger
        // pauses, the velocity fades.
        velocity_ = velocity_ * kept + std::exchange(draggedThisFrame_, {}) * ((1 - kept) / dt);
    } else if (finger_ == Finger::Up && coasting_) {
        coast(dt);
    }
    noticeScrolling();  // Screens also move the container themselves.
}

void ScrollView::coast(float dt) {
    const Vec2 free = contentOffset() + velocity_ * dt;
    const Vec2 limited = clamped(free);
    const Vec2 overscroll = bounces_ ? (free - limited) * decay(kSpring, dt) : Vec2{};
    velocity_.x *= decay(free.x == limited.x ? kFriction : kOverscrollFriction, dt);
    velocity_.y *= decay(free.y == limited.y ? kFriction : kOverscrollFriction, dt);
    coasting_ = velocity_.length() > kRestSpeed || overscroll.length() > kRestDistance;
    // At rest the last half point or less is dropped, so the content ends exactly on its limit.
    container_->setPosition(coasting_ ? limited + overscroll : limited);
}

void ScrollView::visit(DrawList& list, const Transform& parentToWorld) {
    if (!clips_ || !isVisible() || !isDrawn()) {
        Layer::visit(list, parentToWorld);
        return;
    }
    const Rect view{0, 0, viewSize_.width, viewSize_.height};
    // The view's quad goes between these two calls as the shape that clips the content drawn after
    // it.
    list.beginStencil(false, 1);
    list.addQuad(Quad::of(view, parentToWorld * toParentTransform(), kWhite), {}, globalZ());
    list.beginClippedContent();
    Layer::visit(list, parentToWorld);
    list.endClip();
}

}  // namespace qm
