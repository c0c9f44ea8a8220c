// The order of skins and timelines matters to the game, so the text is put together here and not by a JSON library.
#include <cmath>

#include "skeleton/Skeleton.h"

namespace art {
namespace {

using Kind = Timeline::Kind;

// An animation is as long as its last key, so one that must last longer keys this bone, which carries nothing.
const std::string kClockBone = "_clock";
// Players turn the short way round, so keys must be less than half a turn apart.
constexpr double kWidestTurn = 170;
constexpr double kTurnStep = 30;

std::string quoted(const std::string& text) {
    std::string result = "\"";
    for (const char c : text) result += c == '"' || c == '\\' ? std::string{'\\', c} : std::string{c};
    return result + '"';
}

class Array {
public:
    void add(const std::string& json) { items_ += (items_.empty() ? "" : ",") + json; }
    std::string json() const { return "[" + items_ + "]"; }
    bool empty() const { return items_.empty(); }

private:
    std::string items_;
};

class Object {
public:
    Object& add(const std::string& name, const std::string& json) {
        members_ += (members_.empty() ? "" : ",") + quoted(name) + ":" + json;
        return *this;
    }
    Object& text(const std::string& name, const std::string& value) { return add(name, quoted(value)); }
    Object& number(const std::string& name, double value) { return add(name, toText(value)); }
    std::string json() const { return "{" + members_ + "}"; }
    bool empty() const { return members_.empty(); }

private:
    std::string members_;
};

void addPlacement(Object& object, const Placement& placement) {
    if (placement.position.x != 0) object.number("x", placement.position.x);
    if (placement.position.y != 0) object.number("y", placement.position.y);
    if (placement.rotation != 0) object.number("rotation", placement.rotation);
    if (placement.scale.x != 1) object.number("scaleX", placement.scale.x);
    if (placement.scale.y != 1) object.number("scaleY", placement.scale.y);
}

bool needsClock(const Animation& animation) {
    return animation.leastLength > animation.lastKeyTime();
}

std::string bonesJson(const Skeleton& skeleton) {
    auto all = skeleton.bones;
    if (std::ranges::any_of(skeleton.animations, needsClock)) all.push_back({kClockBone, "root"});
    Array bones;
    for (const Bone& bone : all) {
        Object object = Object().text("name", bone.name);
        if (!bone.parent.empty()) object.text("parent", bone.parent);
        addPlacement(object, bone.placement);
        bones.add(object.json());
    }
    return bones.json();
}

std::string slotsJson(const Skeleton& skeleton) {
    Array slots;
    for (const Slot& slot : skeleton.slots) {
        Object object = Object().text("name", slot.name).text("bone", slot.bone);
        if (!slot.shown->empty()) object.text("attachment", *slot.shown);
        if (slot.color.hex() != Color().hex()) object.text("color", slot.color.hex());
        if (slot.additive) object.add("additive", "true");
        slots.add(object.json());
    }
    return slots.json();
}

std::string skinJson(const Skeleton& skeleton, const std::string& skin) {
    Object slots;
    for (const Slot& slot : skeleton.slots) {
        Object images;
        for (const Image& image : skeleton.images) {
            if (image.skin != skin || image.slot != slot.name) continue;
            Object object = Object().text("path", regionName(skeleton, image.region));
            addPlacement(object, image.placement);
            images.add(image.name, object.number("width", image.size.x).number("height", image.size.y).json());
        }
        if (!images.empty()) slots.add(slot.name, images.json());
    }
    return slots.json();
}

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
                keys.push_back({.time = time, .value = timeline.valueAt(time)->value});
            }
            to.easing = {};
        }
        keys.push_back(to);
    }
    return keys;
}

void addCurve(Object& key, const Easing& easing) {
    if (easing.stepped) key.text("curve", "stepped");
    if (!easing.bezier) return;
    Array numbers;
    for (const double number : *easing.bezier) numbers.add(toText(number));
    key.add("curve", numbers.json());
}

void addTimeline(Object& target, const Timeline& timeline) {
    const auto keys = timeline.kind == Kind::Rotate ? inShortTurns(timeline) : timeline.keys;
    Array array;
    for (size_t i = 0; i < keys.size(); ++i) {
        const Key& key = keys[i];
        Object object = Object().number("time", key.time);
        switch (timeline.kind) {
            case Kind::Rotate: object.number("angle", key.value.x); break;
            case Kind::Color: object.text("color", key.color.hex()); break;
            case Kind::Attachment: object.add("name", key.image.empty() ? "null" : quoted(key.image)); break;
            default: object.number("x", key.value.x).number("y", key.value.y);
        }
        if (i + 1 < keys.size() && timeline.kind != Kind::Attachment) addCurve(object, keys[i + 1].easing);
        array.add(object.json());
    }
    constexpr const char* kNames[] = {"translate", "rotate", "scale", "color", "attachment"};
    target.add(kNames[static_cast<int>(timeline.kind)], array.json());
}

Object timelinesByTarget(const std::vector<Timeline>& timelines, bool ofBones) {
    struct Target {
        std::string name;
        Object timelines;
    };
    std::vector<Target> targets;
    for (const Timeline& timeline : timelines) {
        if (timeline.movesBone() != ofBones) continue;
        Target* target = findNamed(targets, timeline.target);
        addTimeline((target ? *target : targets.emplace_back(Target{timeline.target})).timelines, timeline);
    }
    Object object;
    for (const Target& target : targets) object.add(target.name, target.timelines.json());
    return object;
}

std::string animationJson(const Skeleton& skeleton, const Animation& animation) {
    auto timelines = animation.timelines;
    if (needsClock(animation)) timelines.push_back({Kind::Rotate, kClockBone, {{0}, {animation.leastLength}}});
    Array orders;
    for (const DrawOrder& order : animation.drawOrders) {
        Array offsets;
        for (const auto& [slot, offset] : order.offsets) {
            offsets.add(Object().text("slot", skeleton.slots[slot].name).number("offset", offset).json());
        }
        orders.add(Object().number("time", order.time).add("offsets", offsets.json()).json());
    }
    Array events;
    for (const Event& event : animation.events) {
        events.add(Object().number("time", event.time).text("name", event.name).json());
    }

    Object object;
    if (const Object slots = timelinesByTarget(timelines, false); !slots.empty()) object.add("slots", slots.json());
    if (const Object bones = timelinesByTarget(timelines, true); !bones.empty()) object.add("bones", bones.json());
    if (!orders.empty()) object.add("drawOrder", orders.json());
    if (!events.empty()) object.add("events", events.json());
    return object.json();
}

}  // namespace

std::string regionName(const Skeleton& skeleton, size_t region) {
    const auto image = std::ranges::find(skeleton.images, region, &Image::region);
    return (image == skeleton.images.end() ? "unused" : image->name) + "." + std::to_string(region);
}

std::string skeletonJson(const Skeleton& skeleton) {
    Object skins;
    for (const auto& skin : skeleton.skins) skins.add(skin, skinJson(skeleton, skin) + "\n");
    Object animations;
    Object events;
    std::vector<Event> declared;
    for (const Animation& animation : skeleton.animations) {
        animations.add(animation.name, animationJson(skeleton, animation) + "\n");
        for (const Event& event : animation.events) {
            if (!findNamed(declared, event.name)) events.add(declared.emplace_back(event).name, "{}");
        }
    }
    Object document;
    document.add("bones", bonesJson(skeleton) + "\n").add("slots", slotsJson(skeleton) + "\n");
    return document.add("skins", skins.json()).add("events", events.json()).add("animations", animations.json()).json();
}

}  // namespace art
