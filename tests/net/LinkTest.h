// A fixture with the server link and the real Java part on the virtual clock, and a record of what the link announces.
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <utility>

#include "core/Config.h"
#include "core/Navigator.h"
#include "core/Settings.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "java/JavaHost.h"
#include "net/PelkoComm.h"
#include "support/TemporaryFolder.h"

namespace qm {

using Codes = std::vector<EVENT_TYPE>;

struct Recorder : PelkoCommListener {
    void notify(PelkoComm* link) override {
        codes.push_back(link->getEventType());
        if (once) std::exchange(once, {})();
    }

    Codes codes;
    std::function<void()> once;  // Runs inside the next announcement.
};

struct TitleWatcher : Navigator {
    void showSplash() override {}
    void showLanguage() override {}
    void showCover() override { ++titleVisits; }
    void showLogin(int) override {}
    void showWelcome() override {}
    void showTutorialHome(bool) override {}
    void showHome() override {}
    void showStory() override {}
    void showCredits() override {}
    void showPreparation(int) override {}
    void showBattle(const BattleSetup&, float) override {}
    void showTreasure(bool, bool, int) override {}
    void showCards(bool, const std::string&, CardQueue) override {}
    void showTeamEditor() override {}
    void showHeroCatalogue() override {}
    void showMagicList() override {}
    void showShop(ShopList) override {}
    void showFriends() override {}
    void showInbox() override {}
    void showRanking() override {}

    int titleVisits = 0;
};

class LinkTest : public testing::Test {
protected:
    static constexpr std::int64_t kToday = 1'800'000'000;
    static constexpr int kFramesPerSecond = 60;

    LinkTest() {
        Clock::useVirtual(kToday);
        SettingsStore::open(folder.path() + "/settings");
        logging::setVerbose(true);
        logging::setSink([this](std::string_view line) { (log += line) += '\n'; });
        setNavigator(&screens);
        PelkoComm::initialize();
        serverLink().addPelkoCommListener(&recorder);
    }
    // After a derived fixture has made its server, which sets a signal handler: the JVM would complain of the change.
    void SetUp() override {
        JavaHost::start({.payloadKey = Config::payloadKey(), .onExit = [this] { closed = true; }, .checkJni = true});
    }
    ~LinkTest() override {
        Http::shutDown();
        Http::setOnline(true);
        serverLink().cleanup();
        Director::shutDown();
        logging::setSink({});
    }

    // Runs frames and gives the codes announced since the last call. Transfers take no time, unless `transfersHang`.
    Codes wait(double seconds) {
        for (int frame = 0; frame < seconds * kFramesPerSecond; ++frame) {
            JavaHost::waitUntilIdle();
            if (!transfersHang) Http::waitUntilIdle();
            Clock::advance(1.0 / kFramesPerSecond);
            Director::runFrame(1.0f / kFramesPerSecond);
        }
        return std::exchange(recorder.codes, {});
    }

    TemporaryFolder folder;
    Recorder recorder;
    TitleWatcher screens;
    std::string log;
    bool transfersHang = false;
    bool closed = false;
};

}  // namespace qm
