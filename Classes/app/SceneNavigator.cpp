#include "app/SceneNavigator.h"

#include "battle/Gameplay.h"
#include "engine/Director.h"
#include "screens/collection/Card_UI.h"
#include "screens/collection/Hero.h"
#include "screens/collection/Magic_UI.h"
#include "screens/collection/Team_UI.h"
#include "screens/hub/Home.h"
#include "screens/preparation/Preparation.h"
#include "screens/shop/Shop.h"
#include "screens/shop/Treasure.h"
#include "screens/social/Friend.h"
#include "screens/social/Inbox.h"
#include "screens/social/WeeklyRanking.h"
#include "screens/story/Credit.h"
#include "screens/story/Story.h"
#include "screens/title/Cover.h"
#include "screens/title/Language.h"
#include "screens/title/Login.h"
#include "screens/title/SplashScreen.h"
#include "screens/tutorial/HomeForTutorial.h"
#include "screens/tutorial/WelcomeToTutorial.h"
#include "ui/ScreenBorder.h"

namespace qm {
namespace {
void show(Node* screen) {
    Director::replaceScene(sceneWith(screen));
}
}  // namespace

void SceneNavigator::showSplash() {
    show(SplashScreen::create());
}

void SceneNavigator::showLanguage() {
    show(Language::create());
}

void SceneNavigator::showCover() {
    show(Cover::create());
}

void SceneNavigator::showLogin(int mode) {
    Director::replaceScene(Login::createScene(mode));
}

void SceneNavigator::showWelcome() {
    Director::replaceScene(WelcomeToTutorial::createScene());
}

void SceneNavigator::showTutorialHome(bool cardTutorialDone) {
    show(HomeForTutorial::create(cardTutorialDone));
}

void SceneNavigator::showHome() {
    show(Home::create());
}

void SceneNavigator::showStory() {
    show(Story::create());
}

void SceneNavigator::showCredits() {
    show(Credit::create());
}

void SceneNavigator::showPreparation(int storyId) {
    Director::replaceScene(Preparation::createScene(storyId));
}

void SceneNavigator::showBattle(const BattleSetup& setup, float fadeSeconds) {
    Scene* scene = Gameplay::createScene(setup.friendIdx, setup.freeRerollCount, setup.storyId, setup.tutorialIdx,
                                         setup.playerImagePath, setup.enemyImagePath);
    if (fadeSeconds > 0) {
        Director::replaceSceneWithFade(scene, fadeSeconds);
    } else {
        Director::replaceScene(scene);
    }
}

void SceneNavigator::showTreasure(bool win, bool story, int tutorialMode) {
    Director::replaceScene(Treasure::createScene(win, story, tutorialMode));
}

void SceneNavigator::showCards(bool isTutorial, const std::string& fromScene, CardQueue queue) {
    Director::replaceScene(Card_UI::createScene(isTutorial, fromScene, queue));
}

void SceneNavigator::showTeamEditor() {
    show(Team_UI::create());
}

void SceneNavigator::showHeroCatalogue() {
    show(Hero::create());
}

void SceneNavigator::showMagicList() {
    show(Magic_UI::create());
}

void SceneNavigator::showShop(ShopList firstList) {
    show(Shop::create(static_cast<int>(firstList)));
}

void SceneNavigator::showFriends() {
    show(Friend::create());
}

void SceneNavigator::showInbox() {
    show(Inbox::create());
}

void SceneNavigator::showRanking() {
    show(WeeklyRanking::create());
}

}  // namespace qm
