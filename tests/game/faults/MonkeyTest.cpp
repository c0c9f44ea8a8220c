// Random touches from each screen: no crash, and no screen that the player cannot get away from (the monkey fails
// on a screen that shows nothing new for ten minutes of them). QM_MONKEY_SECONDS lengthens each run.
#include <cstdlib>

#include "core/Navigator.h"
#include "game/GameTest.h"

namespace qm {
namespace {

constexpr double kShortRunSeconds = 15;

struct Start {
    const char* screen;
    void (*show)();
    bool seasoned = true;
    int screensPlayedThrough = 0;  // By autoplay, after the one shown.
};

void PrintTo(const Start& start, std::ostream* out) {
    *out << start.screen;
}

const Start kStarts[] = {
    {"SplashScreen", [] { navigator().showSplash(); }, false},
    {"Language", [] { navigator().showLanguage(); }, false},
    {"Cover", [] { navigator().showCover(); }},
    {"Login", [] { navigator().showLogin(LoginPanel::Register); }, false},
    {"WelcomeToTutorial", [] { navigator().showWelcome(); }, false},
    {"HomeForTutorial", [] { navigator().showTutorialHome(false); }, false},
    {"Home", [] { navigator().showHome(); }},
    {"Story", [] { navigator().showStory(); }},
    {"Credit", [] { navigator().showCredits(); }},
    {"Preparation", [] { navigator().showPreparation(0); }},
    {"Preparation2", [] { navigator().showPreparation(0); }, true, 1},
    {"Gameplay", [] { navigator().showPreparation(0); }, true, 2},
    {"Treasure", [] { navigator().showTreasure(true, false, 0); }},
    {"Card_UI", [] { navigator().showCards(); }},
    {"Team_UI", [] { navigator().showTeamEditor(); }},
    {"Hero", [] { navigator().showHeroCatalogue(); }},
    {"Magic_UI", [] { navigator().showMagicList(); }},
    {"Shop", [] { navigator().showShop(ShopList::Gem); }},
    {"Friend", [] { navigator().showFriends(); }},
    {"Inbox", [] { navigator().showInbox(); }},
    {"WeeklyRanking", [] { navigator().showRanking(); }},
};

double runSeconds() {
    const char* asked = std::getenv("QM_MONKEY_SECONDS");
    return asked ? std::atof(asked) : kShortRunSeconds;
}

class MonkeyTest : public GameTest, public testing::WithParamInterface<Start> {};

TEST_P(MonkeyTest, FindsNoCrashAndNoDeadScreen) {
    if (GetParam().seasoned) {
        startAtHub();
    } else {
        // A newcomer's title screen downloads the tables and begins the lessons.
        run("until screen Language\ntap ui/ui_language _images/ui/btn-orange2\nuntil screen Cover\nautoplay");
    }
    GetParam().show();
    session.frame();
    for (int screen = 0; screen < GetParam().screensPlayedThrough; ++screen) run("wait 2\nautoplay");
    session.untilScreen(GetParam().screen);
    run("monkey " + std::to_string(runSeconds()));
    EXPECT_FALSE(screenClass().empty());
}

INSTANTIATE_TEST_SUITE_P(FromEachScreen, MonkeyTest, testing::ValuesIn(kStarts),
                         [](const testing::TestParamInfo<Start>& info) { return std::string(info.param.screen); });

}  // namespace
}  // namespace qm
