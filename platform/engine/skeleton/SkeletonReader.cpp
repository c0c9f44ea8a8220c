// Turns a skeleton's JSON into SkeletonData. A member of the wrong type, or a number out of range, counts as missing;
// what cannot be used is logged by name and left out. Of a name given twice the first stands, and a name that points
// at nothing is logged where it stands; both once, with the file.
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/Log.h"
#include "engine/skeleton/MemberReader.h"
#include "engine/skeleton/SkeletonData.h"

namespace qm::skeleton {
namespace {

using Property = ValueTimeline::Property;

// The longest animation of the art lasts well under a minute, and no screen waits ten minutes for one. A later key is
// damage, read as if at the start, so that nothing waits for it.
constexpr double kLatestKeyTime = 600;

// What an attachment's size is taken as where it does not give it.
constexpr float kUnsaid = std::numeric_limits<float>::quiet_NaN();

// Bottom left, bottom right, top right, top left.
std::array<Vec2, 4> pixelsOf(const AtlasRegion& region) {
    // A rotated region lies on the page turned a quarter anticlockwise, so its width runs down the
    // page. One of 30 by 10 at (100, 50) covers x 100 to 110 and y 50 to 80; the picture's bottom
    // left is then at (110, 80) and its bottom right at (110, 50).
    const auto [left, top] = region.topLeft;
    const float right = left + (region.rotated ? region.size.height : region.size.width);
    const float bottom = top + (region.rotated ? region.size.width : region.size.height);
    if (region.rotated) return {{{right, bottom}, {right, top}, {left, top}, {left, bottom}}};
    return {{{left, bottom}, {right, bottom}, {right, top}, {left, top}}};
}

// The part of the picture that trimming has left, in shares of the whole.
Rect keptShare(const AtlasRegion* region) {
    // Without a region or an untrimmed size there is nothing to divide by, and the whole picture
    // counts as kept. A picture of 100 by 50 trimmed to 80 by 40 at offset (10, 5) gives 0.1, 0.1,
    // 0.8, 0.8.
    if (!region || region->untrimmed.width <= 0 || region->untrimmed.height <= 0) return {0, 0, 1, 1};
    const auto [width, height] = region->untrimmed;
    return {region->trimOffset.x / width, region->trimOffset.y / height, region->size.width / width,
            region->size.height / height};
}

// The shares are measured from the bottom left, while the attachment's position is the centre of
// the untrimmed picture, hence the 0.5. With a width of 100, a kept share from 0.1 to 0.9 runs
// from -40 to 40 before the placement, so trimming does not shift what is drawn.
std::array<Vec2, 4> cornersOf(const Attachment& picture, Rect kept) {
    const Transform toBone = placement({picture.x, picture.y}, picture.rotation, picture.scaleX, picture.scaleY);
    const auto corner = [&](float x, float y) {
        return toBone.apply(Vec2{(x - 0.5f) * picture.width, (y - 0.5f) * picture.height});
    };
    return {corner(kept.x, kept.y), corner(kept.right(), kept.y), corner(kept.right(), kept.top()),
            corner(kept.x, kept.top())};
}

// Builds one SkeletonData and is then spent, since read moves the result out. The methods look
// names up in what earlier ones have stored, and place_ carries the part being read into the log
// lines, so each method sets it before it reads members.
class Reader : MemberReader {
public:
    Reader(const std::string& file, const Atlas& atlas, float scale)
        : MemberReader(file), atlas_(atlas), scale_(scale) {}

