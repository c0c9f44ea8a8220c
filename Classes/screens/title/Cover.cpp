/*
 * Plays the intro, opens for a tap, then closes a loading curtain and downloads tables behind it
 * before choosing the next screen. Animation ends drive most steps: the intro's end allows the
 * tap, the closed curtain starts the download, and the opened curtain leaves for the account or
 * welcome screen. Server answers arrive in notify, which counts them until the expected number is
 * reached. A demand for an update is stored as a store link, which from then on takes precedence
 * over the tap to start. A player with both an account and a name goes straight to the hub.
 */
#include "screens/title/Cover.h"

#include <cstdio>

#include "core/Navigator.h"
#include "core/Settings.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Texture.h"
#include "net/PaymentInterface_android.h"
#include "net/PelkoComm.h"
#include "ui/HomeState.h"
#include "ui/Sounds.h"

namespace qm {
namespace {

constexpr float kAppVersion = 1.0f;
// The link posts nothing without a token, so a device without an account carries this one.
constexpr const char* kPlaceholderToken = "Quillmarsh";

constexpr int kUpdateTextId = 90019;
// One below the top, so the curtain covers the title while leaving a level above it.
constexpr int kCurtainZ = kTopLocalZ - 1;
// The skins are numbered from 1, so this is also the highest number that showNextCharacter may
// reach.
constexpr int kCharacterSkins = 5;
constexpr float kSplashSoundDelay = 0.0666667f;
constexpr float kSilenceDelay = 3;
constexpr float kPatienceForOptional = 10;

constexpr const char* kRunners[] = {"16-samurai", "23-necromancer", "34-dancer", "38-viking", "39-dragoon"};

// Loaded in startDownload, when the curtain has already closed over the title.
constexpr const char* kBattleTextures[] = {
    "ui_gameplay/bg/backgroud-underground.png",
    "ui_gameplay/png/dim_skill.png",
    "dice/vfx-reroll-back.png",
    "dice/dice.png",
    "dice/vfx-reroll.png",
    "ui_gameplay/ui_revive_position.png",
    "ui_gameplay/ui_btn_roll.png",
    "ui_gameplay/start_turn.png",
    "ui_gameplay/ui_thinking.png",
    "ui_gameplay/ui_stop_turn.png",
    "ui_gameplay/fail.png",
    "ui_gameplay/effect_treasure.png",
    "ui_gameplay/cutin-instantPrize.png",
    "ui_gameplay/hp_bar.png",
    "ui_gameplay/vfx-instantPrize.png",
    "ui_gameplay/ui_danger.png",
    "ui_gameplay/ui_next_turn.png",
    "ui_gameplay/ui_danger_warning.png",
    "ui_gameplay/alert-small.png",
    "ui_preparation/loading.png",
    "ui_gameplay/ui_VS.png",
    "ui_card/card-detail.png",
    "ui_card/vfx_rarecard.png",
    "char/icon-char.png",
};

}  // namespace

Cover* Cover::create() {
    return makeAndInit<Cover>();
}

// The order matters: loadSkeletons picks pictures by languageIndex, and listenToIntro attaches
// handlers to the skeletons that loadSkeletons made. The handlers must be in place before onEnter
// plays the first animation.
bool Cover::init() {
    languageIndex = storedLanguage();
    startSounds();
    loadSkeletons();
    storedToken = Settings::getString("token");
    storedPlayerName = Settings::getString("playerName");

    listenToIntro();
    // The curtain's two ends are the hinges of the screen: closed, it starts the download; opened
    // again, it leaves the title.
    loadingSkeleton->onEnd([this](int) {
        if (loadingSkeleton->isPlaying("trans-in")) startDownload();
        if (loadingSkeleton->isPlaying("trans-out")) leaveForAccountOrTutorial();
    });
    listenToTouches({.began = [this](const Touch& touch) { return onTouchBegan(toLocal(touch.location)); }});

    serverLink().check_app_ver(kAppVersion);
    PaymentInterface_android::getInternetConnection();
    PaymentInterface_android::getPurchasePrice();
    return true;
}

// This screen's messages may come before the server's texts.
const char* Cover::inLanguage(const char* english, const char* chinese) const {
    // Whatever isn't English gets the Chinese text, so an unknown language index still yields a
    // usable message.
    return languageIndex != kEnglish ? chinese : english;
}

// The title's music replaces the hub's, so a hub reached from here again begins its music from the start.
void Cover::startSounds() {
    HomeState::restartMusicCycle();
    applyMusicSwitch();
    applyEffectsSwitch();
    playBGM("Music/Opening theme music.m4a", false);
    // The ids of both ambiences are kept because closeCurtain has to pause them one by one.
    nightAmbienceId = playSound("Opening/amb_opening_night.m4a", true);
    screenAmbienceId = playSound("Opening/amb_opening_screen.m4a", true);
}

void Cover::loadSkeletons() {
    const Vec2 centre = Director::winCentre();
    coverSkeleton = loadSkeleton(this, "cover/cover", centre);
    logoSkeleton = loadSkeleton(this, "cover/logo", centre);
    characterSkeleton = loadSkeleton(this, "cover/cha", centre);
    loadingSkeleton = loadSkeleton(this, "cover/loading", centre, kCurtainZ);
    loadingCharacterSkeleton = loadSkeleton(this, "cover/loading_char", centre, kCurtainZ);
    studioLogoSkeleton = loadSkeleton(this, "cover/qz_logo", centre);
    // The character waits for openForTap, and the two loading skeletons for closeCurtain.
    for (Skeleton* later : {characterSkeleton, loadingSkeleton, loadingCharacterSkeleton}) later->setVisible(false);

    studioLogoSkeleton->play(0, "idle");
    coverSkeleton->setAttachment("ui/btn-start", inLanguage("ui/btn-start", "ui/btn-start-tc"));
    loadingCharacterSkeleton->setAttachment("_images/ui/loading",
                                            inLanguage("_images/ui/loading", "_images/ui/loading_tc"));
    loadingCharacterSkeleton->setSkin(kRunners[Random::below(std::size(kRunners))]);
}

void Cover::listenToIntro() {
    // The bone's position is relative to its skeleton, so the two are added to get a point on this
    // screen. It is captured by value below because the handler outlives this method.
    const Vec2 startButton = coverSkeleton->position() + coverSkeleton->bone("txt_taptostart").position();
    logoSkeleton->onEvent([this](int, const std::string& event) {
        if (event != "start-vfx" || logoSkeleton->animationOn(0) != "in") return;
        logoParticle =
            loadParticle(this, "particles/logo-vfx.plist", logoSkeleton->x(), logoSkeleton->y() + 120, false, true);
    });
    logoSkeleton->onEnd([this, startButton](int) {
        if (!logoSkeleton->isPlaying("in")) return;
        logoSkeleton->play(1, "loop", true);
        coverParticle = loadParticle(this, "particles/cover-vfx.plist", startButton.x, startButton.y, false);
    });
    coverSkeleton->onEnd([this](int) {
        if (coverSkeleton->isPlaying("in")) openForTap();
    });
    // The character's animation loops, so each finished round brings on the next skin.
    characterSkeleton->onComplete([this](int) { showNextCharacter(); });
}

void Cover::onEnter() {
    MenuScreen::onEnter();
    coverSkeleton->play(0, "in");
    logoSkeleton->play(0, "in");
}

// Runs when the cover's entrance ends. Until then canTap is false and a touch doesn't start the
// game.
void Cover::openForTap() {
    coverSkeleton->play(3, "btn-start-idle", true);
    coverSkeleton->play(1, "loop", true);
    canTap = true;
    characterSkeleton->setVisible(true);
    characterSkeleton->setSkin("cha1");
    characterSkeleton->play(0, "animation", true);
    after(kSplashSoundDelay, [this] { splashSoundId = playSound("Opening/ui_opening_splash.m4a"); });
}

void Cover::showNextCharacter() {
    // Steps through 1 to 5 and round again: 1 % 5 + 1 gives 2, and 5 % 5 + 1 gives 1. The index
    // starts at 1 to match the skin set in openForTap.
    characterSkinIndex = characterSkinIndex % kCharacterSkins + 1;
    char skin[16];
    std::snprintf(skin, sizeof skin, "cha%d", characterSkinIndex);
    characterSkeleton->setSkin(skin);
}

// The cases are ordered by urgency. An open message box takes the touch, even one that misses its
// button. With a store link waiting, the first touch opens the update message and a later one on
// the button leaves for the store. Only without either can a tap start the download.
bool Cover::onTouchBegan(Vec2 point) {
    if (isShowMsgBox()) {
        if (hitsMsgBox(kCentreButton, point)) leaveForStore();
    } else if (!storeLink.empty()) {
        showUpdateMessage();
    } else if (canTap) {
        closeCurtain(point);
        return true;
    }
    return false;
}

// The box is made with the server's text first and its labels are then overwritten, since that
// text may not have arrived. The labels can be set only after showMsgBox.
void Cover::showUpdateMessage() {
    showMsgBox(this, getTextByID(kUpdateTextId));
    msgBoxLabel->setText(
        inLanguage("New version is available, please update from app store", "遊戲已更新，請下載最新版本。"));
    msgBoxRightLabel->setText(inLanguage("OK", "確定"));
}

void Cover::leaveForStore() {
    msgBoxSkeleton->play(2, "btn-centre-onPress");
    // The link must be handed over before it is cleared. Once it is empty, onTouchBegan no longer
    // asks for the update.
    PaymentInterface_android::linkQuillmarshStore(storeLink);
    storeLink.clear();
    PaymentInterface_android::exit();
}

void Cover::closeCurtain(Vec2 tap) {
    showTapEffect(this, tap);
    // Cleared at once, so a second tap can't replay "trans-in" and start the download twice.
    canTap = false;
    loadingSkeleton->setVisible(true);
    loadingCharacterSkeleton->setVisible(true);
    loadingSkeleton->play(0, "trans-in");
    loadingCharacterSkeleton->play(0, "LOADING", true);

    playSound("Opening/ui_opening_start_button.m4a");
    pauseBGM();
    pauseSound(nightAmbienceId);
    pauseSound(screenAmbienceId);
    after(kSilenceDelay, [] {
        debugLog("pause sound");
        pauseSound(0);
    });
}

// Runs once the curtain is fully closed, which hides both the removal of the studio logo and any
// pause while the battle textures load.
void Cover::startDownload() {
    for (const char* path : kBattleTextures) Texture::load(path);
    studioLogoSkeleton->removeFromParent();
    studioLogoSkeleton = nullptr;
    loadingSkeleton->play(1, "loop", true);
    loadingSkeleton->setAttachment("loading_icon", "loading_icon");

    serverLink().setHeroDataValue({});
    // Written to the settings and read back, so storedToken is not left empty and the later
    // comparisons with the placeholder can tell whether there is an account.
    if (storedToken.empty()) Settings::setString("token", kPlaceholderToken);
    storedToken = Settings::getString("token");
    download.addStaticTables();
    // Only a player with a real token and a name has documents to fetch. The extra 1 stands for
    // the visitors' prizes: with 3 player documents, 4 answers are expected beyond the static
    // tables.
    if (storedToken != kPlaceholderToken && !Settings::getString("playerName").empty()) {
        download.addPlayerDocuments(Document::BattleRecord);
        download.addVisitorPrizes();
        extraAnswerCount = std::ssize(Download::playerDocuments()) + 1;
    }
}

// Takes every event of the link. A version answer only fills storeLink, and the message waits for
// the next touch. The event then goes to the download, and only one that it counts can finish the
// loading or start the wait for optional answers.
void Cover::notify(PelkoComm* link) {
    const EVENT_TYPE event = link->getEventType();
    if (event == EVENT_APP_VER) {
        const JsonView answer = cached(Document::AppVer);
        const bool isTooOld = answer["state"].asString() == "fail" && answer["message"].asString() == "update app";
        if (isTooOld) storeLink = answer["android"].asString();
    }

    const Download::Progress progress = download.hear(event);
    debugLog("recevieCount %d", download.receivedCount());
    if (event == EVENT_BATCH_FAILED || progress == Download::Progress::Refused) showDownloadFailure();
    if (progress != Download::Progress::Counted) return;
    if (isDownloadComplete()) return finishDownload();
    if (download.lacksOnlyOptional()) after(kPatienceForOptional, [this] { goOnWithoutOptional(); });
}

// The link never reports that the visitors' prizes fail to come, and the hub asks for them again anyway.
void Cover::goOnWithoutOptional() {
    // The timer can't be called back, so the state is checked again when it fires. If the missing
    // answer came within those ten seconds, the download has already finished and must not finish
    // twice.
    if (!download.lacksOnlyOptional()) return;
    download.stopWaiting();
    finishDownload();
}

// An answer counts once, and one from before an outage still counts after it.
bool Cover::isDownloadComplete() const {
    // With 10 static tables, a new player is done at 10 answers; one with 3 documents needs 10 + 3
    // + 1 = 14.
    return download.receivedCount() == std::ssize(Download::staticTables()) + extraAnswerCount;
}

// The failure window is shared through UI_Manager, so its labels are overwritten here with words
// that don't depend on downloaded texts.
void Cover::showDownloadFailure() {
    showConnectionFailure();
    UI_Manager& shared = *getInstance();
    if (loadingSkeleton->isVisible()) shared.connectionFailSkeleton->play(1, "grey");
    shared.connectionFailTitleLabel->setText(inLanguage("Connection Failed", "連接失敗"));
    shared.connectionFailRetryLabel->setText(inLanguage("Retry", "重試"));
    shared.isRetrySilent = true;
}

void Cover::askAgain() {
    download.askForRefused();
}

// Retry may never change the server's mind, and the title has nothing behind it but its own start.
UI_Manager::WayBack Cover::wayBackFromFailure() {
    // Outside a download the returned WayBack is empty.
    return download.isUnderWay() ? wayBackToTitle() : WayBack{};
}

// Ends in one of three ways: nothing happens without a token, a named account goes to the hub, and
// anyone else sees the curtain open. In the last case the title is hidden first, so it doesn't
// reappear behind the opening curtain.
void Cover::finishDownload() {
    HomeState::isShowLoading2 = true;
    const std::string token = Settings::getString("token");
    if (token.empty()) return;

    const bool hasAccount = token != kPlaceholderToken;
    if (hasAccount && !Settings::getString("playerName").empty()) return returnToHub();

    loadingCharacterSkeleton->setVisible(hasAccount);
    for (Skeleton* title : {characterSkeleton, logoSkeleton, coverSkeleton}) title->setVisible(false);
    if (coverParticle) coverParticle->setVisible(false);
    loadingSkeleton->play(2, "trans-out");
}

// A real token without a name leads to the name panel. With the placeholder, the flag that
// Login::init sets decides: a player who has already reached the account screen returns to
// registration, and others get the welcome.
void Cover::leaveForAccountOrTutorial() {
    resumeServerLink();
    if (storedToken != kPlaceholderToken) {
        if (storedPlayerName.empty()) navigator().showLogin(LoginPanel::PlayerName);
    } else if (Settings::getFlag("isGoToLogin")) {
        navigator().showLogin(LoginPanel::Register);
    } else {
        navigator().showWelcome();
    }
}

}  // namespace qm
