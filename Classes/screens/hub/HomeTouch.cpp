// Touches on the hub while its side menu is closed.
#include "core/Navigator.h"
#include "core/Settings.h"
#include "engine/Director.h"
#include "screens/hub/Home.h"
#include "ui/WebViewLayer.h"

namespace qm {
namespace {

constexpr float kReleaseDelay = 0.1f;
constexpr SkeletonButton kNewsBoard{"event", "event_skin"};

// Ties a button's looks to the screen it opens. A plain function pointer is enough, as the lambdas
// capture nothing.
struct Mode {
    hub::ModeButton looks;
    void (*open)();
};
constexpr Mode kModes[] = {
    {hub::kStoryButton,
     [] {
         UI_Manager::pauseSound(0);
         navigator().showStory();
     }},
    {hub::kDuelButton, [] { navigator().showPreparation(0); }},
    {hub::kCardButton, [] { navigator().showCards(); }},
    {hub::kTeamButton, [] { navigator().showTeamEditor(); }},
};

// From the window's centre.
struct CurrencyArea {
    Rect box;
    ShopList list;
};
// The box is 58 high with `y` at its middle: 923 gives 894 to 952. The three boxes below don't
// overlap, so one touch opens one shop at most.
constexpr CurrencyArea currencyArea(float y, ShopList list) {
    return {{271, y - 29, 300, 58}, list};
}
constexpr CurrencyArea kCurrencyAreas[] = {currencyArea(923, ShopList::Key), currencyArea(838, ShopList::Coin),
                                           currencyArea(750, ShopList::Gem)};

void leaveByButton() {
    // Closed before the screen changes, so that onTouchBegan turns down further touches in the
    // meantime.
    HomeState::canTouch = false;
    UI_Manager::playSound(hub::kButtonSound);
}

}  // namespace

bool Home::onTouchBegan(Vec2 point) {
    if (!canTouch || isShowLoading()) return false;
    showTapEffect(this, point);
    // A running tutorial takes the touch before the menu and the village can see it.
    if (tutorialSkeleton && tutorialLabel && tutorial) {
        tutorial->tap();
        return false;
    }
    if (menuSkeleton->isVisible()) {
        touchMenu(point);
        return false;
    }
    return touchVillage(point);
}

// Tells whether the touch is claimed.
bool Home::touchVillage(Vec2 point) {
    if (hub::kMenuButton.isHit(homeSkeleton, point)) openMenu();
    // A tap on a bubble ends here, or it could also press a button that lies behind.
    if (visitors.tapBubble(point)) return false;
    visitors.tapCharacters(point);

    if (hub::kRankingButton.isShown(homeSkeleton) && hub::kRankingButton.isHit(homeSkeleton, point)) {
        leaveByButton();
        resumeServerLink();
        navigator().showRanking();
    }
    for (const auto& [looks, open] : kModes) {
        if (!looks.button.isHit(homeSkeleton, point)) continue;
        // The press changes only the looks and plays the sound. Opening the screen is left to
        // onTouchEnded.
        looks.showPressed(homeSkeleton, true);
        playSound(looks.sound);
    }
    for (const auto& [box, list] : kCurrencyAreas) {
        // The areas are measured from the window's centre, so the point is converted first.
        if (!box.contains(point - Director::winCentre())) continue;
        playSound(hub::kButtonSound);
        resumeServerLink();
        navigator().showShop(list);
    }
    if (banner.isHit(point)) {
        leaveByButton();
        openPage(banner.url());
    }
    if (kNewsBoard.isHit(eventSkeleton, point)) {
        leaveByButton();
        openNewsPage();
    }
    return true;
}

// The release decides, whichever button was pressed.
void Home::onTouchEnded(Vec2 point) {
    // Comes before the checks that may return early, so that no button is left looking pressed.
    for (const Mode& mode : kModes) mode.looks.showPressed(homeSkeleton, false);
    if (!canTouch || menuSkeleton->isVisible() || isShowLoading() || getInstance()->isShowFailed()) return;

    for (const Mode& mode : kModes) {
        if (!mode.looks.button.isHit(homeSkeleton, point)) continue;
        // Closed at once rather than after the delay, so a second release in between stops at the
        // check above.
        canTouch = false;
        // Capturing by reference holds beyond this loop because kModes has static storage.
        after(kReleaseDelay, [&mode] {
            resumeServerLink();
            mode.open();
        });
    }
}

// The overlay opens the touch gate again when it is closed.
void Home::openPage(const std::string& url) {
    add(WebViewLayer::create(url), kTopLocalZ);
}

void Home::openNewsPage() {
    newsUrl = EventBanner::pageOf("newsEvent");
    openPage(newsUrl);
}

}  // namespace qm