    SkeletonData read(const Json& root) {
        data_.pages = atlas_.pages;
        logOtherSections(root, {"skeleton", "bones", "slots", "skins", "events", "animations"});
        // These sections are fetched before any bone is read, while place_ still names the
        // skeleton that they belong to.
        const Json& slots = listIn(root, "slots");
        const Json& skins = objectIn(root, "skins");
        const Json& events = objectIn(root, "events");
        const Json& animations = objectIn(root, "animations");
        // The order matters: slots look up bones, skins look up slots, and animations look up all
        // of these and the declared events. The set-up attachments can be checked only when every
        // skin is in.
        for (const Json& bone : elements(member(root, "bones"))) readBone(bone);
        for (const Json& slot : elements(slots)) readSlot(slot);
        forEachNamedOnce(skins, "skin", [this](auto& name, auto& skin) { readSkin(name, skin); });
        checkSetupAttachments();
        forEachNamedOnce(events, "event", [this](auto& name, auto&) { events_.insert(name); });
        forEachNamedOnce(animations, "animation",
                         [this](auto& name, auto& animation) { readAnimation(name, animation); });
        logLackedRegions();
        return std::move(data_);
    }

private:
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

    const int* indexIn(const NameMap<int>& indexes, const std::string& name, const char* problem) const {
        const int* index = lookUp(indexes, name);
        if (!index) log(problem, name);
        return index;
    }
    const int* boneNamed(const std::string& name) const { return indexIn(data_.boneIndexes, name, "unknown bone"); }
    const int* slotNamed(const std::string& name) const { return indexIn(data_.slotIndexes, name, "unknown slot"); }

    // A name in the list of bones or of slots that can be used for one: given, and not given before.
    std::optional<std::string> newName(const Json& json, const NameMap<int>& known, const char* kind) const {
        std::string name = textIn(json, "name");
        if (name.empty()) {
            logLine(file_ + ": a " + kind + " without a name is left out");
        } else if (known.contains(name)) {
            logGivenTwice(kind, name);
        } else {
            return name;
        }
        return std::nullopt;
    }

    // Only lengths take the scale: positions, translations and sizes. Angles and scale factors go
    // through number directly, as scaling them would distort the skeleton.
    float length(const Json& object, const char* name) const { return number(object, name) * scale_; }

    // An attachment that does not say how large it is drawn keeps the shape of its picture: as wide or as high as it
    // says, or else as large as the picture. One that has no picture has been named for that.
    void readSize(const Json& json, const AtlasRegion* region, Picture& picture) const {
        const Size own = region ? region->whole() : Size{};
        // NaN marks a size that is not given, so that a written 0 stays 0. A member of the wrong
        // type gives NaN too, but number has logged it, so the line below speaks only of members
        // that are absent.
        float width = number(json, "width", kUnsaid);
        float height = number(json, "height", kUnsaid);
        const bool lacksWidth = isAbsent(member(json, "width"));
        const bool lacksHeight = isAbsent(member(json, "height"));
        if (region && (lacksWidth || lacksHeight)) {
            const char* lacked = !lacksHeight  ? "\"width\" is"
                                 : !lacksWidth ? "\"height\" is"
                                               : "\"width\" and \"height\" are";
            logLine(file_ + ": in " + place_ + ", " + lacked + " missing; the picture's shape is kept");
        }
        if (std::isnan(width) && std::isnan(height)) {
            std::tie(width, height) = std::pair(own.width, own.height);
        } else if (std::isnan(width)) {
            // For a picture of 200 by 100, a height of 50 alone gives a width of 100. The test for
            // zero keeps the division defined where there is no region or it has no height.
            width = own.height > 0 ? height * own.width / own.height : 0;
        } else if (std::isnan(height)) {
            height = own.width > 0 ? width * own.height / own.width : 0;
        }
        // The scale comes last, so that it applies equally to sizes from the file and to those
        // taken from the picture.
        picture.width = width * scale_;
        picture.height = height * scale_;
    }

    Curve curveOf(const Json& key) const {
        const Json& curve = member(key, "curve");
        // Four elements are the two handles of a Bezier curve: 0.25, 0, 0.75, 1 gives (0.25, 0)
        // and (0.75, 1). A list of any other length falls through to the text below, where it is
        // logged and read as linear.
        if (const auto handles = elements(curve); handles.size() == 4) {
            return {Curve::Kind::Bezier,
                    {numberIn(handles[0], "curve"), numberIn(handles[1], "curve")},
                    {numberIn(handles[2], "curve"), numberIn(handles[3], "curve")}};
        }
        if (isAbsent(curve)) return {};
        const std::string kind = text(curve);
        if (kind != "linear" && kind != "stepped") logMember("curve", "is not a curve");
        return {kind == "stepped" ? Curve::Kind::Stepped : Curve::Kind::Linear};
    }

