// What the hub and the tutorial's copy of it both show: the village at its time of day, the top bar and the four mode
// buttons.
#pragma once

#include "core/Localized.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "ui/BoneFollowers.h"
#include "ui/LabelStyle.h"
#include "ui/SkeletonButton.h"
#include "ui/TimeOfDay.h"

namespace qm {

namespace hub {

constexpr const char* kTransitionIn = "transition_in";
constexpr const char* kTransitionOut = "transition_out";
constexpr const char* kCurtainOut = "trans-out";
constexpr const char* kOpeningTheme = "Music/UI opening award theme music.m4a";
constexpr const char* kButtonSound = "UI/ui_top_left_corner_button.m4a";
constexpr const char* kModeSound = "UI/ui_main_screen_story_duel_button.m4a";
constexpr const char* kCardTeamSound = "UI/ui_main_screen_card_team_button.m4a";

constexpr const char* kMailCircleSlot = "_images/ui/notice_circle";
constexpr const char* kExpBarBone = "exp_bar_color";

// Names and numbers are in the display font in both languages.
constexpr LabelStyle figures(float size, Vec2 anchor, int z) {
    return {.english = {Font::Display, size}, .anchor = anchor, .z = z, .hidden = true};
}

// A button that shows its pressed picture while it is held, and its idle picture otherwise.
struct ModeButton {
    SkeletonButton button;
    Localized idle;
    Localized pressed;
    const char* sound;

    void showPressed(Skeleton* skeleton, bool pressed) const;
};

constexpr ModeButton kStoryButton{{"btn_story", "_images/ui/btn_storymode"},
                                  "_images/ui/btn_storymode_off",
                                  "_images/ui/btn_storymode_on",
                                  kModeSound};
constexpr ModeButton kDuelButton{
    {"btn_pvpmode", "_images/ui/btn_pvpmode"}, "_images/ui/btn_pvpmode_off", "_images/ui/btn_pvpmode_on", kModeSound};
constexpr ModeButton kCardButton{{"btn_card", "_images/ui/btn_card"},
                                 {"_images/ui/btn_card_off", "_images/ui/btn_card_off_tc"},
                                 {"_images/ui/btn_card_on", "_images/ui/btn_card_on_tc"},
                                 kCardTeamSound};
constexpr ModeButton kTeamButton{{"btn_team", "_images/ui/btn_team"},
                                 {"_images/ui/btn_team_off", "_images/ui/btn_team_off_tc"},
                                 {"_images/ui/btn_team_on", "_images/ui/btn_team_on_tc"},
                                 kCardTeamSound};
constexpr SkeletonButton kRankingButton{"btn-ranking-onPress", "_images/ui/btn_ranking"};
constexpr Localized kRankingPicture{"_images/ui/btn_ranking", "_images/ui/btn_ranking_tc"};
constexpr SkeletonButton kMenuButton{"btn_menu", "_images/ui/btn_menu"};

// Gives a slot the picture of the stored language.
void showLocalized(Skeleton* skeleton, std::string_view slot, const Localized& picture);

// A rectangle to clip with, placed by its anchor.
ColorLayer* makeStencil(Size size, Vec2 anchor, Vec2 position);

}  // namespace hub

class HubView {
protected:
    struct Depths {
        int particles;
        int home;
        int exp;
        int topBarLabels;
        int modeLabels;
        int profileFrame;
    };

    explicit HubView(const Depths& depths) : depths(depths) {}

    void buildVillage(Node* screen, bool campfireLoops);
    void buildTopBar(Node* screen);
    void buildModeLabels(Node* screen, const Face& chineseFace);
    // The bar is a full-length picture that slides out from under its stencil.
    void buildExpBar(Node* screen, float barOffset, ColorLayer* stencil);

    void moveToNextTimeOfDay(Node* screen);
    void showModeLabelTexts();
    // Plays an animation on the buttons, the profile frame and the experience bar, and returns its length.
    float playOnFrontage(const char* animation);

    Ref<Sprite> backgroundSprite;
    Ref<Skeleton> backgroundSkeleton, campfireSkeleton, homeSkeleton, profileFrameSkeleton, expSkeleton;
    Ref<ClippingNode> expClipper;
    Ref<ColorLayer> expStencil;
    Ref<Label> nameLabel, levelLabel, keyLabel, coinLabel, gemLabel, storyModeLabel, pvpModeLabel;
    BoneFollowers frontLabels;  // Those seven.

private:
    void showTimeOfDay(Node* screen, const char* skin);
    Particles* addParticles(Node* screen, const char* path, const char* bone);

    Depths depths;
    TimeOfDay backgroundBand = TimeOfDay::Day;
    Ref<Particles> campfireParticle;
};

}  // namespace qm
