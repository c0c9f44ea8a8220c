// The server's answers to the hub, and linking the account to a social network.
#include <algorithm>

#include "core/Navigator.h"
#include "core/Settings.h"
#include "core/StoredTeams.h"
#include "engine/Log.h"
#include "net/FacebookInterface_android.h"
#include "net/PelkoComm.h"
#include "screens/hub/Home.h"

namespace qm {
namespace {

// What is loaded again when the social account turns out to have a game account of its own.
struct Refresh {
    void (PelkoComm::*request)();
    EVENT_TYPE event;
    Document document;
};
constexpr Refresh kRefreshes[] = {
    {&PelkoComm::getPlayerData, EVENT_PLAYER_DATA, Document::PlayerData},
    {&PelkoComm::getPlayerBattleRecord, EVENT_PLAYER_BATTLE_RECORD, Document::BattleRecord},
    {&PelkoComm::getPlayerHero, EVENT_PLAYER_HERO, Document::PlayerHero},
    {&PelkoComm::getPlayerMagic, EVENT_PLAYER_MAGIC, Document::PlayerMagic},
    {&PelkoComm::getOwnPlayerHeroData, EVENT_OWN_PLAYER_HERO, Document::OwnPlayerHero},
    {&PelkoComm::getOwnHeroData, EVENT_OWN_HERO, Document::OwnHero},
    {&PelkoComm::getStoryList, EVENT_STORY_LIST, Document::StoryList},
    {&PelkoComm::getRedeemList, EVENT_SWIPE_SHOP_LIST, Document::RedeemList},
    {&PelkoComm::getFriendList, EVENT_FRIENDS_LIST, Document::FriendList},
};

}  // namespace

void Home::notify(PelkoComm* link) {
    switch (const EVENT_TYPE event = link->getEventType()) {
        case EVENT_BATCH_FAILED:
        case EVENT_FB_LOGIN_FAILED: showConnectionFailure(); break;
        case EVENT_DAILY_QUEST: showNewQuestDay(); break;
        case EVENT_COLLECT_DAILY_QUEST: onQuestCollected(); break;
        case EVENT_USER_TO_FB: onLinkAnswered(); break;
        case EVENT_GEN_KEY: updatePlayerData(true); break;
        case EVENT_COLLECT_NPC_PRIZE:
            ++answerCount;
            link->adopt(Document::PlayerData, cached(Document::NpcPrize));
            updatePlayerData(true);
            break;
        default: countRefreshAnswer(event);
    }
    debugLog("recevieCount %d", answerCount);
    if (answerCount == std::ssize(kRefreshes)) finishRefresh();
}

void Home::askAgain() {
    if (isLinkPending) serverLink().retryFBLogin();
    for (const Request request : std::exchange(refusedRefreshes, {})) (serverLink().*request)();
}

bool Home::awaitsAnswer() const {
    return collectingQuest || isLinkPending || isRelinkRefresh;
}

void Home::onQuestCollected() {
    hideLoading();
    const std::optional<int> row = std::exchange(collectingQuest, std::nullopt);
    const JsonView answer = cached(Document::CollectDailyQuest);
    if (!answer.succeeded()) return;
    serverLink().adopt(Document::PlayerData, answer);
    if (row) questBoard.markCollected(*row);
    updatePlayerData(true);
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
        StoredTeams::storeDefaults();
        for (const Refresh& refresh : kRefreshes) (serverLink().*refresh.request)();
        isRelinkRefresh = true;
        return;
    }
    hideLoading();
    canTouch = true;
    if (message != "Facebook Link success") Settings::setString("userID", "");
}

void Home::countRefreshAnswer(EVENT_TYPE event) {
    const auto refresh = std::ranges::find(kRefreshes, event, &Refresh::event);
    if (refresh == std::end(kRefreshes)) return;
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
