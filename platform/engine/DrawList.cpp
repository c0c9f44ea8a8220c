/*
 * Gathers a frame's quads in a flat list, each marked with the index of the clip it was added
 * under. `target_` decides whether addQuad() draws a quad or uses it to shape a clip, and
 * `outerTargets_` holds the targets to go back to, so clips can nest. Each beginStencil() must be
 * followed by beginClippedContent() and then endClip().
 */
#include "engine/DrawList.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

Rect overlap(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x);
    const float y = std::max(a.y, b.y);
    // Rectangles that lie apart give a width or height of 0, never a negative one.
    return {x, y, std::max(0.f, std::min(a.right(), b.right()) - x), std::max(0.f, std::min(a.top(), b.top()) - y)};
}

Rect around(const Rect& a, const Rect& b) {
    const float x = std::min(a.x, b.x);
    const float y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.top(), b.top()) - y};
}

Rect boundsOf(const std::vector<DrawList::Item>& items) {
    // Starting from the first quad matters: an empty Rect would stretch the bounds to the origin.
    Rect bounds = items.empty() ? Rect{} : items.front().quad.bounds();
    for (const auto& item : items) bounds = around(bounds, item.quad.bounds());
    return bounds;
}

bool showsWithin(const Quad& quad, const std::optional<Rect>& limit) {
    const Rect bounds = quad.bounds();
    // The sum is infinite or NaN as soon as either size is, so one test covers both.
    if (!std::isfinite(bounds.width + bounds.height)) return false;
    const Rect shown = limit ? overlap(bounds, *limit) : bounds;
    return shown.width > 0 && shown.height > 0;
}

}  // namespace

Color tinted(Color color, Color tint) {
    // Adding 127 rounds the division, so a tint of 255 leaves a channel exactly as it was.
    const auto times = [](int a, int b) { return static_cast<std::uint8_t>((a * b + 127) / 255); };
    return {times(color.r, tint.r), times(color.g, tint.g), times(color.b, tint.b), times(color.a, tint.a)};
}

Quad Quad::of(const Rect& area, const Transform& toWorld, Color color, const Rect& source) {
    // Picture coordinates grow downwards, so the bottom corners take the larger y.
    const float bottom = source.y + source.height;
    return {{toWorld.apply(Vec2{area.x, area.y}), toWorld.apply(Vec2{area.right(), area.y}),
             toWorld.apply(Vec2{area.right(), area.top()}), toWorld.apply(Vec2{area.x, area.top()})},
            {Vec2{source.x, bottom}, {source.right(), bottom}, {source.right(), source.y}, {source.x, source.y}},
            color};
}

Rect Quad::bounds() const {
    const auto [left, right] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const auto [bottom, top] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    return {left, bottom, right - left, top - bottom};
}

bool DrawList::Clip::isPlainRectangle() const {
    if (inverted || alphaThreshold < 1 || stencil.size() != 1) return false;
    const auto& c = stencil.front().quad.corners;
    // The exact comparison accepts only upright rectangles whose first edge is horizontal; one
    // turned by 90 degrees is refused too.
    return c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x;
}

void DrawList::setView(const Rect& area, float pixelsPerPoint) {
    view_ = area;
    pixelsPerPoint_ = pixelsPerPoint;
}

Vec2 DrawList::snappedToPixel(Vec2 point) const {
    const Vec2 origin = view_ ? view_->origin() : Vec2{};
    // Pixels are counted from the view's corner. At 2 pixels per point from origin 0, 10.3 becomes
    // 20.6, rounds to 21 and comes back as 10.5.
    const Vec2 pixel = (point - origin) * pixelsPerPoint_;
    return origin + Vec2{std::round(pixel.x), std::round(pixel.y)} * (1 / pixelsPerPoint_);
}

void DrawList::clear() {
    items_.clear();
    clips_.clear();
    outerTargets_.clear();
    target_ = {};
}

void DrawList::addQuad(const Quad& quad, const Material& material, float globalZ) {
    if (!showsWithin(quad, limitOf(target_.clip))) return;
    // Tested before the alpha, so a fully transparent quad still takes part in a stencil.
    if (target_.stencilOf != kNoClip) {
        clips_[target_.stencilOf].stencil.push_back({quad, material});
    } else if (quad.color.a > 0) {
        items_.push_back({quad, material, globalZ, target_.clip});
    }
}

void DrawList::beginStencil(bool inverted, float alphaThreshold) {
    // `target_.clip` stays as it is during the stencil, so the stencil's quads are checked against
    // the outer clip's limit.
    outerTargets_.push_back(target_);
    target_.stencilOf = static_cast<int>(clips_.size());
    clips_.push_back({target_.clip, inverted, alphaThreshold});
}

void DrawList::beginClippedContent() {
    Clip& clip = clips_[target_.stencilOf];
    clip.limit = limitOf(clip.outer);
    // Inverted content shows outside the stencil, so only the outer limit can bound it. For a
    // normal clip an empty stencil gives an empty limit, and addQuad() then drops all its content.
    if (!clip.inverted) {
        const Rect bounds = boundsOf(clip.stencil);
        clip.limit = clip.limit ? overlap(bounds, *clip.limit) : bounds;
    }
    // Taking over the outer `stencilOf` lets content clipped inside another clip's stencil go on
    // shaping that stencil.
    target_ = {.clip = target_.stencilOf, .stencilOf = outerTargets_.back().stencilOf};
}

void DrawList::endClip() {
    target_ = outerTargets_.back();
    outerTargets_.pop_back();
}

void DrawList::sortByGlobalZ() {
    const auto behind = [](const Item& a, const Item& b) { return a.globalZ < b.globalZ; };
    // The stable sort keeps tree order among quads of equal z, so later nodes still cover earlier
    // ones.
    if (!std::is_sorted(items_.begin(), items_.end(), behind)) std::stable_sort(items_.begin(), items_.end(), behind);
}

std::optional<Rect> DrawList::limitOf(int clip) const {
    return clip == kNoClip ? view_ : clips_[clip].limit;
}

}  // namespace qm