    // Reads one timeline's keys in order of time, and stretches the animation to the last of them. What is no key is
    // left out.
    template <class ReadKey>
    auto readKeys(const Json& list, const std::string& timeline, Animation& animation, ReadKey readKey) const {
        using Key = decltype(readKey(list));
        std::vector<Key> keys;
        if (!isShaped(list, timeline, list.IsArray(), "a list")) return keys;
        for (const Json& json : elements(list)) {
            if (!json.IsObject()) {
                isShaped(json, "a key of " + timeline, false, "an object");
                continue;
            }
            // The time is set here, so readKey fills in only what is special to its kind of key.
            // The reference is used before the next key is added, which may move the earlier ones.
            Key& key = keys.emplace_back(readKey(json));
            key.time = timeOf(json);
            // The duration grows over all timelines of the animation: if one ends at 1.2 and
            // another at 2, it becomes 2, in whatever order they are read.
            animation.duration = std::max(animation.duration, key.time);
        }
        // Player::fireEvents stops at the first key that is still to come, so a later key placed
        // early would hold back those behind it. The sort is stable: keys with the same time keep
        // the order of the file.
        std::ranges::stable_sort(keys, {}, &Key::time);
        return keys;
    }

    float timeOf(const Json& key) const {
        // A time of 700 is above the limit and comes back as the fallback, 0. A negative one that
        // passes the range check is logged below and gives 0 as well.
        const float time = number(key, "time", 0, kLatestKeyTime);
        if (time >= 0) return time;
        logMember("time", "is negative: " + shown(time));
        return 0;
    }

    // A template because bones and pictures are unrelated types with the same fields. A scale that
    // is not given is 1, since 0 would shrink the part to nothing.
    template <class Placed>
    void readPlacement(const Json& json, Placed& placed) const {
        placed.x = length(json, "x");
        placed.y = length(json, "y");
        placed.rotation = number(json, "rotation");
        placed.scaleX = number(json, "scaleX", 1);
        placed.scaleY = number(json, "scaleY", 1);
    }

    void readBone(const Json& json) {
        place_ = "the skeleton";
        const std::optional<std::string> name = newName(json, data_.boneIndexes, "bone");
        if (!name) return;
        place_ = "the bone " + quoted(*name);
        BoneData bone;
        const std::string parentName = textIn(json, "parent");
        // Only bones already read can be found, so a parent always has a lower index, on which
        // Pose::updateWorldTransform relies. A parent that is listed later, or a bone that names
        // itself, is logged as unknown and the bone becomes a root, with parent -1.
        if (const int* parent = parentName.empty() ? nullptr : boneNamed(parentName)) bone.parent = *parent;
        readPlacement(json, bone.setup);
        // The size before the push is the index that the new bone will get, so these two lines
        // must keep their order.
        data_.boneIndexes.emplace(*name, data_.bones.size());
        data_.bones.push_back(bone);
    }

    void readSlot(const Json& json) {
        place_ = "the skeleton";
        const std::optional<std::string> name = newName(json, data_.slotIndexes, "slot");
        if (!name) return;
        place_ = "the slot " + quoted(*name);
        const int* bone = boneNamed(textIn(json, "bone"));
        // A slot without a known bone is dropped before its name is stored. The next usable slot
        // takes its index, and a later slot of the same name may still stand.
        if (!bone) return;
        const std::string blend = textIn(json, "blend", "normal");
        // An unknown blend mode costs the slot only its blending: it is kept, and is additive only
        // if the separate flag says so.
        if (blend != "normal" && blend != "additive") log("unsupported blend mode", blend);
        const auto [r, g, b, a] = colorOf(json);
        data_.slotIndexes.emplace(*name, data_.slots.size());
        data_.slots.push_back({.name = *name,
                               .bone = *bone,
                               .setup = {r, g, b, a},
                               .attachment = textIn(json, "attachment"),
                               .additive = blend == "additive" || flag(json, "additive")});
    }

