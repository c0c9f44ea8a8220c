// The account screen's requests and answers. Every way in ends alike: a name if the account lacks one, the player's
// documents, the hub.
#include <utility>

#include "core/Md5.h"
#include "core/Settings.h"
#include "core/StoredTeams.h"
#include "engine/Log.h"
#include "net/FacebookInterface_android.h"
#include "net/PelkoComm.h"
#include "screens/title/Login.h"
#include "ui/HomeState.h"
#include "ui/SkeletonButton.h"
#include "ui/Sounds.h"

namespace qm {
namespace {

enum Message {
    kPlayerNameTaken = 90110,
    kCheckNameAndPassword = 90111,
    kUserNameTaken = 90112,
    kPasswordsDiffer = 90113,
    kLettersAndDigitsOnly = 90114,
};

}  // namespace

bool Login::nameCheck(const std::string& name) {
    return name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") ==
           std::string::npos;
}

void Login::submitRegistration() {
    if (userNameText.empty() || passwordText.empty() || confirmText.empty()) return showMessage(kCheckNameAndPassword);
    if (!nameCheck(userNameText)) return showMessage(kLettersAndDigitsOnly);
    if (passwordText != confirmText) return showMessage(kPasswordsDiffer);
    showLoading();
    serverLink().user_login(userNameText, md5(passwordText), false);
}

void Login::submitLogin() {
    if (userNameText.empty() || passwordText.empty()) return showMessage(kCheckNameAndPassword);
    showLoading();
    serverLink().user_login(userNameText, md5(passwordText), true);
}

void Login::submitName() {
    if (!nameCheck(playerNameText)) return showMessage(kLettersAndDigitsOnly);
    okButtonSkeleton->play(1, "onPress");
    playSound(Sound::Ok);
    showLoading();
    serverLink().setPlayerName(toUpper(playerNameText));
}

// The Java side reports a finished login through the settings store.
void Login::pollSocialLogin() {
    if (!Settings::getFlag("isLoginFacebook")) return;
    Settings::setFlag("isLoginFacebook", false);
    debugLog("android sendTokenToServer");
    sendTokenToServer();
}

void Login::sendTokenToServer() {
    showLoading();
    serverLink().fb_login(FacebookInterface_android::getAndroidFacebookToken(), false);
}

void Login::notify(PelkoComm* link) {
    const EVENT_TYPE event = link->getEventType();
    switch (event) {
        case EVENT_USER_LOGIN: return onRegistered(cached(Document::UserLogin));
        case EVENT_USER_EXISTING_LOGIN: return onLoggedIn(cached(Document::ExistLogin));
        case EVENT_FB_LOGIN: return onSocialLogin(cached(Document::FbLogin));
        case EVENT_PLAYER_NAME: return onNamed(cached(Document::PlayerName));

        case EVENT_LOGIN_FAILED: retryLoginPending = true; return showConnectionFailure();
        case EVENT_FB_LOGIN_FAILED: retryFbLoginPending = true; return showConnectionFailure();
        case EVENT_NAME_FAILED: retryNamePending = true; return showConnectionFailure();
        case EVENT_BATCH_FAILED: return showConnectionFailure();
        default: break;
    }
    const Download::Progress progress = documents.hear(event);
    if (progress == Download::Progress::Refused) showConnectionFailure();
    if (progress == Download::Progress::Counted && !documents.isUnderWay()) onDocumentsComplete();
}

void Login::onRegistered(JsonView answer) {
    hideLoading();
    if (answer.succeeded()) {
        // The name of an account that this device held before is not the new account's.
        Settings::setString("playerName", "");
        setDefaultData();
        registered = true;
        closeAccountPanels(3);
    } else {
        // Any refusal is told, or the player would not know why the panel stays.
        showMessage(answer["message"].asString() == "same userName in sever" ? kUserNameTaken : kCheckNameAndPassword);
    }
}

void Login::onLoggedIn(JsonView answer) {
    if (answer.succeeded()) {
        existingLogin = true;
        return continueWithAccount();
    }
    hideLoading();
    showMessage(kCheckNameAndPassword);
}

void Login::onSocialLogin(JsonView answer) {
    if (answer.succeeded()) fbLoginAnswer = answer.value();
    const std::string message = answer.succeeded() ? answer["message"].asString() : "";
    if (message == "Facebook Login ok") {
        Settings::setString("playerName", "");
    } else if (message == "Exist playerData found") {
        fbDataFound = true;
    } else {
        Settings::setString("userID", "");
        return hideLoading();
    }
    continueWithAccount();
}

void Login::continueWithAccount() {
    setDefaultData();
    if (!Settings::getString("playerName").empty()) return documents.addPlayerDocuments();
    hideLoading();
    closeAccountPanels(8);
}

void Login::onNamed(JsonView answer) {
    if (answer.succeeded()) {
        setDefaultData();
        nameChosen = true;
        return documents.addPlayerDocuments();
    }
    hideLoading();
    if (answer["message"].asString() == "same name in sever") showMessage(kPlayerNameTaken);
}

void Login::onDocumentsComplete() {
    hideLoading();
    HomeState::isShowLoading2 = false;
    if (!nameLayer->isVisible()) return closeAccountPanels(7);

    touchReady = false;
    playSound(Sound::PopAway);
    nameSkeleton->play(2, "out");
    okButtonSkeleton->play(2, "out");
}

void Login::closeAccountPanels(int track) {
    touchReady = false;
    registerSkeleton->play(track, "out");
    loginSkeleton->play(track, "out");
}

// A complete account has its documents by the time both panels leave; any other still needs its name.
void Login::leaveAccountPanels() {
    const bool hasName = !Settings::getString("playerName").empty();
    if (((existingLogin || fbDataFound) && hasName) || (registered && nameChosen)) return returnToHub();
    switchToNamePanel();
}

void Login::askAgain() {
    if (retryFbLoginPending || retryLoginPending || retryNamePending) showLoading();
    if (std::exchange(retryFbLoginPending, false)) serverLink().retryFBLogin();
    if (std::exchange(retryLoginPending, false)) serverLink().retryLogin();
    if (std::exchange(retryNamePending, false)) serverLink().retryName();
    documents.askForRefused();
}

bool Login::awaitsAnswer() const {
    return documents.isUnderWay();
}

// The account's documents may be refused for as long as the server likes. The login panel's back gives them up, and
// a new login asks for all of them again. The other panels have no back, and the account is stored by then: their way
// back is the title screen, which asks for the documents anew.
UI_Manager::WayBack Login::wayBackFromFailure() {
    if (!documents.isUnderWay()) return {};
    if (!loginLayer->isVisible()) return wayBackToTitle();
    return {.isHit = [this](Vec2 point) { return kBackButton.isHit(backButtonSkeleton, point); },
            .take = [this] { giveUpDocuments(); }};
}

void Login::giveUpDocuments() {
    documents.stopWaiting();
    existingLogin = false;
    resumeServerLink();
    playSound(Sound::Back);
    backButtonSkeleton->play(0, "onPress");
    clearAccountFields();
}

void Login::setDefaultData() {
    StoredTeams::storeDefaults();
}

}  // namespace qm
