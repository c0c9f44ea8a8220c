// The hub's side menu: the doors to the smaller screens, the daily quests and the settings.
#include "core/Navigator.h"
#include "core/Settings.h"
#include "engine/Director.h"
#include "net/FacebookInterface_android.h"
#include "net/PelkoComm.h"
#include "screens/hub/Home.h"
#include "ui/Sounds.h"

namespace qm {
namespace {

// The window and its experience bar lie at 10, the profile frame at 11 and the texts at 30, so
// that the texts stay on top.
constexpr int kMenuZ = 10;
constexpr int kTextZ = 30;
constexpr int kHeadingText = 90310;
constexpr Vec2 kDoorCaptionOffset{5, -10};
constexpr LabelStyle kCountdown{
    .english = {Font::Heavy, 40}, .chinese = {Font::ChineseBody, 30}, .anchor = Anchor::Right, .z = kTextZ};

constexpr float kExpBarOffset = -410;
constexpr float kDoorPressScale = 1.1f;
constexpr float kDoorStep = 0.1f;
constexpr const char* kSettingSound = "UI/ui_misc_button.m4a";

constexpr SkeletonButton kLanguageButton{"btn_lang", "btn_lang"};
constexpr SkeletonButton kLinkButton{"btn_facebook", "_images/ui/btn_Facebook-White"};
constexpr SkeletonButton kEffectsButton{"btn_sfx", "_images/ui/btn_sfx"};
// From the window's centre.
constexpr Rect kMusicArea{-492, -980, 137, 108};
constexpr float kCloseAreaLeft = 440;

// Only the inbox door's badge is in use.
constexpr const char* kSpareBadgeSlots[] = {"_images/ui/notice_circle", "_images/ui/notice_circle2",
                                            "_images/ui/notice_circle3", "_images/ui/notice_circle5",
                                            "_images/ui/notice_circle6"};

}  // namespace

// One row of the door table. A door without a caption leaves the last three fields at their
// defaults. The label is named by a pointer to member, so that one constant table can serve
// whichever hub is being built.
struct Home::MenuDoor {
    SkeletonButton button;
    float restScale;
    void (*openScreen)();  // Null for the news page, which opens over the hub.
    const char* captionBone = nullptr;
    int captionText = 0;
    Ref<Label> Home::*captionLabel = nullptr;
};

// The rows have static lifetime, and pressDoor relies on it: its delayed actions keep a reference
// to the row.
const Home::MenuDoor Home::kMenuDoors[] = {
    {{"btn_hero", "_images/ui/btn_hero"},
     2,
     [] { navigator().showHeroCatalogue(); },
     "txt-hero",
     90304,
     &Home::menuHeroLabel},
    {{"btn_magic", "_images/ui/btn_magic"},
     2,
     [] { navigator().showMagicList(); },
     "txt-magic",
     90305,
     &Home::menuMagicLabel},
    {{"btn_friends", "_images/ui/btn_friends"},
     2,
     [] { navigator().showFriends(); },
     "txt-friend",
     90306,
     &Home::menuFriendLabel},
    {{"btn_news", "_images/ui/btn_news"}, 2, [] { navigator().showInbox(); }, "txt-news", 90307, &Home::menuNewsLabel},
    {{"btn_shop", "_images/ui/btn_shop"},
     2,
     [] { navigator().showShop(ShopList::Gem); },
     "txt-shop",
     90308,
     &Home::menuShopLabel},
    {{"btn_info", "_images/ui/btn_info"}, 1, nullptr},
};

// The slot's name is also the name of the picture for sound that is on, so show needs just one
// further name for the muted one.
struct Home::AudioSwitch {
    const char* muteFlag;
    const char* slot;
    const char* mutedPicture;
    void (*apply)();

