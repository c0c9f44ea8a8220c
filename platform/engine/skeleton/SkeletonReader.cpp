// Turns a skeleton's JSON into SkeletonData. A member of the wrong type, or a number out of range, counts as missing;
// what cannot be used is logged by name and left out.
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <span>

#include "engine/Log.h"
#include "engine/skeleton/SkeletonData.h"

namespace qm::skeleton {
namespace {

using Json = rapidjson::Value;
using Property = ValueTimeline::Property;

// Far beyond any skeleton's lengths, angles and times, and far inside a float's range: a larger number is damage,
// such as a key that would hold an animation for ever.
constexpr double kLargestNumber = 1e9;

// No real animation lasts an hour. A later key is damage too, read as if at the start, so that nothing waits for it.
constexpr double kLatestKeyTime = 3600;

const Json& member(const Json& object, const char* name) {
    static const Json missing;
    if (!object.IsObject()) return missing;
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? missing : found->value;
}

std::span<const Json> elements(const Json& array) {
    return array.IsArray() ? std::span(array.Begin(), array.End()) : std::span<const Json>();
}

std::span<const Json::Member> members(const Json& object) {
    if (!object.IsObject() || object.ObjectEmpty()) return {};
    return {&*object.MemberBegin(), object.MemberCount()};
}

// Whole, with any NUL that the JSON escapes.
std::string text(const Json& value, const std::string& fallback = "") {
    return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : fallback;
}

std::string quoted(const std::string& name) {
    return '"' + escaped(name) + '"';
}

// From "rrggbbaa"; white without it.
ValueTimeline::Values colorOf(const Json& object) {
    const std::string digits = text(member(object, "color"));
    std::uint32_t packed = 0xffffffff;
    if (digits.size() == 8) std::from_chars(digits.data(), digits.data() + digits.size(), packed, 16);
    const auto channel = [packed](int shift) { return static_cast<float>(packed >> shift & 0xff) / 255; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

// Bottom left, bottom right, top right, top left.
std::array<Vec2, 4> pixelsOf(const AtlasRegion& region) {
    const auto [left, top] = region.topLeft;
    const float right = left + (region.rotated ? region.size.height : region.size.width);
    const float bottom = top + (region.rotated ? region.size.width : region.size.height);
    if (region.rotated) return {{{right, bottom}, {right, top}, {left, top}, {left, bottom}}};
    return {{{left, bottom}, {right, bottom}, {right, top}, {left, top}}};
}

// The part of the picture that trimming has left, in shares of the whole.
Rect keptShare(const AtlasRegion* region) {
    if (!region || region->untrimmed.width <= 0 || region->untrimmed.height <= 0) return {0, 0, 1, 1};
    const auto [width, height] = region->untrimmed;
    return {region->trimOffset.x / width, region->trimOffset.y / height, region->size.width / width,
            region->size.height / height};
}

std::array<Vec2, 4> cornersOf(const Attachment& picture, Rect kept) {
    const Transform toBone = placement({picture.x, picture.y}, picture.rotation, picture.scaleX, picture.scaleY);
    const auto corner = [&](float x, float y) {
        return toBone.apply(Vec2{(x - 0.5f) * picture.width, (y - 0.5f) * picture.height});
    };
    return {corner(kept.x, kept.y), corner(kept.right(), kept.y), corner(kept.right(), kept.top()),
            corner(kept.x, kept.top())};
}

class Reader {
public:
    Reader(const std::string& file, const Atlas& atlas, float scale) : file_(file), atlas_(atlas), scale_(scale) {}

    SkeletonData read(const Json& root) {
        data_.pages = atlas_.pages;
        logOtherSections(root, {"skeleton", "bones", "slots", "skins", "events", "animations"});
        for (const Json& bone : elements(member(root, "bones"))) readBone(bone);
        for (const Json& slot : elements(member(root, "slots"))) readSlot(slot);
        for (const auto& [name, skin] : members(member(root, "skins"))) readSkin(text(name), skin);
        for (const auto& [name, animation] : members(member(root, "animations"))) readAnimation(text(name), animation);
        logLackedRegions();
        return std::move(data_);
    }

private:
    void log(const char* problem, const std::string& name) const {
        errorLog("%s: %s %s", file_.c_str(), problem, quoted(name).c_str());
    }

    // Each lacking attachment is named, but an atlas that lacks regions is most often cut short: that is said once.
    void logLackedRegions() const {
        if (lackedRegions_.empty()) return;
        const size_t count = lackedRegions_.size();
        errorLog("%s: it lacks %zu region%s that %s draws; it may be cut short or damaged", atlas_.file.c_str(), count,
                 count == 1 ? "" : "s", file_.c_str());
    }

    void logOtherSections(const Json& object, std::initializer_list<std::string_view> known) const {
        for (const auto& section : members(object)) {
            const std::string name = text(section.name);
            if (std::ranges::find(known, name) == known.end()) log("unsupported section", name);
        }
    }

    const int* indexIn(const NameMap<int>& indexes, const Json& name, const char* problem) const {
        const int* index = lookUp(indexes, text(name));
        if (!index) log(problem, text(name));
        return index;
    }
    const int* boneNamed(const Json& name) const { return indexIn(data_.boneIndexes, name, "unknown bone"); }
    const int* slotNamed(const Json& name) const { return indexIn(data_.slotIndexes, name, "unknown slot"); }

    // A member that is not a number gives the fallback silently; a number out of range gives it with a line in the
    // log, once for each member of each bone, attachment or animation.
    float number(const Json& object, const char* name, float fallback = 0, double largest = kLargestNumber) const {
        return numberIn(member(object, name), name, fallback, largest);
    }
    float numberIn(const Json& value, const char* name, float fallback = 0, double largest = kLargestNumber) const {
        if (!value.IsNumber()) return fallback;
        const double number = value.GetDouble();
        if (std::abs(number) <= largest) return static_cast<float>(number);
        if (numbersLogged_.insert(place_ + '/' + name).second) {
            errorLog("%s: in %s, \"%s\" is out of range: %g", file_.c_str(), place_.c_str(), name, number);
        }
        return fallback;
    }
    float length(const Json& object, const char* name) const { return number(object, name) * scale_; }

    Curve curveOf(const Json& key) const {
        const Json& curve = member(key, "curve");
        if (const auto handles = elements(curve); handles.size() == 4) {
            return {Curve::Kind::Bezier,
                    {numberIn(handles[0], "curve"), numberIn(handles[1], "curve")},
                    {numberIn(handles[2], "curve"), numberIn(handles[3], "curve")}};
        }
        return {text(curve) == "stepped" ? Curve::Kind::Stepped : Curve::Kind::Linear};
    }

    // Reads one timeline's keys in order of time, and stretches the animation to the last of them.
    template <class ReadKey>
    auto readKeys(const Json& list, Animation& animation, ReadKey readKey) const {
        using Key = decltype(readKey(list));
        std::vector<Key> keys;
        for (const Json& json : elements(list)) {
            Key& key = keys.emplace_back(readKey(json));
            key.time = std::max(0.f, number(json, "time", 0, kLatestKeyTime));
            animation.duration = std::max(animation.duration, key.time);
        }
        std::ranges::stable_sort(keys, {}, &Key::time);
        return keys;
    }

    template <class Placed>
    void readPlacement(const Json& json, Placed& placed) const {
        placed.x = length(json, "x");
        placed.y = length(json, "y");
        placed.rotation = number(json, "rotation");
        placed.scaleX = number(json, "scaleX", 1);
        placed.scaleY = number(json, "scaleY", 1);
    }

    void readBone(const Json& json) {
        place_ = "the bone " + quoted(text(member(json, "name")));
        BoneData bone;
        const Json& parentName = member(json, "parent");
        if (const int* parent = parentName.IsNull() ? nullptr : boneNamed(parentName)) bone.parent = *parent;
        readPlacement(json, bone.setup);
        data_.boneIndexes.emplace(text(member(json, "name")), data_.bones.size());
        data_.bones.push_back(bone);
    }

    void readSlot(const Json& json) {
        const int* bone = boneNamed(member(json, "bone"));
        if (!bone) return;
        const std::string name = text(member(json, "name"));
        const std::string blend = text(member(json, "blend"), "normal");
        if (blend != "normal" && blend != "additive") log("unsupported blend mode", blend);
        const auto [r, g, b, a] = colorOf(json);
        data_.slotIndexes.emplace(name, data_.slots.size());
        data_.slots.push_back({.name = name,
                               .bone = *bone,
                               .setup = {r, g, b, a},
                               .attachment = text(member(json, "attachment")),
                               .additive = blend == "additive" || member(json, "additive").IsTrue()});
    }

    void readSkin(const std::string& name, const Json& json) {
        Skin& skin = name == data_.skins.front().name ? data_.skins.front() : data_.skins.emplace_back(Skin{name});
        for (const auto& [slotName, attachments] : members(json)) {
            const int* slot = slotNamed(slotName);
            if (!slot) continue;
            for (const auto& [key, attachment] : members(attachments)) {
                if (text(member(attachment, "type"), "region") == "region") {
                    place_ = "the attachment " + quoted(text(key));
                    skin.picturesBySlot[*slot][text(key)] = readPicture(text(key), attachment);
                } else {
                    log("unsupported kind of attachment", text(key));
                }
            }
        }
    }

    Picture readPicture(const std::string& key, const Json& json) const {
        Picture picture;
        picture.name = key;
        readPlacement(json, picture);
        picture.width = length(json, "width");
        picture.height = length(json, "height");
        std::tie(picture.r, picture.g, picture.b, picture.a) = std::tuple_cat(colorOf(json));

        const std::string regionName = text(member(json, "path"), text(member(json, "name"), key));
        const AtlasRegion* region = lookUp(atlas_.regions, regionName);
        // The atlas has logged what it lacks if it names no page, and the regions that it holds but cannot place.
        if (!region && !atlas_.pages.empty()) {
            log("the atlas lacks the region", regionName);
            lackedRegions_.insert(regionName);
        }
        if (region && region->page == AtlasRegion::kDamaged) region = nullptr;
        picture.corners = cornersOf(picture, keptShare(region));
        if (region) {
            picture.page = region->page;
            picture.pixels = pixelsOf(*region);
        }
        return picture;
    }

    void readAnimation(const std::string& name, const Json& json) {
        place_ = "the animation " + quoted(name);
        Animation& animation = data_.animations[name] = {.name = name};
        logOtherSections(json, {"bones", "slots", "drawOrder", "draworder", "events"});
        for (const auto& [boneName, timelines] : members(member(json, "bones"))) {
            if (const int* bone = boneNamed(boneName)) readBoneTimelines(*bone, timelines, animation);
        }
        for (const auto& [slotName, timelines] : members(member(json, "slots"))) {
            if (const int* slot = slotNamed(slotName)) readSlotTimelines(*slot, timelines, animation);
        }
        const Json& drawOrder = member(json, member(json, "drawOrder").IsNull() ? "draworder" : "drawOrder");
        animation.drawOrder = readKeys(drawOrder, animation, [this](const Json& key) { return readDrawOrder(key); });
        animation.events = readKeys(member(json, "events"), animation,
                                    [](const Json& key) { return EventKey{.name = text(member(key, "name"))}; });
    }

    void readBoneTimelines(int bone, const Json& timelines, Animation& animation) const {
        for (const auto& [name, keys] : members(timelines)) {
            const std::string kind = text(name);
            if (kind == "rotate") {
                readValues(Property::Rotation, bone, keys, animation);
            } else if (kind == "translate") {
                readValues(Property::Translation, bone, keys, animation);
            } else if (kind == "scale") {
                readValues(Property::Scale, bone, keys, animation);
            } else {
                log("unsupported timeline", kind);
            }
        }
    }

    void readSlotTimelines(int slot, const Json& timelines, Animation& animation) const {
        const auto readAttachment = [&](const Json& key) {
            return AttachmentKey{.slot = data_.slots[slot].name, .attachment = text(member(key, "name"))};
        };
        for (const auto& [name, keys] : members(timelines)) {
            const std::string kind = text(name);
            if (kind == "color") {
                readValues(Property::Color, slot, keys, animation);
            } else if (kind == "attachment") {
                animation.attachments.push_back({slot, readKeys(keys, animation, readAttachment)});
            } else {
                log("unsupported timeline", kind);
            }
        }
    }

    void readValues(Property property, int target, const Json& keys, Animation& animation) const {
        const auto readKey = [&](const Json& key) {
            return ValueTimeline::Key{.values = valuesOf(property, key), .curve = curveOf(key)};
        };
        animation.values.push_back({property, target, readKeys(keys, animation, readKey)});
    }

    ValueTimeline::Values valuesOf(Property property, const Json& key) const {
        switch (property) {
            case Property::Rotation: return {number(key, "angle")};
            case Property::Translation: return {length(key, "x"), length(key, "y")};
            case Property::Scale: return {number(key, "x", 1), number(key, "y", 1)};
            case Property::Color: return colorOf(key);
        }
        return {};
    }

    // The named slots move by their offsets from the set-up order; the others fill the gaps in their own order.
    DrawOrderKey readDrawOrder(const Json& key) const {
        constexpr int kFree = -1;
        std::vector<int> order(data_.slots.size(), kFree);
        std::vector<bool> moved(order.size());
        for (const Json& shift : elements(member(key, "offsets"))) {
            const int* slot = slotNamed(member(shift, "slot"));
            if (!slot) continue;
            const int place = *slot + static_cast<int>(number(shift, "offset"));
            if (place < 0 || place >= std::ssize(order) || order[place] != kFree || moved[*slot]) {
                log("impossible draw order for the slot", data_.slots[*slot].name);
                continue;
            }
            order[place] = *slot;
            moved[*slot] = true;
        }
        int unmoved = 0;
        for (int& slot : order) {
            if (slot != kFree) continue;
            while (moved[unmoved]) ++unmoved;
            slot = unmoved++;
        }
        return {.slots = std::move(order)};
    }

    const std::string& file_;
    const Atlas& atlas_;
    float scale_;
    SkeletonData data_;
    std::string place_;  // What is being read, for the log.
    mutable std::set<std::string> numbersLogged_;
    mutable std::set<std::string> lackedRegions_;
};

}  // namespace

std::optional<SkeletonData> readSkeleton(const std::string& file, const std::string& json, const Atlas& atlas,
                                         float scale) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(json.c_str());
    if (document.HasParseError()) {
        errorLog("The skeleton %s is damaged: %s at byte %zu", file.c_str(),
                 rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return std::nullopt;
    }
    if (!member(document, "bones").IsArray()) {
        errorLog("The skeleton %s is damaged: it has no list of bones", file.c_str());
        return std::nullopt;
    }
    return Reader(file, atlas, scale).read(document);
}

}  // namespace qm::skeleton
