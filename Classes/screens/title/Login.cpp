/*
 * Runs three panels on one screen: registration, login for existing users, and the choice of a
 * player name. Each panel has its own layer, and the visible layer decides where a tap goes.
 * Registration and login share the user name box, the password box and the OK caption, which
 * update moves every frame onto the panel in view. Button taps start a press animation, and for
 * switching panels and social login the action waits for that animation's end. Typed text is
 * mirrored in strings of the class, which must be kept in step with the boxes.
 */
#include "screens/title/Login.h"

#include "core/Navigator.h"
#include "core/Settings.h"
#include "engine/Director.h"
#include "net/FacebookInterface_android.h"
#include "ui/LabelStyle.h"
#include "ui/ScreenBorder.h"
#include "ui/Sounds.h"
#include "ui/TextIds.h"
#include "ui/TimeOfDay.h"

namespace qm {
namespace {

enum Text {
    kRegisterTitle = 90101,
    kUserName = 90102,
    kPassword = 90103,
    kOr = 90104,
    kExistingUser = 90105,
    kLoginTitle = 90106,
    kConfirmPassword = 90107,
    kPlayerName = 90108,
    kTellYourName = 90109,
};

constexpr Outline kHalo{kWhite, 3};
constexpr Outline kDarkEdge{kDarkText, 6};

// A function rather than a constant because the Chinese kerning differs: -10 for the registration
// title, 0 for the login and name panels.
constexpr LabelStyle panelTitle(float chineseKerning) {
    return {.english = {Font::Display, 128},
            .chinese = {Font::Chinese, 96, chineseKerning, kHalo},
            .color = kDarkText,
            .anchor = Anchor::Left,
            .z = 20};
}
constexpr LabelStyle kExistingUserText{.english = {.font = Font::Display, .size = 128, .lineHeight = 90},
                                       .chinese = {Font::Chinese, 96, -10, kHalo, 90},
                                       .color = kDarkText,
                                       .anchor = Anchor::Left,
                                       .box = {500, 300},
                                       .verticalAlign = VAlign::Centre,
                                       .z = 20};
constexpr LabelStyle kPlainCaption = displayStyle(100, 60).atZ(20);
constexpr LabelStyle kButtonCaption = kPlainCaption.colored({66, 66, 66});
// Hidden by default, because in Chinese these labels are never shown. In English they join
// waitingLabels, and update reveals them.
constexpr LabelStyle kFieldCaption{.english = {Font::Heavy, 60, -10, kDarkEdge},
                                   .chinese = {Font::Chinese, 60, -10, kDarkEdge},
                                   .anchor = Anchor::Left,
                                   .z = 20,
                                   .hidden = true};
constexpr LabelStyle kNameRequest{
    .english = kFieldCaption.english, .chinese = {Font::Chinese, 38, -10, kDarkEdge}, .z = 20, .hidden = true};

constexpr Size kFieldSize{813, 138};
constexpr int kAccountFieldLength = 16;
constexpr int kPlayerNameLength = 8;
constexpr Color kDisabled{80, 80, 80};

constexpr SkeletonButton kExistingUserButton{"btn-existingUser", "_images/ui/btn-existingUser", Anchor::Left};
constexpr SkeletonButton kSubmitButton{"btn-ok", "_images/ui/btn-orange"};
constexpr SkeletonButton kSocialButton{"btn-facebook", "_images/ui/btn-connectWithFb"};

// Sets the slot's alpha to 0, which leaves the rest of the skeleton as it is.
void hideSlots(Skeleton* skeleton, std::initializer_list<const char*> slots) {
    for (const char* slot : slots) skeleton->slot(slot).a = 0;
}

// Called from the end of the press animation on either account panel. Logging out first keeps an
// earlier session from being taken up again.
void startSocialLogin() {
    FacebookInterface_android::FacebookLogout();
    FacebookInterface_android::FacebookLogin(true);
}

}  // namespace

Scene* Login::createScene(int mode) {
    return sceneWith(makeAndInit<Login>(mode));
}

// Panels come first, since titles, captions and boxes attach to their skeletons. The labels
// gathered on the way are then hidden until the entrance begins, so they don't show at their
// initial positions.
bool Login::init() {
    // Remembered across starts: the title screen reads it to send a player without an account here
    // instead of to the welcome.
    Settings::setFlag("isGoToLogin", true);
    playSound(ambienceOf(timeOfDayNow()), true);
    loadPanels();
    addTitles();
    addFieldCaptions();
    for (Label* label : waitingLabels) label->setVisible(false);
    addEditBoxes();

    listenToTouches({.began = [this](const Touch& touch) { return onTouchBegan(toLocal(touch.location)); },
                     .ended = [this](const Touch& touch) { onTouchEnded(toLocal(touch.location)); }});
    listenToPanels();
    scheduleUpdate();
    return true;
}

// Opens on the name panel or on registration, depending on mode. The login panel always starts
// hidden and is reached from registration.
void Login::loadPanels() {
    const Vec2 centre = Director::winCentre();
    const bool opensOnName = mode == LoginPanel::PlayerName;
    registerLayer = add(Layer::create());
    loginLayer = add(Layer::create());
    nameLayer = add(Layer::create());
    registerLayer->setVisible(!opensOnName);
    loginLayer->setVisible(false);
    nameLayer->setVisible(opensOnName);

    loadParticle(this, "particles/treasureTime-bg.plist", centre.x, centre.y)->setLocalZ(-50);
    loadSkeleton(this, "ui_login/treasure-bg", centre, -100)->play(0, "dim");
    registerSkeleton = loadSkeleton(registerLayer, "ui_login/register", centre);
    loginSkeleton = loadSkeleton(loginLayer, "ui_login/login", centre);
    nameSkeleton = loadSkeleton(nameLayer, "ui_login/register-name", centre);
    backButtonSkeleton = loadSkeleton(loginLayer, "ui/btn-back", centre, 10);
    okButtonSkeleton = loadSkeleton(nameLayer, "ui/btn-ok", centre, 10);

    playSound(Sound::PopUp);
    // Hidden panels play their entrance too, so login is already in place when showLoginPanel
    // reveals it. The registration entrance must run even when the name panel opens, because
    // update waits for it before showing the labels. The name panel plays only if it is in view;
    // otherwise switchToNamePanel starts it later.
    for (Skeleton* part : {registerSkeleton, loginSkeleton, backButtonSkeleton, okButtonSkeleton}) part->play(0, "in");
    if (opensOnName) nameSkeleton->play(0, "in");
}

void Login::addTitles() {
    // Puts a label on the layer that holds the skeleton, ties it to a bone and adds it to the
    // labels awaiting the entrance. Being on that layer, it appears and disappears with its panel.
    const auto put = [this](int text, const LabelStyle& style, Skeleton* skeleton, const char* bone, Vec2 offset = {}) {
        return waitingLabels.emplace_back(
            followers.add(addLabel(skeleton->parent(), text, style), skeleton, bone, offset));
    };
    const bool chinese = isChinese();
    put(kRegisterTitle, panelTitle(-10), registerSkeleton, "txt-register");
    put(kExistingUser, kExistingUserText, registerSkeleton, "txt-existingUser", {0, chinese ? -40.0f : -30.0f});
    put(kOr, kPlainCaption, registerSkeleton, "txt-or");
    put(kLoginTitle, panelTitle(0).anchored({0, 0.2f}), loginSkeleton, "txt-register", chinese ? Vec2{10, 10} : Vec2{});
    put(TextId::Back, kPlainCaption.colored(kGreyText).atZ(11), backButtonSkeleton, "txt");
    put(kRegisterTitle, panelTitle(0), nameSkeleton, "txt-register");
    nameOkCaption = put(TextId::Ok, kButtonCaption, okButtonSkeleton, "txt");
    // Made without put because two panels share it. It has no fixed bone, and placeSharedFields
    // moves it.
    okCaption = waitingLabels.emplace_back(addLabel(this, TextId::Ok, kButtonCaption));
}

// The Chinese captions are pictures in the panels; the English ones are labels.
void Login::addFieldCaptions() {
    // These two captions belong to the screen, not to a panel layer, because registration and
    // login both use them.
    userNameCaption = addLabel(this, kUserName, kFieldCaption);
    passwordCaption = addLabel(this, kPassword, kFieldCaption);
    Label* confirm = followers.add(addLabel(registerLayer, kConfirmPassword, kFieldCaption), registerSkeleton,
                                   "txt-passwordConfirm");
    Label* name = followers.add(addLabel(nameLayer, kPlayerName, kFieldCaption), nameSkeleton, "txt-userName");
    Label* request = followers.add(addLabel(nameLayer, kTellYourName, kNameRequest), nameSkeleton, "txt-tellUsUrName");
    // In Chinese the labels stay hidden and the pictures remain. In English the labels are queued
    // to be shown and the matching picture slots are hidden, so a caption never appears twice.
    if (isChinese()) return;

    waitingLabels.insert(waitingLabels.end(), {userNameCaption, passwordCaption, confirm, name, request});
    for (Skeleton* panel : {registerSkeleton, loginSkeleton}) {
        hideSlots(panel, {"_images/ui/register-txt-userName-tc", "_images/ui/register-txt-pw-tc"});
    }
    hideSlots(registerSkeleton, {"_images/ui/register-txt-pwConfirm-tc"});
    hideSlots(nameSkeleton, {"_images/ui/register-txt-playName-tc", "_images/ui/register-txt-urName-tc"});
}

// The user name and password boxes sit on the screen itself and are shared. The confirmation and
// player name boxes each belong to one panel, so they follow a fixed bone and hide with their
// layer.
void Login::addEditBoxes() {
    using enum EditBox::InputFlag;
    userNameBox = loadEditBox(this, kAccountFieldLength, CapitaliseWords);
    passwordBox = loadEditBox(this, kAccountFieldLength, Password);
    confirmBox = followers.add(loadEditBox(registerLayer, kAccountFieldLength, Password), registerSkeleton,
                               "field-passwordConfirm");
    playerNameBox = followers.add(loadEditBox(nameLayer, kPlayerNameLength, CapitaliseAll), nameSkeleton, "field-user");
}

EditBox* Login::loadEditBox(Node* parent, int maxLength, EditBox::InputFlag flag) {
    EditBox* box = addEditBox(parent, kFieldSize, this);
    // Kept out of sight until an update places the box on its bone.
    box->setPosition(kOffScreen);
    box->setMaxLength(maxLength);
    box->setInputFlag(flag);
    return box;
}

// Returns a reference, so callers can both read and replace the mirrored text. A box that is none
// of the first three is taken to be the player name.
std::string& Login::textOf(const EditBox* box) {
    if (box == userNameBox) return userNameText;
    if (box == passwordBox) return passwordText;
    return box == confirmBox ? confirmText : playerNameText;
}

// Restores the text from the mirrored string, which is why clearing a box alone is not enough.
void Login::editBoxEditingDidBegin(EditBox* box) {
    box->setText(textOf(box));
}

void Login::editBoxEditingDidEnd(EditBox* box) {
    textOf(box) = box->text();
}

void Login::editBoxTextChanged(EditBox* box, const std::string& text) {
    // Player names are forced to capitals: typing "ann" stores "ANN", and the box is then given
    // the same text. Other fields keep their case, which matters for passwords.
    textOf(box) = box == playerNameBox ? toUpper(text) : text;
    box->setText(textOf(box));  // Only an on-screen keyboard heeds the input flag.
}

void Login::editBoxReturn(EditBox* box) {
    textOf(box) = box->text();
}

void Login::listenToPanels() {
    // Several tracks can run at once: track 0 for the entrance and the switch to login, 1 for OK,
    // 4 for the social button. The name is therefore read from the track that has just ended.
    registerSkeleton->onEnd([this](int track) {
        const std::string_view ended = registerSkeleton->animationOn(track);
        if (ended == "in") touchReady = true;
        if (ended == "btn-existingUser") showLoginPanel(true);
        if (ended == "btn-fb-onPress") startSocialLogin();
        // The login panel always leaves together with this one.
        if (ended == "out") leaveAccountPanels();
    });
    loginSkeleton->onEnd([this](int track) {
        if (loginSkeleton->animationOn(track) == "btn-fb-onPress") startSocialLogin();
    });
    backButtonSkeleton->onEnd([this](int) {
        if (backButtonSkeleton->isPlaying("onPress")) showLoginPanel(false);
    });
    // The end of "in" allows touches on the name panel, and the end of "out" leaves for the hub.
    nameSkeleton->onEnd([this](int) {
        if (nameSkeleton->isPlaying("in")) touchReady = true;
        if (nameSkeleton->isPlaying("out")) returnToHub();
    });
}

// Places everything that follows a bone, then deals with state that can change between frames.
void Login::update(float) {
    followers.update();
    placeSharedFields();
    // Clearing the list makes this a one-time step; on later frames the loop has nothing to visit.
    if (hasEntranceBegun(registerSkeleton)) {
        for (Label* label : waitingLabels) label->setVisible(true);
        waitingLabels.clear();
    }

    // Greys the name panel's OK button under the same condition that makes tapNamePanel ignore it,
    // so its look matches its behaviour.
    const Color okTint = playerNameText.empty() ? kDisabled : kWhite;
    okButtonSkeleton->setColor(okTint);
    nameOkCaption->setColor(okTint);
    pollSocialLogin();
}

// Login wins if its layer is visible, otherwise registration is used. On the name panel the shared
// parts are hidden, so there is nothing to place.
void Login::placeSharedFields() {
    if (nameLayer->isVisible()) return;
    Skeleton* panel = loginLayer->isVisible() ? loginSkeleton : registerSkeleton;
    moveWithAnimation(okCaption, panel, "txt-ok");
    moveWithAnimation(userNameCaption, panel, "txt-userName");
    moveWithAnimation(passwordCaption, panel, "txt-password");
    moveWithAnimation(userNameBox, panel, "field-user");
    moveWithAnimation(passwordBox, panel, "field-password");
}

// Called when a press animation ends, by which time the name panel may have opened. Without the
// check an account panel would reappear over it.
void Login::showLoginPanel(bool shown) {
    if (nameLayer->isVisible()) return;
    loginLayer->setVisible(shown);
    registerLayer->setVisible(!shown);
}

// The layer is made visible before its entrance plays. Touches on it are ready again when that
// animation ends.
void Login::switchToNamePanel() {
    doName();
    nameSkeleton->play(0, "in");
    playSound(Sound::PopUp);
}

void Login::doName() {
    nameLayer->setVisible(true);
    const std::initializer_list<Node*> accountParts{registerLayer,   loginLayer,  okCaption,  passwordCaption,
                                                    userNameCaption, passwordBox, userNameBox};
    for (Node* part : accountParts) part->setVisible(false);
    userNameBox->setText("");
}

bool Login::onTouchBegan(Vec2 point) {
    if (!touchReady || isShowLoading()) return false;
    showTapEffect(this, point);
    return true;
}

// Checks readiness again, since loading or a failure window may have appeared between press and
// release. An open message box takes the tap before any panel, and the name panel is what remains
// when neither account layer is visible.
void Login::onTouchEnded(Vec2 point) {
    if (!touchReady || isShowLoading() || getInstance()->isShowFailed()) return;
    if (isShowMsgBox()) {
        dismissMsgBoxAt(point);
    } else if (registerLayer->isVisible()) {
        tapRegisterPanel(point);
    } else if (loginLayer->isVisible()) {
        tapLoginPanel(point);
    } else {
        tapNamePanel(point);
    }
}

// At most one button reacts to a tap. The switch to login and the social login only start an
// animation here and are completed in listenToPanels, while registration is submitted at once.
void Login::tapRegisterPanel(Vec2 point) {
    if (kExistingUserButton.isHit(registerSkeleton, point)) {
        playSound("UI/ui_main_screen_card_team_button.m4a");
        registerSkeleton->play(0, "btn-existingUser");
        // Emptied as soon as the switch begins, because the shared boxes would otherwise carry the
        // typed name and password over to the login panel.
        clearAccountFields();
    } else if (kSubmitButton.isHit(registerSkeleton, point)) {
        registerSkeleton->play(1, "btn-ok-onPress");
        playSound(Sound::Ok);
        submitRegistration();
    } else if (kSocialButton.isHit(registerSkeleton, point)) {
        playSound(Sound::Tick);
        registerSkeleton->play(4, "btn-fb-onPress");
    }
}

// Mirrors tapRegisterPanel: going back also empties the shared fields, and the panel changes only
// when the back button's animation ends.
void Login::tapLoginPanel(Vec2 point) {
    if (kBackButton.isHit(backButtonSkeleton, point)) {
        playSound(Sound::Back);
        backButtonSkeleton->play(0, "onPress");
        clearAccountFields();
    } else if (kSubmitButton.isHit(loginSkeleton, point)) {
        loginSkeleton->play(1, "btn-ok-onPress");
        playSound(Sound::Ok);
        submitLogin();
    } else if (kSocialButton.isHit(loginSkeleton, point)) {
        loginSkeleton->play(4, "btn-fb-onPress");
    }
}

// An empty name is not submitted, so a tap on the greyed button has no effect.
void Login::tapNamePanel(Vec2 point) {
    if (kOkButton.isHit(okButtonSkeleton, point) && !playerNameText.empty()) submitName();
}

// Clears both the box and its mirrored string. If the string were left, editBoxEditingDidBegin
// would bring the old text back at the next edit. The player name is not touched.
void Login::clearAccountFields() {
    for (EditBox* box : {userNameBox, passwordBox, confirmBox}) {
        box->setText("");
        textOf(box).clear();
    }
}

void Login::showMessage(int textId) {
    showMsgBox(this, getTextByID(textId));
}

}  // namespace qm
