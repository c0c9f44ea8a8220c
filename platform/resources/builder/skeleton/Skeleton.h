// A skeleton as a description gives it, with its images drawn.
#pragma once

#include <algorithm>
#include <array>

#include "drawing/Shape.h"

namespace art {

struct Placement {
    Pair position;
    double rotation = 0;
    Pair scale{1, 1};

    cairo_matrix_t matrix() const { return placement(position, rotation, scale); }
};

struct Bone {
    std::string name;
    std::string parent;
    Placement placement;
};

struct Slot {
    std::string name;
    std::string bone;
    // Unset until the description says what the slot shows at first; empty for nothing.
    std::optional<std::string> shown;
    Color color;
    bool additive = false;
    bool fades = true;
    Options imageOptions;
};

struct Image {
    std::string skin;
    std::string slot;
    std::string name;
    Placement placement;
    Pair size;
    size_t region = 0;
};

// The way from the key before to a key.
struct Easing {
    bool stepped = false;
    std::optional<std::array<double, 4>> bezier;

    double progressAt(double share) const;
};

struct Key {
    double time = 0;
    Easing easing;
    // An offset, a scale, or an angle in x.
    Pair value;
    Color color;
    std::string image;
};

struct Timeline {
    enum class Kind { Translate, Rotate, Scale, Color, Attachment };

    Kind kind;
    std::string target;
    std::vector<Key> keys;

    bool movesBone() const { return kind <= Kind::Scale; }
    std::optional<Key> valueAt(double time) const;
};

struct Event {
    double time;
    std::string name;
};

struct DrawOrder {
    double time;
    // Offsets by the index of the slot.
    std::map<size_t, int> offsets;
};

struct Animation {
    std::string name;
    std::vector<Timeline> timelines;
    std::vector<Event> events;
    std::vector<DrawOrder> drawOrders;
    double leastLength = 0;

    double lastKeyTime() const;
};

struct Skeleton {
    std::vector<Bone> bones{{"root"}};
    std::vector<Slot> slots;
    std::vector<std::string> skins{"default"};
    std::vector<Image> images;
    std::vector<Canvas> regions;
    std::vector<Animation> animations;
};

template <typename List>
auto* findNamed(List& list, const std::string& name) {
    const auto found = std::ranges::find(list, name, &List::value_type::name);
    return found == list.end() ? nullptr : &*found;
}

Skeleton readSkeleton(const Block& block, const Palette& palette);
// Adds to the animations that the statement names. The skeleton's bones, slots and images must be complete.
void readAnimation(const Statement& statement, const Palette& palette, Skeleton& skeleton);

std::string skeletonJson(const Skeleton& skeleton);
std::string regionName(const Skeleton& skeleton, size_t region);

}  // namespace art
