/*
 * Poses a skeleton at a given time from an animation's timelines. For each timeline a binary
 * search finds the key in force, which is blended towards the next one along its curve and written
 * over the set-up pose. Bone values are worked out from the set-up pose rather than from the
 * pose's last state, so applying one time twice does not add up.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Pose.h"

namespace qm::skeleton {
namespace {

using Property = ValueTimeline::Property;

// Each halving doubles the precision: 14 leave a span of 1/16384 of the curve.
constexpr int kBezierHalvings = 14;

// One coordinate of the cubic from 0 to 1 with those two handles.
float cubic(float first, float second, float t) {
    const float rest = 1 - t;
    return 3 * rest * t * (rest * first + t * second) + t * t * t;
}

// The last key at or before that time, or null.
template <class Key>
const Key* keyAt(const std::vector<Key>& keys, float time) {
    // Of several keys at one time the last counts: with keys at 0, 1, 1 and 2, time 1 gives the
    // second key at 1.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    return next == keys.begin() ? nullptr : &*(next - 1);
}

// A value that does not change, or that is on its key, comes out exactly: the game compares alphas with 0 and 1.
ValueTimeline::Values valuesAt(const ValueTimeline& timeline, const ValueTimeline::Key& key, float time) {
    ValueTimeline::Values values = key.values;
    // This must come before the next key is read, as the last key has none.
    if (&key == &timeline.keys.back() || time == key.time) return values;
    const ValueTimeline::Key& next = *(&key + 1);
    const float progress = key.curve.progressAt((time - key.time) / (next.time - key.time));
    for (size_t i = 0; i < values.size(); ++i) {
        // From 350 to 10 the change is -340, which the remainder makes 20.
        const float change = next.values[i] - values[i];
        // A bone turns the shorter way round.
        values[i] += progress * (timeline.property == Property::Rotation ? std::remainder(change, 360.f) : change);
    }
    return values;
}

void write(Pose& pose, const ValueTimeline& timeline, const ValueTimeline::Values& values) {
    if (timeline.property == Property::Color) {
        Slot& slot = pose.slot(timeline.target);
        // The attachment is carried over, since a colour timeline must not clear it.
        slot = {values[0], values[1], values[2], values[3], slot.attachment};
        return;
    }
    Bone& bone = pose.bone(timeline.target);
    const Bone& setup = pose.data().bones[timeline.target].setup;
    if (timeline.property == Property::Rotation) {
        bone.rotation = setup.rotation + values[0];
    } else if (timeline.property == Property::Translation) {
        bone.x = setup.x + values[0];
        bone.y = setup.y + values[1];
    } else {
        bone.scaleX = setup.scaleX * values[0];
        bone.scaleY = setup.scaleY * values[1];
    }
}

}  // namespace

float Curve::progressAt(float timeShare) const {
    if (kind == Kind::Linear) return timeShare;
    // The key's value holds until the next key takes over.
    if (kind == Kind::Stepped) return 0;
    float low = 0;
    float high = 1;
    // Finds by bisection where the curve's x equals the time share, then takes its y. This needs x
    // to rise all along, as it does when both handles' x lie within 0 and 1.
    for (int i = 0; i < kBezierHalvings; ++i) {
        const float middle = (low + high) / 2;
        (cubic(firstHandle.x, secondHandle.x, middle) < timeShare ? low : high) = middle;
    }
    return cubic(firstHandle.y, secondHandle.y, (low + high) / 2);
}

void Animation::apply(Pose& pose, float time) const {
    for (const ValueTimeline& timeline : values) {
        if (const auto* key = keyAt(timeline.keys, time)) write(pose, timeline, valuesAt(timeline, *key, time));
    }
    for (const AttachmentTimeline& timeline : attachments) {
        if (const auto* key = keyAt(timeline.keys, time)) pose.show(timeline.slot, key->attachment);
    }
    if (const auto* key = keyAt(drawOrder, time)) pose.setDrawOrder(key->moves);
}

}  // namespace qm::skeleton
