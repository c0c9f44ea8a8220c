// The one link to the game server. Requests are queued and posted in batches; each answer is cached as a document and
// announced to the listeners by its event code. Main thread only.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/JsonView.h"
#include "engine/Object.h"
#include "net/Document.h"
#include "net/EventType.h"
#include "net/PelkoCommListener.h"

#define QM_DECLARE_ACCESSORS(name, getter, setter) \
    Json::Value getter() const;                    \
    void setter(Json::Value value);

namespace qm {

struct HttpResponse;

enum NETWORK_STATE : std::int32_t {};
enum AUTH_STATE : std::int32_t {};

class PelkoComm : public Object {
public:
    static void initialize();
    static PelkoComm* getInstance() { return m_instance; }
    void cleanup();  // Destroys the link.

    // Listeners.
    bool addPelkoCommListener(PelkoCommListener* listener);
    bool removePelkoCommListener(PelkoCommListener* listener);
    void notifyPelkoCommListener(EVENT_TYPE code);
    EVENT_TYPE getEventType() const { return eventType; }

    // Cached documents. A view lasts until its document is replaced, so keep none from one frame to the next.
    JsonView read(Document document) const;
    // Changes whenever the document is replaced, and never repeats, so that a look-up can keep an index.
    std::uint64_t revision(Document document) const;
    void replace(Document document, Json::Value value);
    // Stores an answer, or its member `part`, as another document, but only if the answer succeeded and what is to be
    // stored carries that document's members. Tells whether it did.
    bool adopt(Document target, JsonView answer, std::string_view part = {});

    // A getter that copies and a setter for each document.
    QM_DOCUMENTS(QM_DECLARE_ACCESSORS)

    int getMailCountValue() const { return mailCount; }
    void setMailCountValue(int count) { mailCount = count; }

    // Whether a batched request is still unanswered. The one whose answer is being announced no longer counts.
    bool isPending(std::string_view type) const;
    bool isPending(EVENT_TYPE answer) const;
    // Whether one of that type whose member holds that number is.
    bool isPending(std::string_view type, std::string_view member, int value) const;
    // Whether the answer being announced is to a request whose screen has gone. A later screen of the same kind, such
    // as another visit to the shop, is not to take it for its own.
    bool announcesLateAnswer() const { return !answeredId.empty() && hasLeftItsScreen(answeredId); }

    // A screen's own look-ups leave the queue with it; each request belongs to the scene that ran when it was made. The
    // navigator builds a screen while the one that it replaces still runs: leaveRunningScreen() takes that one's own
    // look-ups out of the queue and gives a mark, and handOver() gives what was asked for since then to the new scene.
    // A scene that dies otherwise, popped or replaced unseen, takes its own look-ups with it too.
    int leaveRunningScreen();
    void handOver(Object* scene, int mark);

    // Each starts a queue again after the link has given up on it.
    void retryCommand();
    void retryLogin();
    void retryFBLogin();
    void retryName();

    // Account requests, each posted alone.
    void check_app_ver(float version);
    void user_login(const std::string& userName, const std::string& password, bool isExist);
    void fb_login(const std::string& fbToken, bool isLogin);
    void setPlayerName(const std::string& name);
    void guestLogin(const std::string& name);

    // Static tables.
    void getHeroData();
    void getHeroEffectData();
    void getMagicData();
    void getMagicEffectData();
    void getSkillData();
    void getTextData();
    void getShopContent();
    void getCardPackCost();
    void getMaxLevelReward();
    void getPlayerLevelUpReward();
    void getRankingReward();
    void getRankingType();

    // The player's documents.
    void getPlayerData();
    void getPlayerHero();
    void getPlayerMagic();
    void getOwnHeroData();
    void getOwnPlayerHeroData();
    void getPlayerBattleRecord();

    // Hub and cards.
    void genKey();
    void getNpcPrize();
    void collectNpcPrize(const std::string& item, int qty);
    void getDailyQuestList();
    void collectDailyQuest(int questID);
    void buyCardPack(int poolID);
    void getRedeemList();
    void buyRedeemHero(int heroID);

    // Mail, friends and ranking.
    void getMailCount();
    void getMailList();
    void collect_mail(int mailID, int senderID);
    void collect_all_mail();
    void getFriendList();
    void editFriend(const std::vector<int>& friends);
    void sendFriendKey(int friendID);
    void sendFriendAllKey();
    void serachFriend(const std::string& friendCode);
    void getRankingList();

