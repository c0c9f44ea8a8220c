// What a skeleton's two files say. It is read once and shared by every instance, and holds no textures.
#pragma once

#include <memory>

#include "engine/NameMap.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Atlas.h"

namespace qm::skeleton {

struct BoneData {
    int parent = -1;  // Always an earlier bone.
    Bone setup;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Slot setup;
    std::string attachment;
    bool additive = false;
};

// Every attachment is one of these. Its corners run bottom left, bottom right, top right, top left.
struct Picture : Attachment {
    std::array<Vec2, 4> corners;  // In the bone's space.
    std::array<Vec2, 4> pixels;   // On the page.
    int page = -1;                // -1: the atlas lacks it, so it has a size but draws nothing.
};

struct Skin {
    std::string name;
    std::unordered_map<int, NameMap<Picture>> picturesBySlot;

    const Picture* find(int slot, std::string_view attachment) const;
};

struct SkeletonData {
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins{{.name = "default"}};
    std::vector<AtlasPage> pages;
    NameMap<int> boneIndexes;
    NameMap<int> slotIndexes;
    NameMap<Animation> animations;

    // Never null: a missing or damaged file is logged and gives an empty skeleton.
    static std::shared_ptr<const SkeletonData> load(std::string_view path, float scale);
    // The same from two files that need not lie side by side.
    static std::shared_ptr<const SkeletonData> load(std::string_view jsonFile, std::string_view atlasFile, float scale);
};

// Null when the text is not a skeleton. `file` names it in the log, which says what is wrong.
std::optional<SkeletonData> readSkeleton(const std::string& file, const std::string& json, const Atlas& atlas,
                                         float scale);

// Scales, then turns anticlockwise, then moves.
Transform placement(Vec2 position, float degrees, float scaleX, float scaleY);

}  // namespace qm::skeleton