    void readSkin(const std::string& name, const Json& json) {
        // The default skin is there from the start and must stay first, where Pose looks for its
        // fallback, so its attachments go into that entry. Other skins are appended, and nothing
        // below adds a skin, which keeps this reference valid.
        Skin& skin = name == data_.skins.front().name ? data_.skins.front() : data_.skins.emplace_back(Skin{name});
        place_ = "the skeleton";
        if (!isShaped(json, "the skin " + quoted(name), json.IsObject(), "an object")) return;
        for (const auto& [slotName, attachments] : members(json)) {
            const int* slot = slotNamed(text(slotName));
            place_ = "the skin " + quoted(name);
            if (!slot ||
                !isShaped(attachments, "the slot " + quoted(text(slotName)), attachments.IsObject(), "an object")) {
                continue;
            }
            forEachNamedOnce(attachments, "attachment", [&](const std::string& key, const Json& attachment) {
                // Set again for each attachment, as the one before has left its own name here.
                place_ = "the skin " + quoted(name);
                if (!isShaped(attachment, "the attachment " + quoted(key), attachment.IsObject(), "an object")) return;
                place_ = "the attachment " + quoted(key);
                if (textIn(attachment, "type", "region") == "region") {
                    // The slot's entry in the map arises only with a picture.
                    // checkSetupAttachments relies on this when it takes an entry to mean that the
                    // skin holds something for the slot.
                    skin.picturesBySlot[*slot][key] = readPicture(key, attachment);
                } else {
                    log("unsupported kind of attachment", key);
                }
            });
        }
    }

    // A slot shows its set-up attachment from the current skin, or else from the default one. One that no skin holds
    // is most often misspelt or renamed; one that a skin lacks while it holds others for that slot, renamed there.
    void checkSetupAttachments() const {
        for (int slot = 0; slot < std::ssize(data_.slots); ++slot) {
            const std::string& shown = data_.slots[slot].attachment;
            const std::string& name = data_.slots[slot].name;
            // A picture in the default skin serves every skin through the fallback in Pose::find,
            // so there is nothing to report.
            if (shown.empty() || data_.skins.front().find(slot, shown)) continue;
            if (!isHeld(slot, shown)) {
                logLine(file_ + ": the slot " + quoted(name) + " shows the attachment " + quoted(shown) +
                        ", which no skin holds");
                continue;
            }
            for (const Skin& skin : data_.skins) {
                // A skin that holds nothing for the slot is passed over. The default skin takes
                // part in this loop too, and is named if it holds only other attachments for the
                // slot.
                if (!skin.picturesBySlot.contains(slot) || skin.find(slot, shown)) continue;
                logLine(file_ + ": the skin " + quoted(skin.name) + " lacks the attachment " + quoted(shown) +
                        " that the slot " + quoted(name) + " shows");
            }
        }
    }

    // Asks all skins, as the one to be worn is not known while reading.
    bool isHeld(int slot, std::string_view attachment) const {
        return std::ranges::any_of(data_.skins, [&](const Skin& skin) { return skin.find(slot, attachment); });
    }

    Picture readPicture(const std::string& key, const Json& json) const {
        Picture picture;
        picture.name = key;
        readPlacement(json, picture);
        std::tie(picture.r, picture.g, picture.b, picture.a) = std::tuple_cat(colorOf(json));

        // The region's name is the "path", else the "name", else the key. With the key "hand" and
        // only a "name" of "left/hand", the atlas is asked for "left/hand", while slots still find
        // the picture as "hand".
        const std::string regionName = textIn(json, "path", textIn(json, "name", key));
        const AtlasRegion* region = lookUp(atlas_.regions, regionName);
        // The atlas has logged what it lacks if it names no page, and the regions that it holds but cannot place.
        if (!region && !atlas_.pages.empty()) {
            log("the atlas lacks the region", regionName);
            lackedRegions_.insert(regionName);
        }
        // A region that the atlas could not place is treated as absent from here on: the picture
        // keeps page -1 and takes its size only from the JSON.
        if (region && region->page == AtlasRegion::kDamaged) region = nullptr;
        readSize(json, region, picture);
        // This needs the placement and the size read above. The corners are worked out even
        // without a region, so that such a picture still has an extent.
        picture.corners = cornersOf(picture, keptShare(region));
        if (region) {
            picture.page = region->page;
            picture.pixels = pixelsOf(*region);
        }
        return picture;
    }

