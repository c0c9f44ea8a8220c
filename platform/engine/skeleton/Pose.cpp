/*
 * Keeps the changing state of one skeleton instance on top of data that instances share. Local
 * bone values start from the set-up and become bone-to-skeleton transforms, through which a slot's
 * corners are then placed. Slots are filled by attachment name through the current skin, so a
 * change of skin looks the same names up again. Pictures and awaited names are held as pointers
 * and views, which stay valid because the pose owns a share of the data. After local bone values
 * change, updateWorldTransform must run before corners can show it.
 */
#include "engine/skeleton/Pose.h"

#include <algorithm>

namespace qm::skeleton {

Pose::Pose(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)),
      skin_(&data_->skins.front()),
      bones_(data_->bones.size()),
      boneToSkeleton_(bones_.size()),
      slots_(data_->slots.size()),
      awaited_(slots_.size()),
      drawOrder_(slots_.size()) {
    resetBones();
    resetSlots();
    updateWorldTransform();
}

void Pose::resetBones() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const Bone& setup = data_->bones[i].setup;
        Bone& bone = bones_[i];
        bone.x = setup.x;
        bone.y = setup.y;
        bone.rotation = setup.rotation;
        bone.scaleX = setup.scaleX;
        bone.scaleY = setup.scaleY;
    }
}

void Pose::resetSlots() {
    for (int i = 0; i < std::ssize(slots_); ++i) {
        slots_[i] = data_->slots[i].setup;
        // This follows the copy of the set-up, which would overwrite the picture. The name is
        // looked up in the current skin, which a reset keeps.
        show(i, data_->slots[i].attachment);
        drawOrder_[i] = i;
    }
}

void Pose::updateWorldTransform() {
    // One forward pass is enough: a parent has a lower index, so its transform is already up to
    // date.
    for (size_t i = 0; i < bones_.size(); ++i) {
        Bone& bone = bones_[i];
        Transform transform = placement(bone.position(), bone.rotation, bone.scaleX, bone.scaleY);
        bone.worldScaleX = bone.scaleX;
        bone.worldScaleY = bone.scaleY;
        if (const int parent = data_->bones[i].parent; parent >= 0) {
            transform = boneToSkeleton_[parent] * transform;
            bone.worldScaleX *= bones_[parent].worldScaleX;
            bone.worldScaleY *= bones_[parent].worldScaleY;
        }
        bone.worldX = transform.tx;
        bone.worldY = transform.ty;
        boneToSkeleton_[i] = transform;
    }
}

// Allocates nothing: a key may change the order in every frame.
void Pose::setDrawOrder(std::span<const DrawOrderKey::Move> moves) {
    // The moves must be sorted by slot, with distinct slots and places, as isMoved walks them only
    // once. Of four slots, moving slot 0 to place 2 first gives -1, -1, 0, -1; the gaps then take
    // 1, 2 and 3, for 1, 2, 0, 3.
    constexpr int kFree = -1;
    std::ranges::fill(drawOrder_, kFree);
    for (const auto [slot, place] : moves) drawOrder_[place] = slot;
    auto moved = moves.begin();
    const auto isMoved = [&](int slot) {
        while (moved != moves.end() && moved->slot < slot) ++moved;
        return moved != moves.end() && moved->slot == slot;
    };
    int unmoved = 0;
    for (int& slot : drawOrder_) {
        if (slot != kFree) continue;
        while (isMoved(unmoved)) ++unmoved;
        slot = unmoved++;
    }
}

void Pose::setSkin(const Skin& skin) {
    skin_ = &skin;
    // A slot that was left waiting is tried again by its awaited name, so a skin that has the
    // picture brings it back.
    for (int i = 0; i < std::ssize(slots_); ++i) show(i, shown(i) ? std::string_view(shown(i)->name) : awaited_[i]);
}

const Picture* Pose::find(int slot, std::string_view attachment) const {
    const Picture* picture = skin_->find(slot, attachment);
    return picture ? picture : data_->skins.front().find(slot, attachment);
}

const Picture* Pose::standIn(int slot) const {
    if (awaited_[slot].empty()) return nullptr;
    for (const Skin* skin : {skin_, &data_->skins.front()}) {
        const auto pictures = skin->picturesBySlot.find(slot);
        if (pictures == skin->picturesBySlot.end() || pictures->second.empty()) continue;
        return &std::ranges::min_element(pictures->second, {}, [](const auto& entry) { return entry.first; })->second;
    }
    return nullptr;
}

void Pose::show(int slot, std::string_view attachment) {
    const Picture* picture = attachment.empty() ? nullptr : find(slot, attachment);
    slots_[slot].attachment = picture;
    awaited_[slot] = picture ? std::string_view() : attachment;
}

std::array<Vec2, 4> Pose::corners(int slot, const Transform& outer) const {
    const Transform transform = outer * boneToSkeleton_[data_->slots[slot].bone];
    std::array<Vec2, 4> corners = shown(slot)->corners;
    for (Vec2& corner : corners) corner = transform.apply(corner);
    return corners;
}

}  // namespace qm::skeleton
