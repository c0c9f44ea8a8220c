/*
 * Runs the second step: choosing a helper, buying rerolls and starting the battle. OK sends the
 * team; its success starts the game, and the success of that starts the battle, while a refusal of
 * either shows the error alert, which leads to the splash screen. Purchases go from the shop's
 * list through the confirm alert to the store and come back through notify. The four flags behind
 * openAlert tell which alert takes the touches, and canTouch with the gate calls keeps touches out
 * during animations and waits.
 */
#include "screens/preparation/Preparation2.h"

#include <algorithm>

#include "core/Navigator.h"
#include "core/Placeholders.h"
#include "core/Settings.h"
#include "engine/Director.h"
#include "net/PaymentInterface_android.h"
#include "net/PelkoComm.h"
#include "screens/preparation/PreparationAlert.h"
#include "screens/preparation/PreparationKit.h"
#include "ui/ProfilePictures.h"
#include "ui/ScreenBorder.h"
#include "ui/Sounds.h"
#include "ui/TextIds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr int kFreeRerollText = 90018;
constexpr int kChooseHelperText = 90802;
constexpr int kEarnRerollText = 90803;
constexpr int kConfirmPurchaseText = 91213;
constexpr int kPurchaseFailedText = 91214;
constexpr int kPurchasedText = 91215;

constexpr LabelStyle kHeading = displayStyle(90, 55, {54, 65, 70}).anchored(Anchor::Left).atZ(0);
constexpr LabelStyle kEarnReroll = displayStyle(100, 80, {66, 66, 66}).anchored(Anchor::Left).atZ(0).startingHidden();
constexpr LabelStyle kFreeReroll = displayStyle(100, 80).anchored({0.25f, 0.5f}).atZ(0);

// The button for earning rerolls is never drawn.
constexpr const char* kEarnRerollSlots[] = {"_images/ui/btn-earnReroll", "_images/ui/btn-earnReroll-shine",
                                            "_images/vfx-starA", "_images/vfx-starA2"};
// Measured from the window's centre, as onTouchBegan does: x from -224 to 540 and y from -289 to
// -107.
constexpr Rect kEarnRerollBox = boxAround({158, -198}, {764, 182});

constexpr int kButtonZ = 2;

// A text without a "#" asks nothing, and in English the sign stays where it is.
std::string purchaseQuestion(double price) {
    const std::string text = UI_Manager::getTextByID(kConfirmPurchaseText);
    if (text.find('#') == std::string::npos) return {};
    return fillPlaceholders(isChinese() ? breakAtHash(text) : text, {price});
}

}  // namespace

Scene* Preparation2::createScene(int storyId, const std::vector<int>& heroIds, const std::vector<int>& magicIds,
                                 bool earnRerollEnabled, bool freeRerollMode) {
    return sceneWith(create(storyId, heroIds, magicIds, earnRerollEnabled, freeRerollMode));
}

Preparation2* Preparation2::create(int storyId, const std::vector<int>& heroIds, const std::vector<int>& magicIds,
                                   bool earnRerollEnabled, bool freeRerollMode) {
    auto* screen = make<Preparation2>(storyId);
    screen->init(heroIds, magicIds, earnRerollEnabled, freeRerollMode);
    return screen;
}

void Preparation2::init(const std::vector<int>& heroes, const std::vector<int>& magic, bool earnsRerolls,
                        bool hasFreeRerolls) {
    // The values are set before anything is built, because buildBoard reads the reroll mode and
    // its text.
    heroIds = heroes;
    magicIds = magic;
    earnRerollEnabled = earnsRerolls;
    freeRerollMode = hasFreeRerolls;
    freeRerollText = UI_Manager::getTextByID(kFreeRerollText);

    buildBackdrop();
    buildBoard();
    buildAlerts();
    buildControls(kButtonZ);
    listenToTouches({.began = [this](const Touch& touch) {
        // The touch is never claimed: this step acts on the press alone and has no use for moves
        // or releases.
        onTouchBegan(toLocal(touch.location));
        return false;
    }});
    // Comes after buildBoard, which fills the helper list that the friends' ids are read from.
    requestPictures();
}

