/*
 * Drives the real game for tests by turning script lines or direct calls into touches and frames
 * on a virtual clock. Waits, taps and drags are all built from frame(), which lets Java and HTTP
 * work finish before it moves the clock and runs the Director. Touches and frames pass through
 * runGame(), where an observer can tell them from the driver's own work. Whatever the game finds
 * missing is noted with the script line being run, for checkNothingMissing() to report later.
 */
#include "drive/Session.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/Settings.h"
#include "core/StoredTeams.h"
#include "desktop/GameHost.h"
#include "drive/Commands.h"
#include "drive/Sight.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Window.h"
#include "java/JavaHost.h"
#include "support/TemporaryFolder.h"

namespace qm::drive {
namespace {

constexpr std::int64_t kFirstMorning = 1'718'186'400;  // Wednesday 12 June 2024, 10:00.
constexpr double kFrameSeconds = 1.0 / Session::kFramesPerSecond;
constexpr double kTapSeconds = 0.05;
constexpr int kQuickPasswordRounds = 10;

// Rounds to the nearest frame: 0.05 seconds are 3 frames, and less than half a frame is none.
std::int64_t framesIn(double seconds) {
    return std::llround(seconds * Session::kFramesPerSecond);
}

// What the device of a player who has logged in and seen every tutorial holds.
void storeSeasonedSettings(const server::SeasonedPlayer& player) {
    Settings::setString("token", player.token);
    Settings::setString("playerName", player.name);
    Settings::setInt("language", kEnglish);
    for (const char* flag : {"isGoToLogin", "tutorial_home", "tutorial_team", "tutorial_preparation"}) {
        Settings::setFlag(flag, true);
    }
    StoredTeams::storeDefaults();
}

}  // namespace

Session::Session(const Options& options) : size_(options.size), random_(options.seed), wiretap_(options.seed) {
    std::signal(SIGPIPE, SIG_IGN);
    if (options.dataFolder.empty()) temporaryFolder_ = std::make_unique<TemporaryFolder>();
    const std::string& folder = temporaryFolder_ ? temporaryFolder_->path() : options.dataFolder;
    clockFile_ = folder + "/virtual-clock";
    // startClock() reads clockFile_, so the path must be set by now. After earlier runs of 90
    // seconds a seed of 1 becomes 91 here, while random_ and wiretap_ keep 1.
    const std::uint64_t seed = options.seed + startClock();
    Random::seed(seed);
    Director::setFrameSize(size_);

    // The server shares the game's virtual clock. The three hooks point into wiretap_, which
    // therefore has to outlive host_.
    const server::Options localServer{.port = 0,
                                      .seed = seed,
                                      .clock = Clock::epochSeconds,
                                      .passwordRounds = kQuickPasswordRounds,
                                      .filter = wiretap_.filter(),
                                      .redirect = wiretap_.redirect(),
                                      .failure = wiretap_.failure()};
    host_ = std::make_unique<GameHost>(GameHost::Options{.dataFolder = folder,
                                                         .resourceFolder = options.resourceFolder,
                                                         .localServer = localServer,
                                                         .sound = options.sound,
                                                         .checkJni = options.checkJni});
    watchLog();
}

Session::~Session() {
    // The added second gives the next run on this folder a later start, and so another seed, even
    // if this run took no time.
    std::ofstream(clockFile_) << Clock::epochSeconds() + 1;
    // The host goes while the log callbacks and wiretap_ are still alive. The callbacks hold this
    // session, so they are taken out before it is gone.
    host_.reset();
    logging::setMissingObserver(nullptr);
    logging::setSink(nullptr);
}

// A restart goes on from where the last run on that folder stopped. Gives the seconds that earlier runs took, which
// also vary the seed: a restarted game must not repeat its request ids.
std::int64_t Session::startClock() {
    std::int64_t date = 0;
    if (!(std::ifstream(clockFile_) >> date)) date = kFirstMorning;
    Clock::useVirtual(date);
    return date - kFirstMorning;
}

void Session::watchLog() {
    logging::setMissingObserver([this](std::string_view kind, std::string_view name) { noteMissing(kind, name); });
    // What is missing is often asked for in every frame; once in the log is enough.
    logging::setSink([this](std::string_view line) {
        if (line.starts_with("Missing ") && !loggedAsMissing_.emplace(line).second) return;
        std::fprintf(stderr, "%s\n", std::string(line).c_str());
    });
}

void Session::noteMissing(std::string_view kind, std::string_view name) {
    // Spoiled answers can make the game ask for things that do not exist, so nothing more is noted
    // after the first; earlier notes stay.
    if (wiretap_.hasSpoiledAnswers() || kind == "attachment") return;
    missing_.emplace(std::string(kind) + " " + std::string(name), currentLine_);
}

void Session::checkNothingMissing() const {
    if (missing_.empty()) return;
    std::string report = "the game asked for what does not exist:";
    for (const auto& [thing, line] : missing_) report += "\n  " + thing + (line.empty() ? "" : ", at " + line);
    throw Failure(report);
}

void Session::run(const std::string& script) {
    std::istringstream lines(script);
    run(lines);
}

void Session::run(std::istream& script) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        const std::string command(withoutComment(line));
        if (command.empty()) continue;
        // Set before the command runs, because noteMissing() stores it with what the command
        // misses.
        currentLine_ = "line " + std::to_string(number) + " (" + command + ")";
        try {
            runCommand(*this, command);
        } catch (const std::exception& error) {
            throw Failure(currentLine_ + ": " + error.what() + "\n" + describeScreen());
        }
    }
    currentLine_.clear();
}

