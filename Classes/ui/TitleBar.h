// The title and the back button that the menu screens share, with their captions.
#pragma once

#include "engine/Skeleton.h"
#include "ui/LabelStyle.h"

namespace qm {

constexpr LabelStyle kTitleCaption{.english = {Font::Display, 112},
                                   .chinese = {.font = Font::Chinese, .size = 96, .outline = {kWhite, 3}},
                                   .color = {52, 52, 52},
                                   .anchor = Anchor::Left,
                                   .z = 20,
                                   .hidden = true};
constexpr LabelStyle kBackCaption{.english = {Font::Display, 100},
                                  .chinese = {.font = Font::Chinese, .size = 60, .kerning = 10},
                                  .color = kGreyText,
                                  .z = 11,
                                  .hidden = true};
constexpr LabelStyle kOkCaption = kBackCaption.colored({66, 66, 66});

// A full-window skeleton with one caption on one bone: "ui/ui-title", "ui/btn-back" or "ui/btn-ok".
struct CaptionedSkeleton {
    static CaptionedSkeleton title(Node* parent, const char* skin, int textId, int z,
                                   const LabelStyle& = kTitleCaption);
    static CaptionedSkeleton back(Node* parent, int z, const LabelStyle& = kBackCaption, int textId = 0);
    static CaptionedSkeleton ok(Node* parent, int z, const LabelStyle& = kOkCaption, int textId = 0);

    // Once a frame: puts the caption on its bone, and shows it when the skeleton's entrance on track 0 has begun.
    void update();

    Ref<Skeleton> skeleton;
    Ref<Label> caption;
    const char* bone = nullptr;
    Vec2 captionOffset;
    bool revealed = false;
};

struct TitleBar {
    struct Looks {
        const char* skin;
        int textId;
        int titleZ = 0;
        int backZ = 10;
        LabelStyle titleCaption = kTitleCaption;
        LabelStyle backCaption = kBackCaption;
    };

    void build(Node* parent, const Looks& looks);
    void update();

    void playIn();
    void playOut(int track = 1);
    bool hitsBack(Vec2 point) const;
    void pressBack(int track = 2);  // "onPress", with the back sound.

    CaptionedSkeleton title;
    CaptionedSkeleton back;
};

}  // namespace qm