void Preparation2::buildBoard() {
    mainSkeleton = UI_Manager::loadSkeleton(this, "ui_preparation/pvp2", Director::winCentre());
    for (const char* slot : kEarnRerollSlots) mainSkeleton->setAttachment(slot, "");
    addLabelOnBone(headings, mainSkeleton, "txt-selctFrd", kChooseHelperText, kHeading);
    addLabelOnBone(headings, mainSkeleton, "txt-earnReroll", kEarnRerollText, kEarnReroll);
    // Shares its bone with the heading above, which starts hidden, so the two texts don't overlap
    // here.
    if (freeRerollMode) addLabelOnBone(headings, mainSkeleton, "txt-earnReroll", freeRerollText, kFreeReroll);
    helpers.build(mainSkeleton);
    shop.buildCounter(mainSkeleton);
    shop.buildList(addDimPicture(mainSkeleton, {}));
}

void Preparation2::buildAlerts() {
    using Kind = PreparationAlert::Kind;
    const auto text = [](int id) { return UI_Manager::getTextByID(id); };
    errorAlert = add(PreparationAlert::create(Kind::Notice, text(TextId::SomethingWentWrong)));
    // Of the four alerts, only this one has its labels kept still.
    errorAlert->keepLabelsStill();
    successAlert = add(PreparationAlert::create(Kind::Gift, text(kPurchasedText)));
    failedAlert = add(PreparationAlert::create(Kind::Notice, breakAfterComma(text(kPurchaseFailedText))));
    // The question is worded once, with the price that the shop gives at this point, so the shop
    // must be set up before the alerts.
    confirmAlert = add(PreparationAlert::create(Kind::Question, purchaseQuestion(shop.price())));
}

void Preparation2::onEnter() {
    PreparationStep::onEnter();
    serverLink().addPelkoCommListener(this);
    scheduleUpdate();
}

void Preparation2::update(float dt) {
    PreparationStep::update(dt);
    headings.update();
    helpers.update();
    shop.update();
}

void Preparation2::playIn() {
    enterWith(mainSkeleton);
    helpers.playIn();
}

void Preparation2::playOut() {
    mainSkeleton->play(0, "out");
    helpers.playOut();
    // The shop leaves with the screen although playIn does not bring it in.
    shop.playOut();
}

// Profile pictures.

void Preparation2::requestPictures() {
    userId = Settings::getString("userID");
    // A story has no opposing player, so the id stays empty and the computer's picture can take
    // its place.
    opponentId = storyId != 0 ? "" : cached(Document::GetOpponent)["opponent"]["facebookID"].asString();
    for (int place = 0; place < HelperList::kPlaces; ++place) friendIds[place] = helpers.socialIdAt(place);
    // Every role is asked for, even with an empty id, because each answer adds to
    // picturesResolved.
    downloadImage("player", userId);
    downloadImage("enemy", opponentId);
    downloadImage("friendA", friendIds[0]);
    downloadImage("friendB", friendIds[1]);
    downloadImage("friendC", friendIds[2]);
}

void Preparation2::downloadImage(std::string_view role, const std::string& id) {
    // The role is kept as a copy: the picture may come long after the call.
    ProfilePictures::fetch(
        this, id, [this, role = std::string(role)](const std::string& path) { onGetImageCompelte(role, path); });
}

// A picture that is not to be had counts too, or the gate would never open.
void Preparation2::onGetImageCompelte(std::string_view role, const std::string& path) {
    const bool isComputer = role == "enemy" && storyId != 0;
    const char* placeholder = isComputer ? ProfilePictures::kComputerPicture : ProfilePictures::kDefaultPicture;
    // An empty path means that no picture was found. The enemy in a story then gets the computer's
    // picture, everyone else the default one.
    createProfileImage(role, path.empty() ? placeholder : path);
}

