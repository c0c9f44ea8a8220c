/*
 * Joins a pose, a player and the atlas textures into one scene node. In a frame update() lets the
 * player advance its tracks, then recomputes the bones' world values; draw() turns the slots into
 * textured quads in draw order. Names are looked up through helpers that report an unknown one,
 * and callers fall back to a harmless result. An idle skeleton leaves the update list, so a method
 * that starts an animation or lets bones change wakes it first.
 */
#include "engine/Skeleton.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/DrawList.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "engine/Ticking.h"
#include "engine/skeleton/Player.h"
#include "engine/skeleton/Pose.h"

namespace qm {
namespace {

using skeleton::Animation;
using skeleton::Picture;
using skeleton::Pose;

// The box around what those slots show; an empty one at the origin when they show nothing.
Rect boundsOf(const Pose& pose, std::span<const int> slots, const Transform& outer) {
    // The origin serves only when nothing is shown. The first corner replaces it, or the box would
    // stretch to it: corners from (5, 5) to (8, 9) give a box at (5, 5) of 3 by 4.
    Vec2 low = outer.apply(Vec2{});
    Vec2 high = low;
    bool isFirst = true;
    for (const int slot : slots) {
        if (!pose.shown(slot)) continue;
        for (const Vec2 corner : pose.corners(slot, outer)) {
            if (std::exchange(isFirst, false)) low = high = corner;
            low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
            high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
        }
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Color slotColor(Color tint, const Slot& slot, const Attachment& picture) {
    const auto channel = [](std::uint8_t full, float share) {
        return static_cast<std::uint8_t>(full * std::clamp(share, 0.f, 1.f) + 0.5f);
    };
    return {channel(tint.r, slot.r * picture.r), channel(tint.g, slot.g * picture.g),
            channel(tint.b, slot.b * picture.b), channel(tint.a, slot.a * picture.a)};
}

// Turns pixel positions on the page into shares of its size: pixel 512 on a page 1024 wide becomes
// 0.5. The order of the corners is kept, as draw() pairs them by index with those of the pose.
std::array<Vec2, 4> uvOf(const Picture& picture, Size page) {
    std::array<Vec2, 4> uv = picture.pixels;
    for (Vec2& corner : uv) corner = {corner.x / page.width, corner.y / page.height};
    return uv;
}

}  // namespace

Skeleton* Skeleton::create(std::string_view path, float scale) {
    return make<Skeleton>(path, scale);
}

Skeleton::Skeleton(std::string_view path, float scale)
    : Skeleton(std::string(path), skeleton::SkeletonData::load(path, scale)) {}

Skeleton* Skeleton::createWithFiles(std::string_view jsonFile, std::string_view atlasFile, float scale) {
    return make<Skeleton>(jsonFile, atlasFile, scale);
}

// Its path is the skeleton file's without the extension, as for one whose atlas lies beside it.
Skeleton::Skeleton(std::string_view jsonFile, std::string_view atlasFile, float scale)
    : Skeleton(std::string(jsonFile.substr(0, jsonFile.rfind(".json"))),
               skeleton::SkeletonData::load(jsonFile, atlasFile, scale)) {}

// The player is built on the pose, so pose_ has to stay declared before player_ in the class:
// members are initialized in that order, and destroyed in reverse.
Skeleton::Skeleton(std::string path, std::shared_ptr<const skeleton::SkeletonData> data)
    : path_(std::move(path)),
      pose_(std::make_unique<Pose>(std::move(data))),
      player_(std::make_unique<skeleton::Player>(*pose_)) {
    // A page without its picture was named when the atlas was read; it draws nothing.
    for (const skeleton::AtlasPage& page : pose_->data().pages) {
        // A missing picture still takes its place as null, because a picture's page number is an
        // index into this list.
        pages_.emplace_back(page.lacksPicture ? nullptr : Texture::load(page.file));
    }
}

// Defined here, where Pose and Player are complete types. The header only declares them, and
// unique_ptr needs the full type to delete them.
Skeleton::~Skeleton() = default;

const std::string& Skeleton::path() const {
    return path_;
}

// Names.

// The name comes from the game or from another file, and may be of any length; the skeleton's path stays whole.
void Skeleton::reportUnknown(std::string_view kind, std::string_view name) const {
    reportMissing(kind, shortened(name, kLongestQuote) + " in " + path_);
}

int Skeleton::boneIndex(std::string_view name) const {
    if (const int* index = lookUp(pose_->data().boneIndexes, name)) return *index;
    reportUnknown("bone", name);
    return -1;
}

int Skeleton::slotIndex(std::string_view name) const {
    if (const int* index = lookUp(pose_->data().slotIndexes, name)) return *index;
    reportUnknown("slot", name);
    return -1;
}

const Animation* Skeleton::animationNamed(std::string_view name) const {
    const Animation* animation = lookUp(pose_->data().animations, name);
    if (!animation) reportUnknown("animation", name);
    return animation;
}

// Playing.

// A missing animation is played all the same, as one that lasts no time: a screen waiting for its end must not stall.
const Animation& Skeleton::playable(std::string_view name) const {
    const Animation* found = animationNamed(name);
    return found ? *found : player_->standIn(name);
}

float Skeleton::play(int track, std::string_view animation, bool loop) {
    const Animation& playing = playable(animation);
    // A listener called during play() may release the last other reference to this skeleton. This
    // one keeps it alive until the method returns, as the duration is still read after the call.
    const Ref<Skeleton> keptForListeners = this;
    UpdateList::wake(this);
    player_->play(track, playing, loop);
    return playing.duration;
}

float Skeleton::queue(int track, std::string_view animation, bool loop, float delay) {
    const Animation& queued = playable(animation);
    const Ref<Skeleton> keptForListeners = this;
    UpdateList::wake(this);
    player_->queue(track, queued, loop, delay);
    return queued.duration;
}

void Skeleton::clearTrack(int track) {
    player_->clear(track);
}

void Skeleton::clearTracks() {
    for (int track = 0; track < trackCount(); ++track) clearTrack(track);
}

Track* Skeleton::track(int index) {
    return player_->track(index);
}

int Skeleton::trackCount() const {
    return player_->trackCount();
}

std::string_view Skeleton::animationOn(int track) const {
    const Track* playing = player_->track(track);
    return playing ? playing->animation : "";
}

float Skeleton::timeOn(int track) const {
    const Track* playing = player_->track(track);
    return playing ? playing->time : 0;
}

float Skeleton::durationOn(int track) const {
    const Track* playing = player_->track(track);
    return playing ? playing->duration : 0;
}

bool Skeleton::isPlaying(std::string_view animation) const {
    for (int track = 0; track < trackCount(); ++track) {
        if (const Track* playing = player_->track(track); playing && playing->animation == animation) return true;
    }
    return false;
}

void Skeleton::setTimeScale(int track, float scale) {
    if (Track* playing = player_->track(track)) playing->timeScale = scale;
}

void Skeleton::onStart(TrackListener listener) {
    player_->listeners().start = std::move(listener);
}

void Skeleton::onComplete(TrackListener listener) {
    player_->listeners().complete = std::move(listener);
}

void Skeleton::onEnd(TrackListener listener) {
    player_->listeners().end = std::move(listener);
}

void Skeleton::onEvent(EventListener listener) {
    player_->listeners().event = std::move(listener);
}

// On entry, so that a skeleton that was removed with clean-up moves again when it is added again.
void Skeleton::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// A skeleton that plays nothing keeps its pose until its bones are reached for, so it sleeps until then or until it
// plays: a long list's rows cost no frame.
void Skeleton::update(float dt) {
    const Ref<Skeleton> keptForListeners = this;
    // The order matters: the player sets the pose for the new time, and the world values are then
    // computed from it. The other way round they would lag a frame behind.
    player_->update(dt);
    updateWorldTransform();
    // Asked last, after listeners have run: one that starts another animation keeps the skeleton
    // awake. One woken only for a bone gets this single update, which takes in the change, and
    // then sleeps again.
    if (sleeps_ && player_->isIdle()) UpdateList::sleep(this);
}

// The file's animations.

bool Skeleton::hasAnimation(std::string_view animation) const {
    return pose_->data().animations.contains(animation);
}

float Skeleton::duration(std::string_view animation) const {
    const Animation* found = animationNamed(animation);
    return found ? found->duration : 0;
}

const std::vector<EventKey>& Skeleton::eventKeys(std::string_view animation) const {
    // The result is a reference, so the empty list must outlive the call.
    static const std::vector<EventKey> none;
    const Animation* found = animationNamed(animation);
    return found ? found->events : none;
}

std::vector<AttachmentKey> Skeleton::attachmentKeys(std::string_view animation) const {
    std::vector<AttachmentKey> keys;
    if (const Animation* found = animationNamed(animation)) {
        for (const auto& timeline : found->attachments) {
            const std::string& slot = pose_->data().slots[timeline.slot].name;
            for (const auto& [time, attachment] : timeline.keys) keys.push_back({time, slot, attachment});
        }
    }
    return keys;
}

// The pose.

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    // The world values have to follow the reset bones, which takes an update even when nothing
    // plays.
    UpdateList::wake(this);
    pose_->resetBones();
}

void Skeleton::setSlotsToSetupPose() {
    // Needs no waking: slots have no world values to recompute, and draw() reads them afresh.
    pose_->resetSlots();
}

bool Skeleton::hasBone(std::string_view name) const {
    return pose_->data().boneIndexes.contains(name);
}

bool Skeleton::hasSlot(std::string_view name) const {
    return pose_->data().slotIndexes.contains(name);
}

Bone& Skeleton::bone(std::string_view name) {
    // The caller may write to the bone after this returns, so the skeleton is woken now for its
    // next update to take that in.
    UpdateList::wake(this);
    const int index = boneIndex(name);
    // An unknown name gives the spare bone, reset on each such call so that earlier writes do not
    // show up again. All unknown names share this one object, so a second call also resets what
    // the first one returned.
    return index >= 0 ? pose_->bone(index) : spareBone_ = {};
}

Slot& Skeleton::slot(std::string_view name) {
    const int index = slotIndex(name);
    return index >= 0 ? pose_->slot(index) : spareSlot_ = {};
}

Bone& Skeleton::boneOfSlot(std::string_view slot) {
    UpdateList::wake(this);
    const int index = slotIndex(slot);
    // The slot's data holds the index of the bone that carries it. An unknown slot is reported as
    // a slot and gives the spare bone.
    return index >= 0 ? pose_->bone(pose_->data().slots[index].bone) : spareBone_ = {};
}

std::vector<std::string> Skeleton::slotNames() const {
    std::vector<std::string> names;
    for (const skeleton::SlotData& slot : pose_->data().slots) names.push_back(slot.name);
    return names;
}

void Skeleton::setAttachment(std::string_view slot, std::string_view attachment) {
    const int index = slotIndex(slot);
    if (index < 0) return;
    if (attachment.empty()) {
        pose_->show(index, {});
    } else if (const Picture* picture = pose_->find(index, attachment)) {
        pose_->show(index, picture->name);
    } else {
        // The slot goes on showing what it showed before.
        reportUnknown("attachment", std::string(attachment) + " of slot " + std::string(slot));
    }
}

const Attachment* Skeleton::findAttachment(std::string_view slot, std::string_view attachment) const {
    const int index = slotIndex(slot);
    return index >= 0 ? pose_->find(index, attachment) : nullptr;
}

const Attachment* Skeleton::standInAttachment(std::string_view slot) const {
    const int index = slotIndex(slot);
    return index >= 0 ? pose_->standIn(index) : nullptr;
}

void Skeleton::updateWorldTransform() {
    pose_->updateWorldTransform();
}

void Skeleton::setSkin(std::string_view name) {
    const std::vector<skeleton::Skin>& skins = pose_->data().skins;
    if (const auto found = std::ranges::find(skins, name, &skeleton::Skin::name); found != skins.end()) {
        pose_->setSkin(*found);
    } else {
        // The current skin stays in use.
        reportUnknown("skin", name);
    }
}

const std::string& Skeleton::skin() const {
    return pose_->skin().name;
}

std::vector<std::string> Skeleton::skinNames() const {
    std::vector<std::string> names;
    for (const skeleton::Skin& skin : pose_->data().skins) names.push_back(skin.name);
    return names;
}

// What it shows.

void Skeleton::setGrey(bool grey) {
    grey_ = grey;
}

Rect Skeleton::boundingBox() const {
    // Measured in the parent's space, over the slots in the draw order. This does not call
    // updateWorldTransform(), so code that has just moved bones may need to do so first.
    return boundsOf(*pose_, pose_->drawOrder(), toParentTransform());
}

Rect Skeleton::slotBounds(std::string_view slot) const {
    const int index = slotIndex(slot);
    // The single index is passed as a span of one, with no outer transform, so the result stays in
    // the skeleton's own space.
    return index >= 0 ? boundsOf(*pose_, {&index, 1}, {}) : Rect{};
}

void Skeleton::draw(DrawList& list, const Transform& toWorld) {
    updateWorldTransform();  // Code may have moved bones since this frame's update.
    const skeleton::SkeletonData& data = pose_->data();
    const Color tint = displayedColor();
    for (const int slot : pose_->drawOrder()) {
        const Picture* picture = pose_->shown(slot);
        // A slot is skipped when it shows nothing, when its picture has no page (a negative
        // number), or when that page has no texture.
        const Texture* texture = picture && picture->page >= 0 ? pages_[picture->page].get() : nullptr;
        if (!texture) continue;
        const Color color = slotColor(tint, pose_->slot(slot), *picture);
        const Material material{texture, data.slots[slot].additive ? Blend::Additive : Blend::Normal, grey_};
        // Quads are added from the first slot in the draw order to the last, so the list receives
        // them in the order in which they should overlap.
        list.addQuad({pose_->corners(slot, toWorld), uvOf(*picture, texture->size()), color}, material, globalZ());
    }
}

}  // namespace qm
