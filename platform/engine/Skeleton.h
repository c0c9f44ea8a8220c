// An animated skeleton from an exported JSON file and its atlas: bones carry slots, slots show attachments.
// Unknown names are reported and harmless: they give a spare bone or slot, a length of 0 or no effect.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"

namespace qm {

namespace skeleton {
class Pose;
class Player;
struct Animation;
struct SkeletonData;
}  // namespace skeleton

class Texture;

struct Bone {
    // The local pose. What code writes here stays until an animation keys it.
    float x = 0;
    float y = 0;
    float rotation = 0;  // Degrees anticlockwise.
    float scaleX = 1;
    float scaleY = 1;

    // In the skeleton node's own space, as of the last updateWorldTransform().
    float worldX = 0;
    float worldY = 0;
    float worldScaleX = 1;
    float worldScaleY = 1;

    Vec2 position() const { return {x, y}; }
    Vec2 worldPosition() const { return {worldX, worldY}; }
    void setScale(float scale) { scaleX = scaleY = scale; }
};

// A picture on a slot. It is shared by every instance of the skeleton.
struct Attachment {
    std::string name;
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    float width = 0;
    float height = 0;
    float r = 1, g = 1, b = 1, a = 1;
};

struct Slot {
    float r = 1, g = 1, b = 1, a = 1;
    const Attachment* attachment = nullptr;  // Null: the slot shows nothing.
};

// What a track is playing.
struct Track {
    std::string_view animation;
    float duration = 0;
    float time = 0;  // Since its start; it keeps counting through laps.
    float timeScale = 1;
    bool loop = false;
};

struct EventKey {
    float time = 0;
    std::string name;
};

struct AttachmentKey {
    float time = 0;
    std::string slot;
    std::string attachment;  // Empty: the key clears the slot.
};

class Skeleton : public Node {
public:
    using TrackListener = std::function<void(int track)>;
    using EventListener = std::function<void(int track, const std::string& event)>;

    // Loads `path` + ".json" and `path` + ".atlas". Never null: without its files the skeleton is empty.
    static Skeleton* create(std::string_view path, float scale = 1);
    explicit Skeleton(std::string_view path, float scale = 1);
    // From a skeleton file and an atlas file named in full.
    static Skeleton* createWithFiles(std::string_view jsonFile, std::string_view atlasFile, float scale = 1);
    Skeleton(std::string_view jsonFile, std::string_view atlasFile, float scale);
    ~Skeleton() override;
    const std::string& path() const;

    // Playing. play() replaces the track's animation and drops its queue; both return the animation's length. One that
    // the file lacks is reported and plays as if it had no keys, so that it completes and ends at once.
    float play(int track, std::string_view animation, bool loop = false);
    float queue(int track, std::string_view animation, bool loop = false, float delay = 0);
    void clearTrack(int track);
    void clearTracks();
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // Tracks. An empty one reads as null, "" and 0.
    Track* track(int index);
    int trackCount() const;
    std::string_view animationOn(int track) const;
    float timeOn(int track) const;
    float durationOn(int track) const;
    bool isPlaying(std::string_view animation) const;  // On any track.
    void setTimeScale(int track, float scale);         // Of that track's current animation.

    // One listener of each kind; null removes it. The track still holds the animation during the call.
    void onStart(TrackListener listener);
    void onComplete(TrackListener listener);
    void onEnd(TrackListener listener);
    void onEvent(EventListener listener);

    // The file's animations, read without playing.
    bool hasAnimation(std::string_view animation) const;
    float duration(std::string_view animation) const;
    const std::vector<EventKey>& eventKeys(std::string_view animation) const;
    std::vector<AttachmentKey> attachmentKeys(std::string_view animation) const;  // Slot by slot, in file order.

    // The pose. World values are recomputed in the frames after a bone is asked for, so ask again rather than keep a
    // bone to change in a later frame.
    bool hasBone(std::string_view name) const;
    bool hasSlot(std::string_view name) const;
    Bone& bone(std::string_view name);
    Slot& slot(std::string_view name);
    Bone& boneOfSlot(std::string_view slot);
    std::vector<std::string> slotNames() const;                                                  // In file order.
    void setAttachment(std::string_view slot, std::string_view attachment);                      // "" empties the slot.
    const Attachment* findAttachment(std::string_view slot, std::string_view attachment) const;  // Or null.
    // For a slot that is to show an attachment that no skin holds, one that they do hold for it, which tells the size
    // of what the slot was meant to show. Null when the slot shows its own or is empty on purpose.
    const Attachment* standInAttachment(std::string_view slot) const;
    void updateWorldTransform();

    void setSkin(std::string_view name);
    const std::string& skin() const;
    std::vector<std::string> skinNames() const;  // In file order, the default first.

    void setGrey(bool grey);

    Rect boundingBox() const override;             // Around the attachments now shown.
    Rect slotBounds(std::string_view slot) const;  // Around what that slot draws, in the skeleton's own space.

    void onEnter() override;
    void update(float dt) override;

protected:
    // For a kind whose update does more than play: it is updated in every frame, playing or not.
    void neverSleep() { sleeps_ = false; }
    void draw(DrawList& list, const Transform& toWorld) override;
    bool updatesEarly() const override { return true; }

private:
    Skeleton(std::string path, std::shared_ptr<const skeleton::SkeletonData> data);

    // These report a name that the file lacks, and give -1 or null.
    int boneIndex(std::string_view name) const;
    int slotIndex(std::string_view name) const;
    const skeleton::Animation* animationNamed(std::string_view name) const;
    const skeleton::Animation& playable(std::string_view name) const;
    void reportUnknown(std::string_view kind, std::string_view name) const;

    std::string path_;
    std::unique_ptr<skeleton::Pose> pose_;
    std::unique_ptr<skeleton::Player> player_;
    std::vector<Ref<Texture>> pages_;
    Bone spareBone_;
    Slot spareSlot_;
    bool grey_ = false;
    bool sleeps_ = true;
};

}  // namespace qm
