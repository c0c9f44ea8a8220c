// The server's answers to the hub, and linking the account to a social network.
#include <algorithm>

#include "core/Settings.h"
#include "core/StoredTeams.h"
#include "engine/Log.h"
#include "net/Download.h"
#include "net/FacebookInterface_android.h"
#include "net/PelkoComm.h"
#include "screens/hub/Home.h"

namespace qm {

void Home::notify(PelkoComm* link) {
    switch (const EVENT_TYPE event = link->getEventType()) {
        case EVENT_BATCH_FAILED:
        case EVENT_FB_LOGIN_FAILED: showConnectionFailure(); break;
        case EVENT_DAILY_QUEST: showNewQuestDay(); break;
        case EVENT_COLLECT_DAILY_QUEST: onQuestCollected(); break;
        case EVENT_USER_TO_FB: onLinkAnswered(); break;
        case EVENT_GEN_KEY: updatePlayerData(true); break;
        case EVENT_LATE_ANSWER: showLateChange(); break;
        case EVENT_COLLECT_NPC_PRIZE:
            if (!isRelinkRefresh) ++answerCount;
            link->adopt(Document::PlayerData, cached(Document::NpcPrize));
            updatePlayerData(true);
            break;
        default: countRefreshAnswer(event);
    }
    debugLog("recevieCount %d", answerCount);
    if (answerCount == std::ssize(Download::playerDocuments())) finishRefresh();
}

void Home::askAgain() {
    if (isLinkPending) serverLink().retryFBLogin();
    for (const Request request : std::exchange(refusedRefreshes, {})) (serverLink().*request)();
}

bool Home::awaitsAnswer() const {
    return isLinkPending || isRelinkRefresh;
}

// The found account is the stored one now, so the way back from its documents is the title, which loads them anew.
UI_Manager::WayBack Home::wayBackFromFailure() {
    return isRelinkRefresh ? wayBackToTitle() : WayBack{};
}

// The link has marked the quest collected; a refusal offers the reward again.
void Home::onQuestCollected() {
    questBoard.showQuests(JsonView(dailyQuestData)["quests"]);
    const JsonView answer = cached(Document::CollectDailyQuest);
    if (!answer.succeeded()) return;
    serverLink().adopt(Document::PlayerData, answer);
    updatePlayerData(true);
}

// The mail count is read in every frame; the figures and the quests are shown when they change.
void Home::showLateChange() {
    updatePlayerData(true);
    if (isEntranceDone) updateCurrencyBadge();
    questBoard.showQuests(JsonView(dailyQuestData)["quests"]);
}

// The app's Java part reports a finished social login through the settings store.
void Home::sendPendingLink() {
    if (!Settings::getFlag("isLoginFacebook")) return;
    Settings::setFlag("isLoginFacebook", false);
    isLinkPending = true;
    showLoading();
    serverLink().fb_login(FacebookInterface_android::getAndroidFacebookToken(), true);
}

void Home::onLinkAnswered() {
    isLinkPending = false;
    const JsonView answer = cached(Document::UserToFb);
    const std::string message = answer.succeeded() ? answer["message"].asString() : "";
    if (message == "Facebook Find success") {
        // The social account has a game account of its own, which replaces this one.
        StoredTeams::storeDefaults();
        // Only the found account's documents count: a rebuild with one of them missing would keep this one's.
        answerCount = 0;
        for (const Download::Item& refresh : Download::playerDocuments()) (serverLink().*refresh.request)();
        isRelinkRefresh = true;
        return;
    }
    hideLoading();
    canTouch = true;
    if (message != "Facebook Link success") Settings::setString("userID", "");
}

void Home::countRefreshAnswer(EVENT_TYPE event) {
    const auto refreshes = Download::playerDocuments();
    const auto refresh = std::ranges::find(refreshes, event, &Download::Item::event);
    if (refresh == refreshes.end()) return;
    if (cached(refresh->document).succeeded()) {
        if (event == EVENT_PLAYER_DATA) updatePlayerData(false);
        ++answerCount;
    } else if (isRelinkRefresh) {
        refusedRefreshes.push_back(refresh->request);
        showConnectionFailure();
    }
}

void Home::finishRefresh() {
    if (loadingSkeleton) loadingSkeleton->play(2, hub::kCurtainOut);
    answerCount = 0;
    showModeLabelTexts();
    if (!isRelinkRefresh) return;
    isShowLoading2 = false;
    setDefaultDailyQuestData();
    returnToHub();
}

}  // namespace qm
