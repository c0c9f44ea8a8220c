/*
 * Leads a running game from screen to screen through the navigator, waits until each one is shown
 * and stays on it for a while. visit() opens a screen and looks at it, browse() drags across it as
 * well, and autoplay takes over where a screen has to be played through. The changes asked of the
 * navigator run inside the observer's runGame(), so that their cost is measured.
 */
#include "bench/Tour.h"

#include "core/Navigator.h"
#include "drive/Autoplay.h"
#include "drive/Sight.h"

namespace qm::bench {
namespace {

constexpr double kLookSeconds = 3;
constexpr Vec2 kLowInList{768, 500};
constexpr Vec2 kHighInList{768, 1400};

// Starts on the card screen; the closing autoplay has to lead back to "Home", which
// visitCollection() waits for next.
constexpr const char* kBuyAndOpenPack = R"(
    tap ui_draw/card _images/ui/card-banner-tier 2
    wait 1
    tap ui/btn-ok _images/ui/btn-orange-R
    wait 2
    autoplay)";

class Tour {
public:
    Tour(drive::Session& session, drive::Session::Observer& observer) : session_(session), observer_(observer) {}

    void make() {
        visitOpeningScreens();
        visitHub();
        playDuel();
        visitCollection();
        browse("Story", &Navigator::showStory);
        visit("Credit", &Navigator::showCredits);
        browse("Shop", [](Navigator& to) { to.showShop(ShopList::Gem); });
        browse("Friend", &Navigator::showFriends);
        browse("Inbox", &Navigator::showInbox);
        browse("WeeklyRanking", &Navigator::showRanking);
        // Has to stay last: measureTours() counts the nodes straight after a tour and compares the
        // counts between tours.
        visit("Language", &Navigator::showLanguage);
    }

private:
    using Way = std::function<void(Navigator&)>;

    void visitOpeningScreens() {
        go(&Navigator::showSplash);
        // Nothing asks for "Cover"; the splash screen leads there by itself, and autoplay goes on
        // from it to "Home".
        session_.untilScreen("Cover");
        session_.wait(kLookSeconds);
        drive::autoplay(session_);
        lookAt("Home");
        visit("WelcomeToTutorial", &Navigator::showWelcome);
        visit("HomeForTutorial", [](Navigator& to) { to.showTutorialHome(false); });
        visit("Login", [](Navigator& to) { to.showLogin(LoginPanel::Register); });
    }

    void visitHub() {
        visit("Home", &Navigator::showHome);
        session_.tap("ui_home/home", "_images/ui/btn_menu");
        session_.wait(kLookSeconds);
    }

    // The chests lead to the hub, or first to the cards that they held.
    void playDuel() {
        visit("Preparation", [](Navigator& to) { to.showPreparation(0); });
        drive::autoplay(session_);
        lookAt("Preparation2");
        while (drive::screenClass() != "Home") drive::autoplay(session_);
        // The loop has already reached "Home", so this only adds the time to look at it.
        lookAt("Home");
    }

    void visitCollection() {
        visit("Card_UI", [](Navigator& to) { to.showCards(); });
        session_.run(kBuyAndOpenPack);
        lookAt("Home");
        browse("Team_UI", &Navigator::showTeamEditor);
        browse("Hero", &Navigator::showHeroCatalogue);
        browse("Magic_UI", &Navigator::showMagicList);
    }

    void browse(const std::string& screen, const Way& way) {
        visit(screen, way);
        session_.drag(kLowInList, kHighInList);
        session_.wait(kLookSeconds);
    }

    void visit(const std::string& screen, const Way& way) {
        go(way);
        lookAt(screen);
    }

    void go(const Way& way) {
        // The next screen is built in here, outside any frame. Running a frame right after it lets
        // FrameMeter book that work as the request for the change, before other frames come
        // between.
        observer_.runGame([&] { way(navigator()); });
        session_.frame();
    }

    void lookAt(const std::string& screen) {
        session_.untilScreen(screen);
        session_.wait(kLookSeconds);
    }

    drive::Session& session_;
    drive::Session::Observer& observer_;
};

}  // namespace

void makeTour(drive::Session& session, drive::Session::Observer& observer) {
    Tour(session, observer).make();
}

}  // namespace qm::bench
