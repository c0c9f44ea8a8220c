// The order of skins and timelines matters to the game, and a document keeps its members in the order of adding.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "skeleton/Skeleton.h"

namespace art {
namespace {

using Kind = Timeline::Kind;
using Json = rapidjson::Value;
using Allocator = rapidjson::MemoryPoolAllocator<>;

// An animation is as long as its last key, so one that must last longer keys this bone, which carries nothing.
const std::string kClockBone = "_clock";
// Players turn the short way round, so keys must be less than half a turn apart.
constexpr double kWidestTurn = 170;
constexpr double kTurnStep = 30;
// Whole numbers are written without a point; others to the precision of the descriptions.
constexpr double kPrecision = 1e4;
// Below this a double holds whole numbers exactly, and they fit into 64 bits.
constexpr double kLargestWhole = 1e15;

// 0.123456 becomes 0.1235, and 2.00001 becomes the whole number 2. Infinity and NaN fail the first
// test, stay doubles and make the writer refuse the document.
Json number(double value) {
    const double rounded = std::round(value * kPrecision) / kPrecision + 0.0;
    if (std::abs(rounded) < kLargestWhole && rounded == std::trunc(rounded)) {
        return Json(static_cast<std::int64_t>(rounded));
    }
    return Json(rounded);
}

// Pairs a JSON array with the allocator that each addition needs. take moves the array out and
// leaves null behind, so nothing may be added after it.
class Array {
public:
    explicit Array(Allocator& allocator) : allocator_(allocator) {}

    void add(Json value) { json_.PushBack(value, allocator_); }
    Json take() { return std::move(json_); }
    bool empty() const { return json_.Empty(); }

private:
    Allocator& allocator_;
    Json json_{rapidjson::kArrayType};
};

// The same for a JSON object. Adding returns the object itself so that calls can be chained.
// AddMember does not look for an existing member, so callers must not add a name twice.
class Object {
public:
    explicit Object(Allocator& allocator) : allocator_(allocator) {}

    Object& add(const std::string& name, Json value) {
        // Given the allocator, the value copies the name into the pool, so the string passed in
        // may be a temporary.
        json_.AddMember(Json(name.c_str(), static_cast<rapidjson::SizeType>(name.size()), allocator_), value,
                        allocator_);
        return *this;
    }
    Object& text(const std::string& name, const std::string& value) {
        return add(name, Json(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), allocator_));
    }
    Object& number(const std::string& name, double value) { return add(name, art::number(value)); }
    Json take() { return std::move(json_); }
    bool empty() const { return json_.ObjectEmpty(); }

private:
    Allocator& allocator_;
    Json json_{rapidjson::kObjectType};
};

// Values equal to the defaults of Placement are left out, so whoever reads the document must
// assume 0 for position and rotation and 1 for scale.
void addPlacement(Object& object, const Placement& placement) {
    if (placement.position.x != 0) object.number("x", placement.position.x);
    if (placement.position.y != 0) object.number("y", placement.position.y);
    if (placement.rotation != 0) object.number("rotation", placement.rotation);
    if (placement.scale.x != 1) object.number("scaleX", placement.scale.x);
    if (placement.scale.y != 1) object.number("scaleY", placement.scale.y);
}

// With a least length of 3 and the last key at 2.5 the clock is needed; with the last key at 3 it
// is not.
bool needsClock(const Animation& animation) {
    return animation.leastLength > animation.lastKeyTime();
}

// Splits wide turns into small ones. A linear turn from 0 to 360 gives 12 steps, so 11 keys are
// put between, 30 apart. Stepped keys are left alone, as nothing turns on the way to them.
std::vector<Key> inShortTurns(const Timeline& timeline) {
    std::vector<Key> keys{timeline.keys.front()};
    for (size_t i = 1; i < timeline.keys.size(); ++i) {
        const Key& from = timeline.keys[i - 1];
        Key to = timeline.keys[i];
        const double turn = std::abs(to.value.x - from.value.x);
        if (turn > kWidestTurn && !to.easing.stepped) {
            const int steps = std::ceil(turn / kTurnStep);
            for (int step = 1; step < steps; ++step) {
                const double time = std::lerp(from.time, to.time, 1.0 * step / steps);
                // Sampling through valueAt carries the easing into the new keys, which are
                // themselves linear. The time is never before the first key, so there is always a
                // value.
                keys.push_back({.time = time, .value = timeline.valueAt(time)->value});
            }
            // The easing is already in the samples; keeping it would apply it again to the last
            // step.
            to.easing = {};
        }
        keys.push_back(to);
    }
    return keys;
}

// Builds the document part by part, in the order in which the game's reader expects them.
class Document {
public:
    explicit Document(const Skeleton& skeleton) : skeleton_(skeleton) {}

