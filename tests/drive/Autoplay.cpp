#include "drive/Autoplay.h"

#include "drive/ProgressWatch.h"
#include "drive/Session.h"
#include "drive/Sight.h"
#include "engine/Director.h"

namespace qm::drive {
namespace {

constexpr double kSecondsBetweenMoves = 0.25;
constexpr double kLongestStandstill = 60;
// A clock on the screen would pass for progress for ever.
constexpr double kLongestVisit = 2 * 3600;

std::map<std::string, StrategyMaker>& strategies() {
    static std::map<std::string, StrategyMaker> byScreen;
    return byScreen;
}

}  // namespace

bool addStrategy(const std::string& screenClass, StrategyMaker make) {
    return strategies().emplace(screenClass, make).second;
}

bool hasStrategy(const std::string& screenClass) {
    return strategies().contains(screenClass);
}

void autoplay(Session& session) {
    session.launch();
    const auto maker = strategies().find(screenClass());
    if (maker == strategies().end()) throw Failure("autoplay has no strategy for the screen " + screenClass());

    const std::unique_ptr<Strategy> strategy = maker->second();
    const Weak<Node> screen = runningScreen();
    const auto hasLeft = [&screen] { return !screen || runningScreen() != screen; };
    const double start = session.now();
    ProgressWatch watch(start, kLongestStandstill);
    do {
        if (!watch.check(session.now(), strategy->progress())) throw Failure("nothing has moved on for 60 s");
        if (session.now() - start >= kLongestVisit) throw Failure("the screen is still running after two hours");
        if (!Director::isChangingScene()) strategy->act(session);
    } while (!session.waitFor(hasLeft, kSecondsBetweenMoves));

    // Only luck decides whether a card is won in a battle, so opening it counts as the battle's end.
    if (maker->first == "Gameplay" && screenClass() == "Card_UI") autoplay(session);
}

}  // namespace qm::drive
