// The last step before a battle, on top of the first: the player picks a helper and may buy rerolls. OK sends the team,
// starts the game and puts the battle in the place of both steps.
#pragma once

#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "screens/preparation/HelperList.h"
#include "screens/preparation/PreparationStep.h"
#include "screens/preparation/RerollShop.h"

namespace qm {

class PreparationAlert;

class Preparation2 : public PreparationStep {
public:
    static Scene* createScene(int storyId, const std::vector<int>& heroIds, const std::vector<int>& magicIds,
                              bool earnRerollEnabled, bool freeRerollMode);
    static Preparation2* create(int storyId, const std::vector<int>& heroIds, const std::vector<int>& magicIds,
                                bool earnRerollEnabled, bool freeRerollMode);
    explicit Preparation2(int storyId) : PreparationStep(storyId) {}

    void onEnter() override;
    void update(float dt) override;
    void notify(PelkoComm* link) override;

private:
    // Whose profile picture it is: "player", "enemy", or a friend in the order of the panels.
    static constexpr const char* kRoles[] = {"player", "enemy", "friendA", "friendB", "friendC"};
    static constexpr int kFriendRoles = 2;  // Where the friends begin.
    static constexpr int kRoleCount = std::size(kRoles);

    void init(const std::vector<int>& heroes, const std::vector<int>& magic, bool earnsRerolls, bool hasFreeRerolls);
    void buildBoard();
    void buildAlerts();

    void playIn() override;
    void playOut() override;
    bool isLoaded() const override { return picturesResolved == kRoleCount; }
    void goBack() override;
    void goOn() override;

    void requestPictures();
    void downloadImage(std::string_view role, const std::string& id);
    void onGetImageCompelte(std::string_view role, const std::string& path);
    void createProfileImage(std::string_view role, const std::string& path);

    void onTouchBegan(Vec2 point);
    void touchMessageBox(Vec2 point);
    void touchAlert(PreparationAlert* alert, Vec2 point);
    void touchShopList(Vec2 point);
    PreparationAlert* openAlert() const;
    bool& shownFlagOf(PreparationAlert* alert);
    void showAlert(PreparationAlert* alert);

    void buyRerolls();
    void receiveRerolls();
    void startBattle();

    std::vector<int> heroIds;
    std::vector<int> magicIds;
    bool earnRerollEnabled = false;
    bool freeRerollMode = false;
    std::string freeRerollText;

    std::string userId;
    std::string opponentId;
    std::array<std::string, HelperList::kPlaces> friendIds;
    int picturesResolved = 0;
    std::string playerPicturePath;
    std::string enemyPicturePath;

    Ref<Skeleton> mainSkeleton;
    BoneFollowers headings;
    HelperList helpers;
    RerollShop shop;
    Ref<PreparationAlert> errorAlert;
    Ref<PreparationAlert> successAlert;
    Ref<PreparationAlert> failedAlert;
    Ref<PreparationAlert> confirmAlert;
    bool errorAlertShown = false;
    bool confirmAlertShown = false;
    bool successAlertShown = false;
    bool failedAlertShown = false;
};

}  // namespace qm