    // Skins, events and animations are built first, but the chain below alone decides the order in
    // the document.
    std::string json() {
        Object skins = object();
        for (const auto& skin : skeleton_.skins) skins.add(skin, skinJson(skin));
        Object animations = object();
        Object events = object();
        std::vector<Event> declared;
        for (const Animation& animation : skeleton_.animations) {
            animations.add(animation.name, animationJson(animation));
            for (const Event& event : animation.events) {
                // Events are declared once for the whole skeleton, by name and in order of first
                // use, however many animations fire them.
                if (!findNamed(declared, event.name)) events.add(declared.emplace_back(event).name, object().take());
            }
        }
        Json document = object()
                            .add("bones", bonesJson())
                            .add("slots", slotsJson())
                            .add("skins", skins.take())
                            .add("events", events.take())
                            .add("animations", animations.take())
                            .take();
        return written(document);
    }

private:
    Object object() { return Object(allocator_); }
    Array array() { return Array(allocator_); }

    static std::string written(const Json& document) {
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                          rapidjson::kWriteValidateEncodingFlag>
            writer(text);
        // The validating flag makes Accept fail on broken UTF-8, and by default the writer also
        // refuses NaN and infinity.
        if (!document.Accept(writer)) throw std::invalid_argument("a name is not UTF-8, or a number is not finite");
        return {text.GetString(), text.GetSize()};
    }

    Json bonesJson() {
        // Works on a copy, so the clock bone never enters the skeleton. It goes in once, after the
        // others, if any animation needs it.
        auto all = skeleton_.bones;
        if (std::ranges::any_of(skeleton_.animations, needsClock)) all.push_back({kClockBone, "root"});
        Array bones = array();
        for (const Bone& bone : all) {
            Object object = this->object();
            object.text("name", bone.name);
            // Only a bone without a parent, such as the root, omits the member.
            if (!bone.parent.empty()) object.text("parent", bone.parent);
            addPlacement(object, bone.placement);
            bones.add(object.take());
        }
        return bones.take();
    }

    Json slotsJson() {
        Array slots = array();
        for (const Slot& slot : skeleton_.slots) {
            Object object = this->object();
            object.text("name", slot.name).text("bone", slot.bone);
            // Reads shown without a test, so it has to be set for every slot; settleShownImage
            // sees to that while the skeleton is read.
            if (!slot.shown->empty()) object.text("attachment", *slot.shown);
            // Compares colours in the form in which they are written, so a difference that hex
            // does not show counts as none.
            if (slot.color.hex() != Color().hex()) object.text("color", slot.color.hex());
            if (slot.additive) object.add("additive", Json(true));
            slots.add(object.take());
        }
        return slots.take();
    }

    // Slots come in the order of the skeleton. Those without an image in this skin are left out,
    // and a skin without images becomes an empty object.
    Json skinJson(const std::string& skin) {
        Object slots = object();
        for (const Slot& slot : skeleton_.slots) {
            Object images = object();
            for (const Image& image : skeleton_.images) {
                if (image.skin != skin || image.slot != slot.name) continue;
                Object object = this->object();
                // The path leads to the drawn region, which several images, also under different
                // names or in different skins, may share.
                object.text("path", regionName(skeleton_, image.region));
                addPlacement(object, image.placement);
                object.number("width", image.size.x).number("height", image.size.y);
                images.add(image.name, object.take());
            }
            if (!images.empty()) slots.add(slot.name, images.take());
        }
        return slots.take();
    }

    // A linear easing writes nothing. An easing must not be both stepped and curved, or "curve"
    // would be added twice.
    void addCurve(Object& key, const Easing& easing) {
        if (easing.stepped) key.text("curve", "stepped");
        if (!easing.bezier) return;
        Array numbers = array();
        for (const double value : *easing.bezier) numbers.add(number(value));
        key.add("curve", numbers.take());
    }

