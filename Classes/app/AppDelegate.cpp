/*
 * Sets the game up at launch and keeps it in order when it leaves the front and comes back. Launch
 * starts the services, registers the asset folders, loads the battle sounds and runs the splash
 * scene. Going to the background pauses music and animation; coming back resumes both and then
 * ends a running duel by going to the hub. That exit uses the global navigator, which is this
 * object's own member, registered in the constructor and cleared in the destructor.
 */
#include "app/AppDelegate.h"

#include "battle/Gameplay.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "net/PelkoComm.h"
#include "screens/title/SplashScreen.h"
#include "ui/HomeState.h"
#include "ui/LabelStyle.h"
#include "ui/ScreenBorder.h"

namespace qm {
namespace {

constexpr Size kDesignSize{1536, 2048};

// clang-format off
constexpr const char* kSearchPaths[] = {
    "char", "Cover", "dice", "effect_magic", "fonts", "loading", "particles", "scrollbar",
    "ui", "ui_alert", "ui_card", "ui_friend", "ui_gameplay", "ui_hero", "ui_home", "ui_inbox", "ui_magic",
    "ui_preparation", "ui_shop", "ui_story", "ui_team", "ui_credit", "ui_splash",
    "sound", "sound/Card Draw", "sound/Gameplay", "sound/Gameplay/Super Skills", "sound/Gameplay/Utilities",
    "sound/Music", "sound/Opening", "sound/Prize Draw", "sound/UI", "sound/UI/Shop", "sound/UI/Story Mode",
    "sound/UI/Team",
};
// clang-format on

constexpr const char* kBattleSounds[] = {
    "text_versus_appear.m4a",
    "text_versus_go_away.m4a",
    "coin_drop_spin_to_start_pt_01.m4a",
    "sound/Gameplay/Utilities/coin_drop_spin_to_start_pt_02.m4a",
    "sound/Gameplay/text_round_slide_in.m4a",
    "sound/Gameplay/Utilities/roll_button_pop_up.m4a",
    "sound/Gameplay/character_drop_down.m4a",
    "sound/UI/ui_menu_pop_up.m4a",
    "sound/UI/ui_menu_pop_go_away.m4a",
    "sound/Gameplay/Utilities/roll_button_press.m4a",
    "sound/Gameplay/Utilities/dice_roll.m4a",
    "sound/Gameplay/Utilities/dice_roll_stop_super.m4a",
    "sound/Gameplay/Utilities/dice_roll_stop_normal.m4a",
    "sound/Gameplay/Utilities/chest_drop_down.m4a",
    "sound/Gameplay/Utilities/confirm_undead.m4a",
};

// The flag is tested first, so battle() is called only while isGameplay is set.
bool isDuelRunning() {
    return Gameplay::isGameplay && battle().isDuel();
}

// The opponent does not wait for a player who has been away.
void leaveDuel() {
    HomeState::restartMusicCycle();
    Audio::stopMusic();
    UI_Manager::resumeServerLink();
    navigator().showHome();
}

}  // namespace

AppDelegate::AppDelegate() {
    setNavigator(&sceneNavigator);
}

// This body runs before the member sceneNavigator is destroyed, so the global pointer is cleared
// while its target still lives.
AppDelegate::~AppDelegate() {
    setNavigator(nullptr);
}

bool AppDelegate::didFinishLaunching() {
    if (!Director::hasView()) Director::createView("Quillmarsh");
    PelkoComm::initialize();
    UI_Manager::initialize();
    Director::setFrameInterval(1.0 / 60);
    // The folders have to be registered before the sounds are loaded: the first three names in
    // kBattleSounds carry no folder and depend on these paths.
    for (const char* folder : kSearchPaths) Files::addSearchPath(folder);
    for (const char* sound : kBattleSounds) Audio::preloadEffect(sound);
    Label::setFallbackFont(Font::Chinese);
    Director::setDesignSizeWithoutBorder(kDesignSize);
    Director::runWithScene(sceneWith(SplashScreen::create()));
    return true;
}

void AppDelegate::didEnterBackground() {
    Audio::pauseMusic();
    Director::stopAnimation();
}

void AppDelegate::willEnterForeground() {
    Audio::resumeMusic();
    Director::startAnimation();
    // Comes last, because leaveDuel stops the music that has just been resumed.
    if (isDuelRunning()) leaveDuel();
}

}  // namespace qm
