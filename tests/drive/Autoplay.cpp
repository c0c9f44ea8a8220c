#include "drive/Autoplay.h"

#include <unordered_set>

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

// Only a sight that is new counts, so that a button which blinks at every futile tap is no progress.
class ProgressWatch {
public:
    explicit ProgressWatch(double now) : start_(now), lastProgress_(now) {}

    void check(double now, std::string state) {
        for (const std::string& text : visibleTexts()) state += '\n' + text;
        std::set<std::string_view> skeletons;
        for (const Skeleton* skeleton : visible<Skeleton>()) skeletons.insert(skeleton->path());
        for (const std::string_view path : skeletons) state.append("\n").append(path);

        if (seen_.insert(std::move(state)).second) lastProgress_ = now;
        if (now - lastProgress_ >= kLongestStandstill) throw Failure("nothing has moved on for 60 s");
        if (now - start_ >= kLongestVisit) throw Failure("the screen is still running after two hours");
    }

private:
    double start_;
    double lastProgress_;
    std::unordered_set<std::string> seen_;
};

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
    ProgressWatch watch(session.now());
    do {
        watch.check(session.now(), strategy->progress());
        if (!Director::isChangingScene()) strategy->act(session);
    } while (!session.waitFor(hasLeft, kSecondsBetweenMoves));

    // Only luck decides whether a card is won in a battle, so opening it counts as the battle's end.
    if (maker->first == "Gameplay" && screenClass() == "Card_UI") autoplay(session);
}

}  // namespace qm::drive
