/*
 * Ties a screen's listening to its time on stage, and gives a failed connection two ways on: a
 * retry or a way back.
 */
#include "ui/MenuScreen.h"

#include "core/Navigator.h"
#include "net/PelkoComm.h"
#include "ui/Sounds.h"

namespace qm {

void MenuScreen::onEnter() {
    UI_Manager::onEnter();
    serverLink().addPelkoCommListener(this);
}

void MenuScreen::onExit() {
    serverLink().removePelkoCommListener(this);
    UI_Manager::onExit();
}

MenuScreen::~MenuScreen() {
    // Covers a screen destroyed without onExit(). The link may itself be gone by then, so it is
    // asked for without assuming there is one.
    if (PelkoComm* link = PelkoComm::getInstance()) link->removePelkoCommListener(this);
}

void MenuScreen::showConnectionFailure() {
    getInstance()->showConnectionFailPopUp(
        this,
        [this] {
            askAgain();
            // Asked after askAgain(), which may itself change whether an answer is awaited.
            if (awaitsAnswer()) showLoading();
        },
        wayBackFromFailure());
    hideLoading();
}

UI_Manager::WayBack MenuScreen::wayBackFromFailure() {
    return {.isHit = [this](Vec2 point) { return isOnBack(point); }, .take = [this] { goBack(); }};
}

bool MenuScreen::serveBack(Vec2 point) {
    if (!isOnBack(point)) return false;
    goBack();
    return true;
}

UI_Manager::WayBack MenuScreen::wayBackToTitle() {
    // Neither function captures a screen, so this way back does not depend on the one that asked
    // for it.
    return {.isHit = [](Vec2 point) { return !getInstance()->isOnConnectionFailPanel(point); },
            .take =
                [] {
                    resumeServerLink();
                    playSound(Sound::Back);
                    navigator().showCover();
                }};
}

void MenuScreen::returnToHub() {
    resumeServerLink();
    navigator().showHome();
}

}  // namespace qm
