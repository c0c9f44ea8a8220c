/*
 * Holds the longer geometry calculations: a vector's length, the box around a transformed
 * rectangle, and the product and inverse of transforms.
 */
#include "engine/Geometry.h"

#include <algorithm>
#include <cmath>

namespace qm {

float Vec2::length() const {
    return std::hypot(x, y);
}

// All four corners count, as a rotation can make each of them an extreme: a quarter turn makes a 4
// by 2 box 2 by 4.
Rect Transform::apply(const Rect& rect) const {
    const Vec2 p = apply(rect.origin());
    const Vec2 q = apply(Vec2{rect.right(), rect.y});
    const Vec2 r = apply(Vec2{rect.right(), rect.top()});
    const Vec2 s = apply(Vec2{rect.x, rect.top()});
    const auto [left, right] = std::minmax({p.x, q.x, r.x, s.x});
    const auto [bottom, top] = std::minmax({p.y, q.y, r.y, s.y});
    return {left, bottom, right - left, top - bottom};
}

Transform Transform::operator*(const Transform& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
}

Transform Transform::inverse() const {
    const float determinant = a * d - b * c;
    // A node that is scaled to nothing contains no point.
    constexpr float kFarAway = 1e9f;
    // Every point lands at (1e9, 1e9), and the division by zero below is avoided.
    if (determinant == 0) return {0, 0, 0, 0, kFarAway, kFarAway};
    const float k = 1 / determinant;
    // With scale 2 and tx 10, this gives scale 0.5 and tx -5, so 14 goes back to 2.
    return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
}

}  // namespace qm