    // Before, in and after a battle.
    void getStoryList();
    void start_story(int storyID);
    void getFriendHelpList();
    void getOpponent();
    void getPlayerTeam(const std::vector<int>& team, const std::vector<int>& magic);
    void startGame();
    void getMoreDice();
    void useReroll();
    void useMagic(int cardID);
    void collectInstantPrize(int index);
    void finishGame(bool isWin, bool isDuel, int kill, int damage, int heal, int score, int storyID);
    void treasureValue();
    void openTreasureWithKey(int index);
    void openTreasureWithGem(int index);
    void creditDragon();

    // Purchases. `index` is the pack's place among those of its currency, smallest first.
    void android_buy_gem(int index, const std::string& signature, const std::string& itemData);
    void android_buy_coin(int index, const std::string& signature, const std::string& itemData);
    void android_buy_key(int index, const std::string& signature, const std::string& itemData);
    void android_buy_reroll(int index, const std::string& signature, const std::string& itemData);
    void ios_buy_gem(int index, const std::string& receipt);
    void ios_buy_coin(int index, const std::string& receipt);
    void ios_buy_key(int index, const std::string& receipt);
    void ios_buy_reroll(int index, const std::string& receipt);
    void purchaseCancel();
    void purchaseFail();

    // What the store and the device have reported. Prices are in whole currency units, parallel to the ids.
    void android_Price_notify(const std::vector<std::string>& ids, const std::vector<int>& pricesMicros,
                              const std::string& country, int count, int isInit);
    void setPriceForItem(const std::string& name, int price);
    std::vector<int> getProductPriceList() const { return _productPriceList; }
    void setProductPriceList(std::vector<int> prices) { _productPriceList = std::move(prices); }
    std::vector<std::string> getProductIdList() const { return _productIdList; }
    void setProductIdList(std::vector<std::string> ids) { _productIdList = std::move(ids); }
    std::string getUserCountry() const { return _userCountry; }
    void setUserCountry(std::string country) { _userCountry = std::move(country); }
    void setConnected(bool connected);
    bool getInternetConnection() const { return internetConnection; }
    void setInternetConnection(bool connected) { internetConnection = connected; }

    // The state of the queues. A ready flag is 0 while that queue's post awaits its answer.
    int getSendReady() const { return sendReady; }
    int getSendReady2() const { return sendReady2; }
    int getSendReady3() const { return sendReady3; }
    int getSendReady4() const { return sendReady4; }
    int getSendReady5() const { return sendReady5; }
    bool getCommanScheduler() const { return commanScheduler; }
    bool getIsExist() const { return isExist; }
    bool getIsLogin() const { return isLogin; }
    std::string getEventID() const { return eventID; }
    NETWORK_STATE getNetworkState() const { return networkState; }
    void setNetworkState(NETWORK_STATE state) { networkState = state; }
    AUTH_STATE getAuthState() const { return authState; }
    void setAuthState(AUTH_STATE state) { authState = state; }

private:
    // How one queue posts. Its requests, which stay until they are answered, and its ready flag are fields of the link.
    struct Queue {
        const char* name;
        std::vector<Json::Value> PelkoComm::*requests;
        int PelkoComm::*sendReady;
        void (PelkoComm::*processor)(float);
        EVENT_TYPE failure;
        int patience;  // Ticks without an answer between two looks at the time-out.
        bool logsWaiting;
    };
    static const Queue kBatchQueue, kNameQueue, kLoginQueue, kSocialLoginQueue, kAppVerQueue;
    struct CachedDocument {
        Json::Value value;
        std::uint64_t revision = 0;
    };
    struct Endpoint;
    // What the link keeps of a batched request besides what it posts.
    struct Asked {
        int number = 0;  // The running number that ends its id.
        bool byScene = false;
        Weak<Object> scene;  // That asked for it, while it lives.
        int posts = 0;       // That have carried it since it was made or the link last gave up.
    };

    // In milliseconds: the least time between two posts, and how long a batch waits for more requests.
    static constexpr int batchInterval = 1000;

    PelkoComm();

