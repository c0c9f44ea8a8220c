// The hub: the village from which every other screen is reached, with the player's top bar, a side menu with the daily
// quests and the settings, the event banner and visitors who bring prizes.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "net/EventType.h"
#include "screens/hub/EventBanner.h"
#include "screens/hub/QuestBoard.h"
#include "screens/hub/Visitors.h"
#include "ui/FirstVisitOverlay.h"
#include "ui/HomeState.h"
#include "ui/HubView.h"
#include "ui/MenuScreen.h"

namespace qm {

class Home : public MenuScreen, public HomeState, private HubView {
public:
    static Home* create();
    Home();
    bool init();

    void onEnter() override;
    void update(float dt) override;
    void notify(PelkoComm* link) override;

    void outAnimation();
    void newsCallBack(Object* sender);

    // The experience gathered since that level was reached, and what it takes to get from level n - 1 to n.
    static int getPlayerNowExp(int level);
    static int getPlayerMaxExp(int n);
    static void setDefaultDailyQuestData();
    static int getNowHour();
    static int getNowMinute();

private:
    struct MenuDoor;
    struct AudioSwitch;
    using Request = void (PelkoComm::*)();

    static JsonView player();

    // Home.cpp: building, the entrance and each frame.
    void startMusic();
    void buildEvents();
    void buildBadges();
    Skeleton* addBadge(Vec2 offset, int z, Ref<Label>& label, int labelZ);
    static void showBadge(Skeleton* badge, Label* label, bool visible);
    void buildCurtain();
    void addFirstVisitOverlay(float delay);
    void releaseEntrance();
    void finishEntrance();
    void updateMusic(float dt);
    void updateBonePosition();
    void updateMailBadges();

    // HomeClocks.cpp: the time of day, the key refill and the quest day.
    void updateBackground();
    std::string getRecoverKeyTimer();
    void refillKeys();
    void checkQuestDay();
    bool startNextQuestDayIfDue();
    std::string getRemainderStr();
    void showNewQuestDay();
    void clearDailyQuestData();

    // HomePlayer.cpp: the player's figures and picture.
    void updatePlayerData(bool withMenu);
    void showKeys(int keys, bool withMenu);
    void updateCurrencyBadge();
    static std::string levelText();
    static void fillExpBar(Skeleton* bar, float scale);
    void updateProfile();
    void downloadImage();
    void onGetImageCompelte(const std::string& userID, const std::string& path);
    void createProfileImage(const std::string& path);
    void createHomeProfile();
    void removeProfileImage();

    // HomeAnswers.cpp: the server's answers and the link to a social-network account.
    void askAgain() override;
    bool awaitsAnswer() const override;
    WayBack wayBackFromFailure() override;
    void onQuestCollected();
    void showLateChange();
    void sendPendingLink();
    void onLinkAnswered();
    void countRefreshAnswer(EVENT_TYPE event);
    void finishRefresh();

    // HomeTouch.cpp: touches while the side menu is closed.
    bool onTouchBegan(Vec2 point);
    void onTouchEnded(Vec2 point);
    bool touchVillage(Vec2 point);
    void openPage(const std::string& url);
    void openNewsPage();

    // HomeMenu.cpp: the side menu.
    void buildMenu();
    void createMenuText();
    Label* addMenuCaption(int textId, const char* bone, float chineseSize, Vec2 offset);
    void openMenu();
    void closeMenu();
    void onMenuAnimationComplete();
    void setMenuTextVisible(bool visible);
    void touchMenu(Vec2 point);
    void collectQuest(int row);
    void switchLanguage();
    void pressDoor(const MenuDoor& door);
    void toggle(const AudioSwitch& audioSwitch);
    static const MenuDoor kMenuDoors[];
    static const AudioSwitch kMusicSwitch, kEffectsSwitch;

    EventBanner banner;
    QuestBoard questBoard;
    Visitors visitors;

    Ref<Skeleton> eventSkeleton;
    Ref<Label> keyTimerLabel;
    // The badges: a notice skeleton, and its number on the bone "notice_num2".
    Ref<Skeleton> storyNoticeSkeleton, currencyNoticeSkeleton, mailNoticeSkeleton;
    Ref<Label> storyCountLabel, currencyNoticeLabel, mailCountLabel;
    BoneFollowers followers;  // Whatever rides on a bone and has a visibility rule of its own.

    Ref<Skeleton> menuSkeleton, menuProfileFrameSkeleton, menuExpSkeleton;
    Ref<Label> menuTeamLabel, menuHeroLabel, menuMagicLabel, menuFriendLabel, menuNewsLabel, menuShopLabel;
    Ref<Label> menuNameLabel, menuLevelLabel, menuKeyLabel, menuCoinLabel, menuGemLabel, menuMailCountLabel,
        dailyCountdownLabel;
    BoneFollowers menuLabels;

    Ref<ClippingNode> profileClipper, menuProfileClipper;
    Ref<Sprite> profilePicture, profilePictureLoose, menuProfilePicture;
    bool isProfileRequested = false;

    Ref<Sprite> loadingSprite;      // Until the first frame.
    Ref<Skeleton> loadingSkeleton;  // Only when the hub follows the title screen's curtain.
    Weak<FirstVisitOverlay> tutorial;
    Weak<Skeleton> tutorialSkeleton;  // The overlay's notes and its blinking hint, until it is dismissed.
    Weak<Label> tutorialLabel;
    bool isEntranceDone = false;

    int backgroundMinute = 0;
    std::int64_t lastKeyTime = 0;
    std::string hourText, minuteText;
    std::string newsUrl;         // The page that the event board and the menu's news button open.
    Json::Value dailyQuestData;  // The day's quests as last answered.

    int answerCount = 0;
    bool isLinkPending = false;
    bool isRelinkRefresh = false;
    std::vector<Request> refusedRefreshes;
};

}  // namespace qm