    // One of the wrong type stands, empty, so that the game finds it and it ends at once.
    void readAnimation(const std::string& name, const Json& json) {
        // The entry is stored before its shape is checked and then filled in place, so that even
        // an unreadable animation can be found by name.
        Animation& animation = data_.animations[name] = {.name = name};
        place_ = "the skeleton";
        if (!isShaped(json, "the animation " + quoted(name), json.IsObject(), "an object")) return;
        place_ = "the animation " + quoted(name);
        logOtherSections(json, {"bones", "slots", "drawOrder", "draworder", "events"});
        for (const auto& [boneName, timelines] : members(objectIn(json, "bones"))) {
            const std::string bone = text(boneName);
            if (const int* index = boneNamed(bone)) readBoneTimelines(*index, bone, timelines, animation);
        }
        for (const auto& [slotName, timelines] : members(objectIn(json, "slots"))) {
            if (const int* slot = slotNamed(text(slotName))) readSlotTimelines(*slot, timelines, animation);
        }
        // Both spellings are accepted; if both are present, "drawOrder" is the one that is read.
        const char* drawOrder = isAbsent(member(json, "drawOrder")) ? "draworder" : "drawOrder";
        animation.drawOrder = readKeys(member(json, drawOrder), quoted(drawOrder), animation,
                                       [this](const Json& key) { return readDrawOrder(key); });
        animation.events = readKeys(member(json, "events"), quoted("events"), animation,
                                    [this](const Json& key) { return EventKey{.name = eventOf(key)}; });
    }

    std::string eventOf(const Json& key) const {
        std::string name = textIn(key, "name");
        // An undeclared event is logged but its key stays, so listeners are still told of it.
        if (!events_.contains(name)) {
            logLine(file_ + ": in " + place_ + ", a key names the event " + quoted(name) +
                    ", which the skeleton does not declare");
        }
        return name;
    }

    void readBoneTimelines(int bone, const std::string& boneName, const Json& timelines, Animation& animation) const {
        const std::string owner = "the bone " + quoted(boneName);
        if (!isShaped(timelines, owner, timelines.IsObject(), "an object")) return;
        for (const auto& [name, keys] : members(timelines)) {
            const std::string kind = text(name);
            const std::string timeline = quoted(kind) + " of " + owner;
            if (kind == "rotate") {
                readValues(Property::Rotation, bone, keys, timeline, animation);
            } else if (kind == "translate") {
                readValues(Property::Translation, bone, keys, timeline, animation);
            } else if (kind == "scale") {
                readValues(Property::Scale, bone, keys, timeline, animation);
            } else {
                log("unsupported timeline", kind);
            }
        }
    }

    void readSlotTimelines(int slot, const Json& timelines, Animation& animation) const {
        const std::string& slotName = data_.slots[slot].name;
        const auto readAttachment = [&](const Json& key) {
            std::string name = textIn(key, "name");
            // An empty name is valid and not logged: Pose::show takes it as showing nothing. A
            // name that no skin holds is logged, but the key is kept under that name.
            if (!name.empty() && !isHeld(slot, name)) {
                logLine(file_ + ": in " + place_ + ", the slot " + quoted(slotName) + " is keyed to the attachment " +
                        quoted(name) + ", which no skin holds");
            }
            return AttachmentTimeline::Key{.attachment = std::move(name)};
        };
        const std::string owner = "the slot " + quoted(slotName);
        if (!isShaped(timelines, owner, timelines.IsObject(), "an object")) return;
        for (const auto& [name, keys] : members(timelines)) {
            const std::string kind = text(name);
            const std::string timeline = quoted(kind) + " of " + owner;
            if (kind == "color") {
                readValues(Property::Color, slot, keys, timeline, animation);
            } else if (kind == "attachment") {
                animation.attachments.push_back({slot, readKeys(keys, timeline, animation, readAttachment)});
            } else {
                log("unsupported timeline", kind);
            }
        }
    }