// Each picture goes by the role that it was asked for, so that a friend who is also the opponent shows on the panel.
void Preparation2::createProfileImage(std::string_view role, const std::string& path) {
    const int index = static_cast<int>(std::ranges::find(kRoles, role) - std::begin(kRoles));
    // A role that is not in kRoles is dropped without being counted.
    if (index == kRoleCount) return;
    if (role == "player") {
        // The player's and the enemy's pictures are not drawn on this step; the paths wait for
        // startBattle.
        playerPicturePath = path;
    } else if (role == "enemy") {
        enemyPicturePath = path;
    } else {
        // The place is the distance from the first friend role, so the friends must stand together
        // in kRoles, in the order of their panels.
        helpers.showPicture(index - kFriendRoles, path);
    }
    // Counted only after the picture is in place, so that the gate can't open ahead of it.
    ++picturesResolved;
    openGateIfLoaded();
}

// Touches.

void Preparation2::onTouchBegan(Vec2 point) {
    if (!canTouch) return;
    // What lies on top is asked first: the message box, then an alert. Each takes the touch even
    // when none of its buttons is hit, so nothing beneath reacts.
    if (UI_Manager::getInstance()->isShowMsgBox()) return touchMessageBox(point);
    if (PreparationAlert* alert = openAlert()) return touchAlert(alert, point);
    if (serveCornerButtons(point)) return;
    // The corner buttons still work while the list is open; every other touch belongs to the list
    // and doesn't reach the helpers below.
    if (shop.isOpen()) return touchShopList(point);
    if (helpers.chooseAt(point)) return;
    if (shop.hitsAddButton(point)) return openGateAfter(shop.open());
    if (earnRerollEnabled && kEarnRerollBox.contains(point - Director::winCentre())) playUnlessMuted(Sound::SendToAll);
}

void Preparation2::touchMessageBox(Vec2 point) {
    UI_Manager* ui = UI_Manager::getInstance();
    // A touch beside the button is ignored and the box stays open.
    if (!ui->hitsMsgBox(kCentreButton, point)) return;
    ui->isMsgBoxReady = false;
    // The box is hidden only after the button's press animation has had its time.
    after(ui->msgBoxSkeleton->play(2, "btn-centre-onPress"), [ui] { ui->hideMsgBox(); });
}

void Preparation2::touchShopList(Vec2 point) {
    const RerollShop::Offer* offer = shop.offerAt(point);
    // A touch that hits no offer closes the list.
    if (!offer) return openGateAfter(shop.close());

    playUnlessMuted("sound/UI/ui_misc_button.m4a");
    if (shop.knowsPrices()) {
        offer->button->play(0, "btn-price-onPress");
        // The quantity is handed over now, since the offer is not remembered until the purchase
        // succeeds.
        successAlert->setGift("ui/png/get_reroll2.png", offer->quantity);
        showAlert(confirmAlert);
    } else {
        // Without prices there is nothing to confirm, so a message takes the place of the
        // question.
        UI_Manager::getInstance()->showMsgBox(this, "Login in!");
    }
}

void Preparation2::touchAlert(PreparationAlert* alert, Vec2 point) {
    const PreparationAlert::Button* button = alert->buttonAt(point);
    if (!button) return;
    // Stays off through the closing animation. Only the last branch opens the gate again by
    // itself; the error leaves the screen, and a purchase waits for the store's answer.
    canTouch = false;
    // Cleared before the alert has finished closing, so openAlert no longer reports it.
    shownFlagOf(alert) = false;
    const float closing = alert->close(*button);
    if (alert == errorAlert) {
        after(closing, [] {
            UI_Manager::pauseSound(0);  // The stage list's ambience would play on over the game's new start.
            Director::popScene();
            navigator().showSplash();
        });
    } else if (button == &PreparationAlert::kConfirm) {
        // Reached only through the confirming button, which is told by its address: buttonAt has
        // to return that very object and not a copy.
        playUnlessMuted(Sound::OkWithMoney);
        after(closing, [this] { buyRerolls(); });
    } else {
        openGateAfter(closing);
    }
}

