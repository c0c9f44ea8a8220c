/*
 * Pairs a skeleton with a label and keeps the label on one bone while the skeleton moves. A screen
 * calls build first, because the other methods use both skeletons without a null check, and then
 * update once a frame so that the captions follow.
 */
#include "ui/TitleBar.h"

#include "engine/Director.h"
#include "ui/BoneFollowers.h"
#include "ui/Sounds.h"
#include "ui/TextIds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

CaptionedSkeleton captioned(Node* parent, const char* path, int z, const char* bone, int textId,
                            const LabelStyle& style) {
    return {.skeleton = UI_Manager::loadSkeleton(parent, path, Director::winCentre(), z),
            .caption = addLabel(parent, textId, style),
            .bone = bone};
}

}  // namespace

CaptionedSkeleton CaptionedSkeleton::title(Node* parent, const char* skin, int textId, int z, const LabelStyle& style) {
    CaptionedSkeleton title = captioned(parent, "ui/ui-title", z, "title", textId, style);
    title.skeleton->setSkin(skin);
    return title;
}

// A textId of 0 selects the shared Back text, so a screen passes an id only to change the wording.
CaptionedSkeleton CaptionedSkeleton::back(Node* parent, int z, const LabelStyle& style, int textId) {
    return captioned(parent, "ui/btn-back", z, "txt", textId ? textId : TextId::Back, style);
}

CaptionedSkeleton CaptionedSkeleton::ok(Node* parent, int z, const LabelStyle& style, int textId) {
    return captioned(parent, "ui/btn-ok", z, "txt", textId ? textId : TextId::Ok, style);
}

void CaptionedSkeleton::update() {
    UI_Manager::moveWithAnimation(caption, skeleton, bone, captionOffset.x, captionOffset.y);
    // Reveals the caption once. After that its visibility is left alone, so a screen that hides it
    // later is not overruled on the next frame.
    if (revealed || !hasEntranceBegun(skeleton)) return;
    revealed = true;
    caption->setVisible(true);
}

void TitleBar::build(Node* parent, const Looks& looks) {
    title = CaptionedSkeleton::title(parent, looks.skin, looks.textId, looks.titleZ, looks.titleCaption);
    back = CaptionedSkeleton::back(parent, looks.backZ, looks.backCaption);
}

void TitleBar::update() {
    title.update();
    back.update();
    // A back skeleton that could not be read has no bone to carry its caption, which then marks the way back's place.
    if (!back.skeleton->hasBone(back.bone)) back.caption->setPosition(Director::winCentre() + kBackPlace.centre());
}

void TitleBar::playIn() {
    title.skeleton->play(0, "in");
    back.skeleton->play(0, "in");
}

// The default track 1 leaves "in" standing on track 0, where update looks for the entrance.
void TitleBar::playOut(int track) {
    title.skeleton->play(track, "out");
    back.skeleton->play(track, "out");
}

bool TitleBar::hitsBack(Vec2 point) const {
    // kBackPlace is measured from the window's centre, so the centre is taken off the point before
    // the test.
    if (!kBackButton.isDrawable(back.skeleton)) return kBackPlace.contains(point - Director::winCentre());
    return kBackButton.isHit(back.skeleton, point);
}

void TitleBar::pressBack(int track) {
    back.skeleton->play(track, "onPress");
    UI_Manager::playSound(Sound::Back);
}

}  // namespace qm
