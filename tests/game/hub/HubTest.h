// The fixture for tests of the hub, with the moves that a player makes there.
#pragma once

#include <gmock/gmock.h>

#include "core/Navigator.h"
#include "core/Settings.h"
#include "game/GameTest.h"
#include "net/PelkoComm.h"
#include "screens/hub/Home.h"

namespace qm {

class HubTest : public GameTest {
protected:
    static constexpr const char* kHome = "ui_home/home";
    static constexpr const char* kMenu = "ui_home/home_menu";

    void SetUp() override { startAtHub(); }

    void reopenHub() {
        navigator().showHome();
        session.wait(1);
    }
    void openMenu() {
        session.tap(kHome, "_images/ui/btn_menu");
        session.wait(0.5);
    }
    // The wait follows the tap and leaves time for the answer to a request the button sends; tests
    // with failing posts pass a longer one.
    void tapInMenu(const std::string& picture, double thenWait = 3) {
        session.tap(kMenu, "_images/ui/" + picture);
        session.wait(thenWait);
    }

    // Compares whole labels, so shows("Collect") stays false for a quest marked Collected.
    static bool shows(const std::string& text) { return std::ranges::count(visibleTexts(), text) > 0; }
    static int owned(const char* currency) { return cached(Document::PlayerData)["player"][currency].asInt(); }
    // Edits a copy, then replaces the whole document with it. Reopen the hub afterwards to have it
    // built from the new values.
    static void editCached(Document document, const std::function<void(Json::Value&)>& edit) {
        Json::Value value = cached(document).value();
        edit(value);
        serverLink().replace(document, std::move(value));
    }
};

}  // namespace qm