    // The target is a slot's index for a colour and a bone's index for the other properties, so it
    // means something only together with the property.
    void readValues(Property property, int target, const Json& keys, const std::string& timeline,
                    Animation& animation) const {
        const auto readKey = [&](const Json& key) {
            return ValueTimeline::Key{.values = valuesOf(property, key), .curve = curveOf(key)};
        };
        animation.values.push_back({property, target, readKeys(keys, timeline, animation, readKey)});
    }

    ValueTimeline::Values valuesOf(Property property, const Json& key) const {
        switch (property) {
            case Property::Rotation: return {number(key, "angle")};
            case Property::Translation: return {length(key, "x"), length(key, "y")};
            // Scale keys are factors and default to 1, while angles and translations default to 0,
            // so an axis that a key leaves out has no effect of its own.
            case Property::Scale: return {number(key, "x", 1), number(key, "y", 1)};
            case Property::Color: return colorOf(key);
        }
        return {};
    }

    // The named slots move by their offsets from the set-up order; the others fill the gaps in their own order.
    DrawOrderKey readDrawOrder(const Json& key) const {
        DrawOrderKey order;
        std::set<int> moved;
        std::set<int> taken;
        for (const Json& shift : elements(listIn(key, "offsets"))) {
            const int* slot = slotNamed(textIn(shift, "slot"));
            if (!slot) continue;
            // The offset is cut to a whole number. Its limit of 1e9 keeps the conversion and the
            // sum with a slot's index within the range of an int.
            const int place = *slot + static_cast<int>(number(shift, "offset"));
            // Pose::setDrawOrder writes to each place unchecked and needs distinct ones. If slots
            // 0 and 1 of four both went to place 2, three gaps would be left for the two unmoved
            // slots, and the last would get index 4, which does not exist.
            if (place < 0 || place >= std::ssize(data_.slots) || taken.contains(place) || moved.contains(*slot)) {
                log("impossible draw order for the slot", data_.slots[*slot].name);
                continue;
            }
            taken.insert(place);
            moved.insert(*slot);
            order.moves.push_back({*slot, place});
        }
        // Pose::setDrawOrder goes through the moves once by rising slot, so they are sorted here
        // and not in every frame. A key without offsets leaves the list empty, which gives back
        // the set-up order.
        std::ranges::sort(order.moves, {}, &DrawOrderKey::Move::slot);
        return order;
    }

    const Atlas& atlas_;
    float scale_;
    SkeletonData data_;
    std::set<std::string, std::less<>> events_;  // Those that the skeleton declares.
    // Mutable because readPicture is const. A set, so that a region wanted by several attachments
    // counts once in the closing line.
    mutable std::set<std::string> lackedRegions_;
};

}  // namespace

std::optional<SkeletonData> readSkeleton(const std::string& file, const std::string& json, const Atlas& atlas,
                                         float scale) {
    rapidjson::Document document;
    // The iterative parser keeps its state on the heap instead of recursing, so deeply nested JSON
    // cannot exhaust the call stack here.
    document.Parse<rapidjson::kParseIterativeFlag>(json.c_str());
    if (document.HasParseError()) {
        errorLog("The skeleton %s is damaged: %s at byte %zu", file.c_str(),
                 rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return std::nullopt;
    }
    // A root that is no object has no members, so a bare list or number ends here as well. An
    // empty list of bones passes and gives a skeleton without bones.
    if (!member(document, "bones").IsArray()) {
        errorLog("The skeleton %s is damaged: it has no list of bones", file.c_str());
        return std::nullopt;
    }
    // The reader refers to the file name and the atlas without copying them, and is gone when this
    // statement ends. The result holds its own strings and outlives the document.
    return Reader(file, atlas, scale).read(document);
}

}  // namespace qm::skeleton