    void show(Skeleton* menu) const { menu->setAttachment(slot, Settings::getFlag(muteFlag) ? mutedPicture : slot); }
};

const Home::AudioSwitch Home::kMusicSwitch{"mutebgm", "_images/ui/btn_bgm", "_images/ui/btn_bgm_off", applyMusicSwitch};
const Home::AudioSwitch Home::kEffectsSwitch{"mutesfx", kEffectsButton.slot, "_images/ui/btn_sfx_off",
                                             applyEffectsSwitch};

// Builds the whole menu hidden, together with the hub, because the hub's update reads these
// skeletons and labels in each frame, whether the menu is open or not.
void Home::buildMenu() {
    const Vec2 centre = Director::winCentre();
    menuSkeleton = loadSkeleton(this, "ui_home/home_menu", centre, kMenuZ);
    menuSkeleton->onComplete([this](int) { onMenuAnimationComplete(); });
    hub::showLocalized(menuSkeleton, "quest_title", {"_images/ui/daily-quest", "_images/ui/daily-quest_tc"});
    kMusicSwitch.show(menuSkeleton);
    kEffectsSwitch.show(menuSkeleton);
    menuProfileFrameSkeleton = loadSkeleton(this, "ui_home/home_menu-profileFrame", centre, kMenuZ + 1);

    ColorLayer* menuExpStencil = hub::makeStencil({540, 52}, Anchor::BottomRight, kOffScreen);
    // The stencil starts off screen and is carried along by the profile frame's bone, so the cut
    // in the bar moves with the frame while the menu slides.
    followers.add(menuExpStencil, menuProfileFrameSkeleton, "fb_icon", {82, 10});
    ClippingNode* menuExpClipper = add(ClippingNode::create(menuExpStencil), kMenuZ);
    // Inverted, the clipper draws the bar only where the stencil is not, which keeps it from
    // showing under that end of the frame.
    menuExpClipper->setInverted(true);
    menuExpSkeleton = loadSkeleton(menuExpClipper, "ui_home/home_menu-exp", centre + Vec2{kExpBarOffset, 0});
    fillExpBar(menuExpSkeleton, 1);

    for (Skeleton* part : {menuSkeleton, menuProfileFrameSkeleton, menuExpSkeleton}) part->setVisible(false);
    createMenuText();
}

void Home::createMenuText() {
    // The heading is the first label made, so it marks the texts as built and a second call adds
    // no duplicates.
    if (menuTeamLabel) return;
    menuTeamLabel = addMenuCaption(kHeadingText, "txt-hero2", 55, {});
    for (const MenuDoor& door : kMenuDoors) {
        // The news page's door has neither bone nor label, and following its null pointer to
        // member would be undefined.
        if (door.captionBone)
            this->*door.captionLabel = addMenuCaption(door.captionText, door.captionBone, 50, kDoorCaptionOffset);
    }

    // Labels added this way join menuLabels and are shown and hidden together by
    // setMenuTextVisible. The mail count below goes to followers instead, because updateMailBadges
    // decides its visibility in each frame.
    const auto addOnBone = [this](const char* bone, const LabelStyle& style, Vec2 offset = {}) {
        return menuLabels.add(addLabel(this, "", style), menuSkeleton, bone, offset);
    };
    constexpr LabelStyle kAmount = hub::figures(66, Anchor::Right, kTextZ);
    menuNameLabel = addOnBone("profile_name", hub::figures(98, Anchor::Left, kTextZ).colored(kDarkText));
    menuLevelLabel = addOnBone("lv", hub::figures(63, Anchor::Left, kTextZ));
    menuLevelLabel->setText(levelText());
    menuKeyLabel = addOnBone("key_num", kAmount);
    menuCoinLabel = addOnBone("coin_num", kAmount);
    menuGemLabel = addOnBone("diamond_num", kAmount);
    dailyCountdownLabel = addOnBone("txt_countdown", kCountdown, {19, isChinese() ? 20.0f : 0.0f});
    menuMailCountLabel =
        followers.add(addLabel(this, "", hub::figures(77, Anchor::Centre, kTextZ)), menuSkeleton, "notice_num4");

    // The quests may not have come yet; showNewQuestDay fills the board again when they do.
    questBoard.build(this, menuSkeleton, JsonView(dailyQuestData)["quests"]);
    setMenuTextVisible(false);
}

// chineseSize counts only in Chinese: the heading is then 55 and a door's caption 50, while in the
// other language both are 62. The position is left at 0, since the bone places the label.
Label* Home::addMenuCaption(int textId, const char* bone, float chineseSize, Vec2 offset) {
    Label* caption = createSystemFont(this, getTextByID(textId), isChinese() ? Font::ChineseBody : "Arial", 0, 0,
                                      isChinese() ? chineseSize : 62, Anchor::Centre);
    caption->setTextColor(kDarkText);
    caption->setOutline(kWhite, 4);
    caption->setLocalZ(kTextZ);
    return menuLabels.add(caption, menuSkeleton, bone, offset);
}

void Home::setMenuTextVisible(bool visible) {
    menuLabels.setVisible(visible);
    questBoard.setVisible(visible);
}

void Home::openMenu() {
    playSound(hub::kButtonSound);
    for (Skeleton* part : {menuSkeleton, menuProfileFrameSkeleton, menuExpSkeleton}) {
        part->play(0, hub::kTransitionIn);
        part->setVisible(true);
    }
    // Touches are shut off below while the menu slides in, and this opens them again once the
    // entrance has had its full length.
    after(menuSkeleton->duration(hub::kTransitionIn), [this] {
        canTouch = true;
        setMenuTextVisible(true);  // Already so, unless the entrance was too short to reach the labels' moment.
        updateCurrencyBadge();
    });
    hub::kMenuButton.setShown(homeSkeleton, false);
    for (const char* slot : kSpareBadgeSlots) menuSkeleton->slot(slot).a = 0;
    canTouch = false;
    // Brings the menu's figures up to date as it opens, since updates made without the menu may
    // have passed it by.
    updatePlayerData(true);
}

// Only starts the exit. The menu has to stay visible while it plays, so onMenuAnimationComplete
// does the hiding and lets touches in again.
void Home::closeMenu() {
    menuSkeleton->play(1, hub::kTransitionOut);
    menuProfileFrameSkeleton->play(1, hub::kTransitionOut);
    menuExpSkeleton->play(0, hub::kTransitionOut);
    playSound(hub::kButtonSound);
    canTouch = false;
}

// Runs when the entrance completes as well as the exit. After an entrance it only opens the gate;
// after an exit it also hides the menu, which sends the mail count back to the hub's badge.
void Home::onMenuAnimationComplete() {
    canTouch = true;
    if (!menuSkeleton->isPlaying(hub::kTransitionOut)) return;
    menuSkeleton->setVisible(false);
    hub::kMenuButton.setShown(homeSkeleton, true);
    setMenuTextVisible(false);
}

// Closing ends the call, so a touch on the closing strip reaches nothing beneath it. The other
// targets are tested one after another.
void Home::touchMenu(Vec2 point) {
    const Vec2 centre = Director::winCentre();
    // A strip 200 wide that starts 440 to the right of the centre. With the centre at x 540 it
    // would run from 980 to 1180.
    const Rect closeArea{centre.x + kCloseAreaLeft, 0, 200, 2300};
    if (closeArea.contains(point) || hub::kMenuButton.isHit(menuSkeleton, point)) return closeMenu();

    if (const std::optional<int> row = questBoard.collectableRowAt(point)) collectQuest(*row);
    if (kLanguageButton.isHit(menuSkeleton, point)) switchLanguage();
    for (const MenuDoor& door : kMenuDoors) {
        if (door.button.isHit(menuSkeleton, point)) pressDoor(door);
    }
    // A cancelled login never reports back, so the gate stays open; the overlay covers the request that follows.
    if (Settings::getString("userID").empty() && kLinkButton.isHit(menuSkeleton, point)) {
        playSound(Sound::Tick);
        FacebookInterface_android::FacebookLogin(true);
    }
    // kMusicArea is measured from the centre, so the point is shifted first. The area covers x
    // from -492 to -355 and y from -980 to -872.
    if (kMusicArea.contains(point - centre)) toggle(kMusicSwitch);
    if (kEffectsButton.isHit(menuSkeleton, point)) toggle(kEffectsSwitch);
}

// As a visitor's prize, the reward is the player's once the server answers, and the hub stays open meanwhile.
void Home::collectQuest(int row) {
    playSound(Sound::Collect);
    // The answer arrives in onQuestCollected, which draws the rows again from dailyQuestData
    // whether it was a success or a refusal, so the collecting state set below is temporary.
    serverLink().collectDailyQuest(questBoard.questID(row));
    questBoard.showCollecting(row);
}

void Home::switchLanguage() {
    canTouch = false;
    playSound(kSettingSound);
    // Stored before the hub is opened anew, because captions, skins and page addresses are chosen
    // by language while it is being built.
    Settings::setInt("language", isChinese() ? kEnglish : kChinese);
    navigator().showHome();
}

// Touches stay off from the press until the door has opened, so a second door cannot be pressed in
// between.
void Home::pressDoor(const MenuDoor& door) {
    canTouch = false;
    playSound(hub::kButtonSound);
    Bone& bone = menuSkeleton->bone(door.button.bone);
    // A bone at rest scale 2 grows to 2.2. settle then sets the rest scale outright instead of
    // dividing, so repeated presses cannot make the size drift.
    bone.setScale(bone.scaleX * kDoorPressScale);

    const auto settle = [this, &door] { menuSkeleton->bone(door.button.bone).setScale(door.restScale); };
    const auto open = [this, &door] {
        // The news page lies over the hub, which stays, so the steps for leaving it are skipped.
        if (!door.openScreen) return openNewsPage();
        resumeServerLink();
        door.openScreen();
    };
    // The button shrinks back after 0.1 seconds and the screen opens after 0.2, which leaves time
    // to see the press.
    runAction(act::sequence({act::delay(kDoorStep), act::call(settle), act::delay(kDoorStep), act::call(open)}));
}

void Home::toggle(const AudioSwitch& audioSwitch) {
    playSound(kSettingSound);
    // The flag must change before the two calls below: show reads it to choose the picture. With
    // "mutebgm" going from off to on, the slot gets "_images/ui/btn_bgm_off".
    Settings::setFlag(audioSwitch.muteFlag, !Settings::getFlag(audioSwitch.muteFlag));
    audioSwitch.show(menuSkeleton);
    audioSwitch.apply();
}

}  // namespace qm