PreparationAlert* Preparation2::openAlert() const {
    // If more than one flag were set, the error would take the touches first.
    if (errorAlertShown) return errorAlert;
    if (confirmAlertShown) return confirmAlert;
    if (successAlertShown) return successAlert;
    if (failedAlertShown) return failedAlert;
    return nullptr;
}

// Returns a reference, so that showAlert and touchAlert can set and clear the flag through it.
bool& Preparation2::shownFlagOf(PreparationAlert* alert) {
    if (alert == errorAlert) return errorAlertShown;
    if (alert == confirmAlert) return confirmAlertShown;
    if (alert == successAlert) return successAlertShown;
    // Anything that is none of the three above counts as the failed alert. A further alert needs
    // its own line here and in openAlert.
    return failedAlertShown;
}

void Preparation2::showAlert(PreparationAlert* alert) {
    shownFlagOf(alert) = true;
    // Most alerts answer a request, so a wait may still be running and has to end before the
    // buttons can be used.
    endWait();
    openGateAfter(alert->open());
}

// The server and the store.

void Preparation2::goBack() {
    // Uncovers the first step, whose onEnter then asks for helpers and an opponent again.
    Director::popScene();
}

void Preparation2::goOn() {
    // One wait spans both requests, the team and the start of the game; startBattle or showAlert
    // ends it.
    beginWait();
    serverLink().getPlayerTeam(heroIds, magicIds);
}

void Preparation2::buyRerolls() {
    // Lasts until notify hears of added rerolls, a failure or a cancelled purchase.
    beginWait();
    PaymentInterface_android::purchase30Reroll();
}

void Preparation2::notify(PelkoComm* link) {
    switch (link->getEventType()) {
        case EVENT_BATCH_FAILED: return showConnectionFailure();
        case EVENT_PLAYER_TEAM:
            // Only a team that the server has accepted may start the game; EVENT_START_GAME
            // carries on from there.
            return cached(Document::PlayerTeam).succeeded() ? link->startGame() : showAlert(errorAlert);
        case EVENT_START_GAME: return cached(Document::StartGame).succeeded() ? startBattle() : showAlert(errorAlert);
        case EVENT_ADD_REROLL:
            return cached(Document::IosInAppReroll).succeeded() ? receiveRerolls() : showAlert(failedAlert);
        case EVENT_PURCHASE_FAIL: return showAlert(failedAlert);
        case EVENT_PURCHASE_CANCEL:
            // A cancelled purchase shows no alert, so the wait and the touch lock that touchAlert
            // set are undone here by hand.
            endWait();
            canTouch = true;
            return;
        default: return;
    }
}

void Preparation2::receiveRerolls() {
    // The answer to the purchase also serves as the new player data. It is adopted first, so that
    // the count is shown from up-to-date data.
    serverLink().adopt(Document::PlayerData, cached(Document::IosInAppReroll));
    shop.showRerollCount();
    showAlert(successAlert);
    playUnlessMuted("sound/UI/Team/ui_character_sort_card_appear.m4a");
}

void Preparation2::startBattle() {
    endWait();
    UI_Manager::pauseBGM();
    UI_Manager::pauseSound(0);
    UI_Manager::resumeServerLink();
    // Outside the free reroll mode the battle gets 0, whatever the answer holds.
    const int freeRerolls = freeRerollMode ? cached(Document::StartGame)["player"]["freeReRoll"].asInt() : 0;
    Director::popScene();  // So that the battle replaces the first step.
    // If no panel was tapped, the chosen helper is place 0.
    navigator().showBattle({.friendIdx = helpers.chosen(),
                            .freeRerollCount = freeRerolls,
                            .storyId = storyId,
                            .playerImagePath = playerPicturePath,
                            .enemyImagePath = enemyPicturePath});
}

}  // namespace qm
