// How anything changes the screen without knowing the next one. The application implements it.
// Each call builds the screen in a new scene with its border and replaces the running scene, unless it says otherwise.
#pragma once

#include <string>
#include <vector>

namespace qm {

struct BattleSetup {
    int friendIdx = 0;
    int freeRerollCount = 0;
    int storyId = 0;      // 0 is a duel.
    int tutorialIdx = 0;  // 1 and 2 are the scripted battles.
    std::string playerImagePath;
    std::string enemyImagePath;
};

// Cards waiting to be revealed, with their quantities.
struct CardQueue {
    std::vector<int> ids;
    std::vector<int> quantities;
};

// The panel that the account screen opens on.
namespace LoginPanel {
constexpr int Register = 0;
constexpr int PlayerName = 1;
}  // namespace LoginPanel

enum class ShopList { Gem = 1, Coin = 2, Key = 3, Reroll = 4 };

class Navigator {
public:
    virtual ~Navigator() = default;

    virtual void showSplash() = 0;
    virtual void showLanguage() = 0;
    virtual void showCover() = 0;
    virtual void showLogin(int mode) = 0;
    virtual void showWelcome() = 0;
    virtual void showTutorialHome(bool cardTutorialDone) = 0;
    virtual void showHome() = 0;

    virtual void showStory() = 0;
    virtual void showCredits() = 0;
    virtual void showPreparation(int storyId) = 0;
    virtual void showBattle(const BattleSetup& setup, float fadeSeconds = 0) = 0;
    virtual void showTreasure(bool win, bool story, int tutorialMode) = 0;

    virtual void showCards(bool isTutorial = false, const std::string& fromScene = "", CardQueue queue = {}) = 0;
    virtual void showTeamEditor() = 0;
    virtual void showHeroCatalogue() = 0;
    virtual void showMagicList() = 0;

    virtual void showShop(ShopList firstList) = 0;
    virtual void showFriends() = 0;
    virtual void showInbox() = 0;
    virtual void showRanking() = 0;
};

Navigator& navigator();
void setNavigator(Navigator* navigator);

}  // namespace qm
