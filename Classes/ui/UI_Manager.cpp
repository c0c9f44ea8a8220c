// The shared instance, the node and bone helpers, sound, and the loading overlay.
#include "ui/UI_Manager.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "ui/HomeState.h"

namespace qm {
namespace {

// The volume changes by this much per call, not per second: from 0 to 1 takes about 100 calls,
// however far apart they come.
constexpr float kMusicFadeStep = 0.01f;
constexpr float kLeastLoadingTime = 0.3f;

// Null until initialize has run, and getInstance does not create it. Nothing here deletes it.
UI_Manager* sharedInstance = nullptr;

// A template, so that callers get back the node's own type and not a plain Node.
template <class T>
T* place(Node* parent, T* node, Vec2 position, int z) {
    node->setPosition(position);
    return parent->add(node, z);
}

// Moves each letter by its distance from the range's start: 'c' is 2 past 'a', which gives 'C'.
// Bytes outside the range stay as they are, so accented and Chinese characters in UTF-8 pass
// through unchanged.
std::string shiftLetters(std::string text, char first, char last, char newFirst) {
    for (char& letter : text) {
        if (letter >= first && letter <= last) letter = static_cast<char>(letter - first + newFirst);
    }
    return text;
}

}  // namespace

UI_Manager* UI_Manager::initialize() {
    if (!sharedInstance) sharedInstance = new UI_Manager;
    return sharedInstance;
}

UI_Manager* UI_Manager::getInstance() {
    return sharedInstance;
}

Label* UI_Manager::createTTF(Node* parent, std::string_view text, std::string_view fontFile, float x, float y,
                             float fontSize, Vec2 anchor) {
    Label* label = Label::create(text, fontFile, fontSize);
    label->setAnchor(anchor);
    return place(parent, label, {x, y}, 1);
}

Label* UI_Manager::createSystemFont(Node* parent, std::string_view text, std::string_view fontName, float x, float y,
                                    float fontSize, Vec2 anchor) {
    Label* label = Label::createWithSystemFont(text, fontName, fontSize);
    label->setAnchor(anchor);
    return place(parent, label, {x, y}, 1);
}

// Takes an anchor but no z, which is left to the default of the overload it calls; the anchor is
// set after the sprite has been placed.
Sprite* UI_Manager::loadImg(Node* parent, std::string_view path, float x, float y, Vec2 anchor) {
    Sprite* sprite = loadImg(parent, path, {x, y});
    sprite->setAnchor(anchor);
    return sprite;
}

Sprite* UI_Manager::loadImg(Node* parent, std::string_view path, Vec2 position, int z) {
    return place(parent, Sprite::create(path), position, z);
}

Skeleton* UI_Manager::loadSkeleton(Node* parent, std::string_view path, float x, float y) {
    return loadSkeleton(parent, path, Vec2{x, y});
}

Skeleton* UI_Manager::loadSkeleton(Node* parent, std::string_view path, Vec2 position, int z) {
    return place(parent, Skeleton::create(path), position, z);
}

Particles* UI_Manager::loadParticle(Node* parent, std::string_view plistPath, float x, float y, bool endless,
                                    bool autoRemove) {
    Particles* particles = Particles::create(plistPath);
    particles->setRemovesItselfWhenDone(autoRemove);
    // When endless is false, the duration from the plist stands.
    if (endless) particles->setDuration(Particles::kEndless);
    return place(parent, particles, {x, y}, 0);
}

// The single flag here is autoRemove, not endless: this form always makes endless particles.
Particles* UI_Manager::loadParticle(Node* parent, std::string_view plistPath, float x, float y, bool autoRemove) {
    return loadParticle(parent, plistPath, x, y, true, autoRemove);
}

void UI_Manager::setTexture(Sprite* sprite, std::string_view path) {
    sprite->setImage(path);
}

Particles* UI_Manager::showTapEffect(Node* parent, Vec2 point, float globalZ) {
    // Finite and self-removing, so repeated taps do not pile up finished particles under the
    // parent.
    Particles* sparkle = loadParticle(parent, "particles/tap.plist", point.x, point.y, false, true);
    sparkle->setFollow(Particles::Follow::Parent);
    sparkle->setGlobalZ(globalZ);
    return sparkle;
}

// Alpha must lie in 0 to 255; the cast to eight bits would turn 256 into 0, a fully clear layer.
ColorLayer* UI_Manager::addDimLayer(Node* parent, int alpha, int z) {
    return parent->add(ColorLayer::create({0, 0, 0, static_cast<std::uint8_t>(alpha)}), z);
}

Sprite* UI_Manager::addHubBackground(Node* parent) {
    // The z of -100 puts it behind siblings added at the usual levels.
    Sprite* background = loadImg(parent, HomeState::bgTextureName, Director::winCentre(), -100);
    background->setScale(2);
    return background;
}

// The anchor tells which point of the box lies on the bone. A bone at (100, 50), a size of 40 by
// 20 and an anchor of (0.5, 0.5) give a box whose corner is at (80, 40).
Rect UI_Manager::getSpineBoundingBox(Skeleton* skeleton, std::string_view boneName, std::string_view slotName,
                                     float width, float height, Vec2 anchor) {
    const Vec2 point = bonePoint(skeleton, boneName);
    // A width of exactly -1 asks for the slot's own size, and the height is then ignored.
    const Size size = width == -1 ? getSpineSize(skeleton, boneName, slotName) : Size{width, height};
    return {point.x - anchor.x * size.width, point.y - anchor.y * size.height, size.width, size.height};
}

Rect UI_Manager::getSpineBoundingBox(Skeleton* skeleton, std::string_view boneName, std::string_view slotName,
                                     Vec2 anchor) {
    return getSpineBoundingBox(skeleton, boneName, slotName, -1, -1, anchor);
}

Size UI_Manager::getSpineSize(Skeleton* skeleton, std::string_view boneName, std::string_view slotName) {
    // A slot whose attachment its skins lack keeps the size that they give it: a button whose picture is lacking stays
    // where it was, to be touched.
    const Attachment* attachment = skeleton->slot(slotName).attachment;
    if (!attachment && skeleton->hasSlot(slotName)) attachment = skeleton->standInAttachment(slotName);
    if (!attachment) return {};
    const Bone& bone = skeleton->bone(boneName);
    return {attachment->width * bone.scaleX * attachment->scaleX,
            attachment->height * bone.scaleY * attachment->scaleY};
}

// Adds the skeleton's position to the bone's, so the point is in the coordinates of the skeleton's
// parent. Nodes placed by it need that same parent, or one with the same origin.
Vec2 UI_Manager::bonePoint(Skeleton* skeleton, std::string_view boneName) {
    return skeleton->position() + skeleton->bone(boneName).worldPosition();
}

// A null node is skipped, but the skeleton must exist. The offset is added as it stands, not
// scaled with the bone.
void UI_Manager::moveWithAnimation(Node* node, Skeleton* skeleton, std::string_view boneName, float dx, float dy) {
    if (node) node->setPosition(bonePoint(skeleton, boneName) + Vec2{dx, dy});
}

// Takes x from one bone and y from another, for a node that follows each of them along one axis
// only.
void UI_Manager::moveWithAnimationXY(Node* node, Skeleton* skeleton, std::string_view boneForX,
                                     std::string_view boneForY, float dx, float dy) {
    if (node) node->setPosition(bonePoint(skeleton, boneForX).x + dx, bonePoint(skeleton, boneForY).y + dy);
}

// Uses the bone's own scale, not its world scale, so a parent bone that grows does not enlarge the
// node.
void UI_Manager::scaleWithAnimation(Node* node, Skeleton* skeleton, std::string_view boneName, float factor) {
    if (!node) return;
    const Bone& bone = skeleton->bone(boneName);
    node->setScale(bone.scaleX * factor, bone.scaleY * factor);
}

std::string UI_Manager::toUpper(std::string text) {
    return shiftLetters(std::move(text), 'a', 'z', 'A');
}

std::string UI_Manager::toLower(std::string text) {
    return shiftLetters(std::move(text), 'A', 'Z', 'a');
}

// Does not read the "mutesfx" flag itself, unlike playUnlessMuted. The returned id is what
// pauseSound takes.
int UI_Manager::playSound(std::string_view path, bool loop) {
    return Audio::playEffect(path, loop);
}

// An id of 0 means every effect, and those are stopped, not paused; any other id pauses that one
// effect.
void UI_Manager::pauseSound(int id) {
    if (id == 0) {
        Audio::stopAllEffects();
    } else {
        Audio::pauseEffect(id);
    }
}

void UI_Manager::playBGM(std::string_view path, bool loop) {
    Audio::playMusic(path, loop);
}

// Stops the music outright, so playBGM is needed to hear it again.
void UI_Manager::pauseBGM() {
    Audio::stopMusic();
}

float UI_Manager::getBGMVolume() {
    return Audio::musicVolume();
}

void UI_Manager::setBGMVolume(float volume) {
    Audio::setMusicVolume(volume);
}

void UI_Manager::setSfxVolume(float volume) {
    Audio::setEffectsVolume(volume);
}

void UI_Manager::fadeInMusic(float) {
    // The clamp keeps a fade that goes on being called from passing full volume; fadeOutMusic
    // holds at 0 in the same way.
    setBGMVolume(std::min(getBGMVolume() + kMusicFadeStep, 1.0f));
}

void UI_Manager::fadeOutMusic(float) {
    setBGMVolume(std::max(getBGMVolume() - kMusicFadeStep, 0.0f));
}

void UI_Manager::showLoading() {
    // The layer pointer doubles as the "is showing" flag, so a second call neither adds another
    // overlay nor starts another timer.
    if (loadingLayer) return;
    loadingLayer = add(Layer::create(), kTopLocalZ);
    loadingLayer->setGlobalZ(kTopGlobalZ);
    loadingSkeleton = loadSkeleton(loadingLayer, "loading/loading", Director::winCentre());
    loadingSkeleton->setGlobalZ(kTopGlobalZ);
    loadingSkeleton->play(0, "animation", true);
    // The division is by a float because whole numbers would always give 0: a draw of 7 adds 0.07
    // and makes 0.37 seconds.
    after(kLeastLoadingTime + Random::below(10) / 100.0f, [this] { isLoadingReady = true; });
}

// Does not wait for isLoadingReady; a caller that wants the least showing time must check that
// first. The skeleton is the layer's child and leaves the screen with it.
void UI_Manager::hideLoading() {
    if (!loadingLayer) return;
    loadingLayer->removeFromParent();
    loadingLayer = nullptr;
    isLoadingReady = false;
}

}  // namespace qm
