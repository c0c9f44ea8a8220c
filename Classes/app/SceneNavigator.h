// The one place that builds screens and hands them to the director.
#pragma once

#include "core/Navigator.h"

namespace qm {

// Implements Navigator without any state of its own: each call builds a fresh screen and replaces
// the running scene, so an earlier instance of a screen is not brought back. AppDelegate holds an
// instance and registers it globally, and callers reach it through navigator() without including
// the screens' headers.
class SceneNavigator : public Navigator {
public:
    void showSplash() override;
    void showLanguage() override;
    void showCover() override;
    void showLogin(int mode) override;
    void showWelcome() override;
    void showTutorialHome(bool cardTutorialDone) override;
    void showHome() override;
    void showStory() override;
    void showCredits() override;
    void showPreparation(int storyId) override;
    void showBattle(const BattleSetup& setup, float fadeSeconds) override;
    void showTreasure(bool win, bool story, int tutorialMode) override;
    void showCards(bool isTutorial, const std::string& fromScene, CardQueue queue) override;
    void showTeamEditor() override;
    void showHeroCatalogue() override;
    void showMagicList() override;
    void showShop(ShopList firstList) override;
    void showFriends() override;
    void showInbox() override;
    void showRanking() override;
};

}  // namespace qm