    // What all queues share.
    std::vector<Json::Value>& requestsOf(const Queue& queue) { return this->*queue.requests; }
    int& readyFlagOf(const Queue& queue) { return this->*queue.sendReady; }
    std::string genUniqueId();
    void startProcessor(const Queue& queue);
    void stopProcessor(const Queue& queue);
    bool isSpacedFromLastPost(const Queue& queue);
    bool hasBatchWindowClosed(const Queue& queue) const;
    bool runsOutOfPatience(const Queue& queue);
    std::int64_t sinceLastPost() const;
    bool mayPostAgain() const;
    void markPosted(const Queue& queue);
    void post(const std::string& url, const char* tag, const Json::Value& payload,
              void (PelkoComm::*completion)(const HttpResponse&));
    void giveUp(const Queue& queue);

    // The batch queue.
    void queueCommand(std::string_view type, Json::Value request = {});
    void processCommandMessages(float);
    bool isRetriedQuietly() const;
    bool isAwaited(JsonView request) const;
    bool isPausedAfterFailures() const;
    void awaitBatchAnswer();
    void postBatch();
    void giveUpBatch();
    void dropLookUpsOfLeftScreens();
    bool hasLeftItsScreen(const std::string& id) const;
    bool isLeftLookUp(JsonView request) const;
    bool carriesPending(const std::vector<std::string>& posted) const;
    bool isLeftOutForGood() const;
    void onProcessCommandMessagesCompleted(const HttpResponse& response);
    bool handleAnswers(JsonView answers);
    void handleAnswer(JsonView answer);
    void returnToTitle();

    // PelkoCommLateAnswers.cpp: what a change changed, once the screen that asked for it has gone.
    void keepLateAnswer(JsonView answer);
    void refreshCards();
    void setReceiptsAside();
    void resumeReceipts();
    Json::Value getMessagebyId(const std::string& id) const;
    bool removeMessagebyId(const std::string& id);

    // The account queues.
    static const Endpoint* findEndpoint(std::string_view tag);
    void queueAccountRequest(const Queue& queue, Json::Value request);
    void processLoginCommandMessages(float);
    void processFBCommandMessages(float);
    void processNameCommandMessages(float);
    void processAppVerCommandMessages(float);
    void processAccountQueue(std::string_view tag);
    void onLoginCompleted(const HttpResponse& response);
    void handleAccountAnswer(const Endpoint& endpoint, JsonView answer);

    static PelkoComm* m_instance;

    JsonReader jsonReader;  // Of the answers, in both completions.
    int sendReady = 1;      // 1 while that queue has no post awaiting its answer.
    int sendReady2 = 1;
    int sendReady3 = 1;
    int sendReady4 = 1;
    int sendReady5 = 1;
    bool commanScheduler = true;
    bool isExist = false;
    bool isLogin = false;
    int sendCount = 0;
    int notReadyCount = 0;
    int idCounter = 0;
    int unansweredPosts = 0;  // Batch posts in a row that reached the server and got nowhere.
    std::int64_t lastSendTime = 0;
    std::optional<std::int64_t> batchStartTime;
    std::string answeredId;
    std::vector<Json::Value> _messagesPending, nameQueue, loginQueue, fbLoginQueue, appVerQueue;
    std::unordered_map<std::string, Asked> asked;  // By id, for each request of the batch queue.
    std::vector<std::string> carried;              // The ids in the batch post that is out.
    // Paid receipts that a new-login order took from the queue, and the player who paid, until that player is back.
    std::vector<Json::Value> heldReceipts;
    int receiptOwner = 0;

    std::vector<PelkoCommListener*> listeners;
    EVENT_TYPE eventType = EVENT_NONE;
    std::string eventID;

    std::vector<CachedDocument> documents;
    int mailCount = 0;
    std::vector<int> _productPriceList;
    std::vector<std::string> _productIdList;
    std::string _userCountry;
    bool internetConnection = false;
    NETWORK_STATE networkState{2};
    AUTH_STATE authState{5};
};

inline PelkoComm& serverLink() {
    return *PelkoComm::getInstance();
}

// Reads a cached document in place: cached(Document::PlayerData)["player"]["coin"].asInt().
inline JsonView cached(Document document) {
    return serverLink().read(document);
}

// Logs an answer's "type", "id" and "state". The rest may hold secrets and is never logged.
void logAnswer(JsonView answer);

}  // namespace qm

#undef QM_DECLARE_ACCESSORS
