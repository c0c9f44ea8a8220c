/*
 * Turns each navigation request into a new scene and makes it the running one. Every path goes
 * through build, which tells the server link that the running screen is being left, makes the
 * scene, and then hands over what was asked meanwhile. show adds a replacement without a fade, and
 * showScreen also wraps a bare screen in a scene. showBattle calls build itself, since it may
 * fade.
 */
#include "app/SceneNavigator.h"

#include "battle/Gameplay.h"
#include "engine/Director.h"
#include "net/PelkoComm.h"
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

// The running screen is left, and its own look-ups with it. What the new one asks of the server while it is built
// belongs to it, and not to the screen that still runs.
template <class Build>
Scene* build(Build makeScene) {
    // The link may be absent; the scene is then built without any hand-over, and the mark of 0 is
    // not used.
    PelkoComm* link = PelkoComm::getInstance();
    // The mark has to be taken before makeScene and used after it, because it separates the old
    // screen's requests from those made while the new one is built.
    const int mark = link ? link->leaveRunningScreen() : 0;
    Scene* scene = makeScene();
    if (link) link->handOver(scene, mark);
    return scene;
}

template <class Build>
void show(Build makeScene) {
    Director::replaceScene(build(makeScene));
}

// For screens whose create returns a node and not a scene; those with a createScene of their own
// go to show directly.
template <class Create>
void showScreen(Create create) {
    // Capturing create by reference holds because show calls the lambda before it returns.
    show([&] { return sceneWith(create()); });
}

}  // namespace

void SceneNavigator::showSplash() {
    showScreen([] { return SplashScreen::create(); });
}

void SceneNavigator::showLanguage() {
    showScreen([] { return Language::create(); });
}

void SceneNavigator::showCover() {
    showScreen([] { return Cover::create(); });
}

void SceneNavigator::showLogin(int mode) {
    show([&] { return Login::createScene(mode); });
}

void SceneNavigator::showWelcome() {
    show([] { return WelcomeToTutorial::createScene(); });
}

void SceneNavigator::showTutorialHome(bool cardTutorialDone) {
    showScreen([&] { return HomeForTutorial::create(cardTutorialDone); });
}

void SceneNavigator::showHome() {
    showScreen([] { return Home::create(); });
}

void SceneNavigator::showStory() {
    showScreen([] { return Story::create(); });
}

void SceneNavigator::showCredits() {
    showScreen([] { return Credit::create(); });
}

void SceneNavigator::showPreparation(int storyId) {
    show([&] { return Preparation::createScene(storyId); });
}

void SceneNavigator::showBattle(const BattleSetup& setup, float fadeSeconds) {
    Scene* scene = build([&] {
        return Gameplay::createScene(setup.friendIdx, setup.freeRerollCount, setup.storyId, setup.tutorialIdx,
                                     setup.playerImagePath, setup.enemyImagePath);
    });
    // Zero or a negative time means a direct cut with no transition.
    if (fadeSeconds > 0) {
        Director::replaceSceneWithFade(scene, fadeSeconds);
    } else {
        Director::replaceScene(scene);
    }
}

void SceneNavigator::showTreasure(bool win, bool story, int tutorialMode) {
    show([&] { return Treasure::createScene(win, story, tutorialMode); });
}

void SceneNavigator::showCards(bool isTutorial, const std::string& fromScene, CardQueue queue) {
    show([&] { return Card_UI::createScene(isTutorial, fromScene, queue); });
}

void SceneNavigator::showTeamEditor() {
    showScreen([] { return Team_UI::create(); });
}

void SceneNavigator::showHeroCatalogue() {
    showScreen([] { return Hero::create(); });
}

void SceneNavigator::showMagicList() {
    showScreen([] { return Magic_UI::create(); });
}

void SceneNavigator::showShop(ShopList firstList) {
    // Shop takes the list as a plain integer, so the values of ShopList have to match the numbers
    // that Shop expects.
    showScreen([&] { return Shop::create(static_cast<int>(firstList)); });
}

void SceneNavigator::showFriends() {
    showScreen([] { return Friend::create(); });
}

void SceneNavigator::showInbox() {
    showScreen([] { return Inbox::create(); });
}

void SceneNavigator::showRanking() {
    showScreen([] { return WeeklyRanking::create(); });
}

}  // namespace qm
