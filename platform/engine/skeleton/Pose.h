// One instance's bones, slots, skin and drawing order.
#pragma once

#include <span>

#include "engine/skeleton/SkeletonData.h"

namespace qm::skeleton {

class Pose {
public:
    explicit Pose(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    Bone& bone(int index) { return bones_[index]; }
    Slot& slot(int index) { return slots_[index]; }
    const std::vector<int>& drawOrder() const { return drawOrder_; }
    void setDrawOrder(std::span<const DrawOrderKey::Move> moves);

    void resetBones();
    void resetSlots();
    void updateWorldTransform();

    const Skin& skin() const { return *skin_; }
    void setSkin(const Skin& skin);

    // In the skin, then in the default skin.
    const Picture* find(int slot, std::string_view attachment) const;
    // For a slot that is to show an attachment that no skin holds, one that they hold for it: the current skin's first
    // by name, else the default skin's. Null for a slot that shows its own or is empty on purpose.
    const Picture* standIn(int slot) const;
    // The name must live in the skeleton's data. Where this skin lacks it, the slot is empty until a skin has it.
    void show(int slot, std::string_view attachment);
    const Picture* shown(int slot) const { return static_cast<const Picture*>(slots_[slot].attachment); }

    // Where the slot's picture lies, under `outer`. The slot must show one.
    std::array<Vec2, 4> corners(int slot, const Transform& outer) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    const Skin* skin_;
    std::vector<Bone> bones_;
    std::vector<Transform> boneToSkeleton_;
    std::vector<Slot> slots_;
    std::vector<std::string_view> awaited_;  // Per slot, the attachment that the current skin lacks.
    std::vector<int> drawOrder_;
};

}  // namespace qm::skeleton
