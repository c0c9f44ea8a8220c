// An animation's timelines, and how they write a pose at a given time.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Skeleton.h"

namespace qm::skeleton {

// How a value travels from its key to the next.
struct Curve {
    enum class Kind { Linear, Stepped, Bezier };

    Kind kind = Kind::Linear;
    Vec2 firstHandle;
    Vec2 secondHandle;

    float progressAt(float timeShare) const;
};

struct ValueTimeline {
    enum class Property { Rotation, Translation, Scale, Color };
    using Values = std::array<float, 4>;
    struct Key {
        float time = 0;
        Values values{};
        Curve curve;
    };

    Property property = Property::Rotation;
    int target = 0;  // A slot for the colour, otherwise a bone.
    std::vector<Key> keys;
};

struct AttachmentTimeline {
    struct Key {
        float time = 0;
        std::string attachment;  // Empty: the key clears the slot.
    };

    int slot = 0;
    std::vector<Key> keys;
};

// Only the slots that move are kept, each with its place, so that a key costs what the file says of it whatever the
// number of slots; the others fill the gaps in their set-up order.
struct DrawOrderKey {
    struct Move {
        int slot = 0;
        int place = 0;  // From the back.
    };

    float time = 0;
    std::vector<Move> moves;  // In order of slot, each slot and each place once.
};

// Every list of keys is in order of time.
struct Animation {
    std::string name;
    float duration = 0;
    std::vector<ValueTimeline> values;
    std::vector<AttachmentTimeline> attachments;
    std::vector<DrawOrderKey> drawOrder;
    std::vector<EventKey> events;
    bool isMissing = false;  // It stands in for one that the file lacks.

    // Writes only what is keyed; a timeline does nothing before its first key.
    void apply(Pose& pose, float time) const;
};

}  // namespace qm::skeleton