    void addTimeline(Object& target, const Timeline& timeline) {
        const auto keys = timeline.kind == Kind::Rotate ? inShortTurns(timeline) : timeline.keys;
        Array array = this->array();
        for (size_t i = 0; i < keys.size(); ++i) {
            const Key& key = keys[i];
            Object object = this->object();
            object.number("time", key.time);
            switch (timeline.kind) {
                case Kind::Rotate: object.number("angle", key.value.x); break;
                case Kind::Color: object.text("color", key.color.hex()); break;
                case Kind::Attachment:
                    if (key.image.empty()) object.add("name", Json());  // null: the slot shows nothing
                    if (!key.image.empty()) object.text("name", key.image);
                    break;
                default: object.number("x", key.value.x).number("y", key.value.y);
            }
            // A Key holds the way that leads to it, but the document puts the curve on the key
            // where the way starts. For keys 0=0 and 1=5~out the curve goes on the key at 0, and
            // the last key gets none. Images switch at once and need no curve.
            if (i + 1 < keys.size() && timeline.kind != Kind::Attachment) addCurve(object, keys[i + 1].easing);
            array.add(object.take());
        }
        // Indexed by Kind, so the names must stay in the order of that enum.
        constexpr const char* kNames[] = {"translate", "rotate", "scale", "color", "attachment"};
        target.add(kNames[static_cast<int>(timeline.kind)], array.take());
    }

    // Gathers the timelines of either the bones or the slots into one object for each target, with
    // targets in order of first appearance. The pointer into targets is used only before the next
    // one is added.
    Json timelinesByTarget(const std::vector<Timeline>& timelines, bool ofBones) {
        struct Target {
            std::string name;
            Object timelines;
        };
        std::vector<Target> targets;
        for (const Timeline& timeline : timelines) {
            if (timeline.movesBone() != ofBones) continue;
            Target* target = findNamed(targets, timeline.target);
            if (!target) target = &targets.emplace_back(Target{timeline.target, object()});
            addTimeline(target->timelines, timeline);
        }
        Object object = this->object();
        for (Target& target : targets) object.add(target.name, target.timelines.take());
        return object.take();
    }

    Json drawOrdersJson(const Animation& animation) {
        Array orders = array();
        for (const DrawOrder& order : animation.drawOrders) {
            Array offsets = array();
            // The map is sorted, so offsets come out by rising slot index, whatever order the
            // description used. An order without offsets still writes its time and an empty list.
            for (const auto& [slot, offset] : order.offsets) {
                offsets.add(object().text("slot", skeleton_.slots[slot].name).number("offset", offset).take());
            }
            orders.add(object().number("time", order.time).add("offsets", offsets.take()).take());
        }
        return orders.take();
    }

    Json animationJson(const Animation& animation) {
        auto timelines = animation.timelines;
        // Two keys with angle 0, at 0 and at the least length, stretch the animation without
        // moving anything. bonesJson adds the bone under the same condition, so the two must
        // agree.
        if (needsClock(animation)) timelines.push_back({Kind::Rotate, kClockBone, {{0}, {animation.leastLength}}});
        Array events = array();
        for (const Event& event : animation.events) {
            events.add(object().number("time", event.time).text("name", event.name).take());
        }

        Object object = this->object();
        // Groups that turn out empty are left out altogether.
        if (Json slots = timelinesByTarget(timelines, false); !slots.ObjectEmpty())
            object.add("slots", std::move(slots));
        if (Json bones = timelinesByTarget(timelines, true); !bones.ObjectEmpty())
            object.add("bones", std::move(bones));
        if (Json orders = drawOrdersJson(animation); !orders.Empty()) object.add("drawOrder", std::move(orders));
        if (!events.empty()) object.add("events", events.take());
        return object.take();
    }

    const Skeleton& skeleton_;
    // Owns the memory behind every value made here, so the text has to be written while the
    // Document still exists.
    Allocator allocator_;
};

}  // namespace

// Named after the first image that uses the region, for instance "hat.3"; the number keeps names
// apart when images share one. "unused" occurs when a later image has replaced the only one that
// used the region.
std::string regionName(const Skeleton& skeleton, size_t region) {
    const auto image = std::ranges::find(skeleton.images, region, &Image::region);
    return (image == skeleton.images.end() ? "unused" : image->name) + "." + std::to_string(region);
}

std::string skeletonJson(const Skeleton& skeleton) {
    return Document(skeleton).json();
}

}  // namespace art