// The account comes first, since its token and name go into the settings that the game starts
// with. A player already chosen is returned before launched_ is checked, so later calls do not
// throw.
const server::SeasonedPlayer& Session::becomeSeasonedPlayer() {
    if (seasonedPlayer_) return *seasonedPlayer_;
    if (launched_) throw Failure("the player is chosen before the game starts");
    seasonedPlayer_ = server::createSeasonedPlayer(server());
    storeSeasonedSettings(*seasonedPlayer_);
    return *seasonedPlayer_;
}

void Session::launch() {
    // The flag is set before frame() is called; otherwise frame() would call launch() again
    // without end.
    if (std::exchange(launched_, true)) return;
    host_->launch();
    frame();
}

void Session::frame(int length) {
    if (!launched_) return launch();
    // Nothing is under way while the clock moves, so every answer is the same and comes in the same frame in every run.
    JavaHost::waitUntilIdle();
    Http::waitUntilIdle();
    // With a length of 6 the clock and the Director both move by 0.1 seconds in one step, and
    // frames_ grows by 6 so that now() agrees.
    Clock::advance(length * kFrameSeconds);
    runGame([length] { Director::runFrame(length * kFrameSeconds); });
    frames_ += length;
    if (observer_) observer_->frameEnded();
}

void Session::runGame(const std::function<void()>& work) {
    observer_ ? observer_->runGame(work) : work();
}

void Session::wait(double seconds) {
    for (std::int64_t left = framesIn(seconds); left > 0; --left) frame();
}

bool Session::waitFor(const std::function<bool()>& condition, double seconds) {
    launch();
    // The condition is tried before the first frame and after each one: 120 seconds allow 7200
    // frames, and 0 seconds a single try.
    for (std::int64_t left = framesIn(seconds); !condition(); --left) {
        if (left <= 0) return false;
        frame();
    }
    return true;
}

void Session::untilScreen(const std::string& wanted) {
    if (!waitFor([&] { return screenClass() == wanted; })) throw Failure("the screen " + wanted + " never came");
    // A screen takes no touch while it fades in.
    waitFor([&] { return !Director::isChangingScene() || screenClass() != wanted; });
}

void Session::untilText(const std::string& text) {
    if (!waitFor([&] { return findLabel(text) != nullptr; })) throw Failure("no label ever showed \"" + text + "\"");
}

void Session::tap(Vec2 point) {
    hold(point, kTapSeconds);
}

void Session::tap(const std::string& skeletonPath, const std::string& slot, int ordinal) {
    launch();
    const Skeleton* skeleton = findSkeleton(skeletonPath, ordinal);
    if (!skeleton) {
        throw Failure(std::to_string(visibleSkeletons(skeletonPath).size()) + " skeletons " + skeletonPath +
                      " are visible");
    }
    tap(middleOf(*skeleton, slot));
}

void Session::hold(Vec2 point, double seconds) {
    drag(point, point, seconds);
}

void Session::drag(Vec2 from, Vec2 to, double seconds) {
    launch();
    // A drag of 0.3 seconds is a touch, 18 frames each followed by a move, the release, and one
    // more frame to act on it.
    runGame([from] { Input::touchBegan(from); });
    slideFinger(from, to, seconds);
    runGame([to] { Input::touchEnded(to); });
    frame();
}

void Session::carry(Vec2 from, Vec2 to) {
    constexpr double kLegSeconds = 0.3;
    constexpr float kFirstLeg = 30;  // Points.
    const Vec2 way = to - from;
    // Over 300 points the first leg is a tenth, or 30 points. Over 20 points the factor is 30 /
    // 30, so the first leg goes all the way; the larger divisor also avoids dividing by a length
    // of 0.
    const Vec2 underWay = from + way * (kFirstLeg / std::max(way.length(), kFirstLeg));
    launch();
    runGame([from] { Input::touchBegan(from); });
    slideFinger(from, underWay, kLegSeconds);
    slideFinger(underWay, to, kLegSeconds);
    runGame([to] { Input::touchEnded(to); });
    frame();
}

void Session::slideFinger(Vec2 from, Vec2 to, double seconds) {
    const std::int64_t steps = std::max<std::int64_t>(framesIn(seconds), 1);
    for (std::int64_t step = 1; step <= steps; ++step) {
        frame();
        // Three steps from 0 to 30 give 10, 20 and 30. The last takes the end itself, free of
        // rounding.
        const Vec2 point = step == steps ? to : from + (to - from) * (static_cast<float>(step) / steps);
        runGame([point] { Input::touchMoved(point); });
    }
}

void Session::type(const std::string& text) {
    if (!EditBox::focused()) throw Failure("no edit box has the keyboard");
    EditBox::focused()->insertText(text);
    frame();
}

void Session::enterBackground() {
    launch();
    Application::current()->didEnterBackground();
}

void Session::enterForeground() {
    launch();
    Application::current()->willEnterForeground();
    frame();
}

Window& Session::window() {
    std::string error;
    if (!window_) window_ = Window::open({.size = size_, .offscreen = true}, error);
    if (!window_) throw Failure(error);
    return *window_;
}

void Session::saveShot(const std::string& file) {
    launch();
    // Draws the state as it stands; frame() is not called, so a shot does not move the clock.
    window().drawFrame();
    if (!window().readPixels().savePng(file, false)) throw Failure(file + " could not be written");
}

server::GameServer& Session::server() {
    return *host_->localServer();
}

}  // namespace qm::drive
