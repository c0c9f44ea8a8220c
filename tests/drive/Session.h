// One run of the real game, with its Java part and a local server, without a window and on a virtual clock.
// A process holds one session. Whatever cannot be done throws a Failure.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "drive/Failure.h"
#include "drive/Wiretap.h"
#include "engine/Geometry.h"
#include "server/SeasonedPlayer.h"

class TemporaryFolder;

namespace qm {
class GameHost;
class Window;
}  // namespace qm

namespace qm::drive {

class Session {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr double kPatience = 120;  // Seconds.

    struct Options {
        std::uint64_t seed = 1;
        std::string dataFolder;      // Empty: a temporary one.
        std::string resourceFolder;  // Empty: the art that the build has made.
        Size size{576, 1024};
        bool sound = false;
        bool checkJni = true;
    };

    // Tells the game's own work from the driver's waiting and looking.
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void runGame(const std::function<void()>& work) = 0;  // A touch or a frame; it must be called.
        virtual void frameEnded() = 0;
    };

    explicit Session(const Options& options);
    ~Session();

    // Lines of the driver's language. A Failure names the line and says what was on the screen.
    void run(const std::string& script);
    void run(std::istream& script);

    // The game is launched by its first frame. Until then, settings and accounts can be prepared. Once chosen, the
    // seasoned player is given again at any time.
    const server::SeasonedPlayer& becomeSeasonedPlayer();
    void launch();
    bool isLaunched() const { return launched_; }

    // Time.
    void frame(int length = 1);  // A length of 6 is one slow frame in the place of six.
    void wait(double seconds);
    bool waitFor(const std::function<bool()>& condition, double seconds = kPatience);  // False if it never held.
    void untilScreen(const std::string& screenClass);
    void untilText(const std::string& text);
    double now() const { return static_cast<double>(frames_) / kFramesPerSecond; }

    // The player, in design points.
    void tap(Vec2 point);
    void tap(const std::string& skeletonPath, const std::string& slot, int ordinal = 1);
    void hold(Vec2 point, double seconds);
    void drag(Vec2 from, Vec2 to, double seconds = 0.3);
    // A drag that sets off slowly: long enough to pick up what must be held first, yet far enough to start a scroll.
    void carry(Vec2 from, Vec2 to);
    void type(const std::string& text);
    void enterBackground();
    void enterForeground();

    Window& window();  // Off screen, and opened on first use.
    void saveShot(const std::string& file);

    void setObserver(Observer* observer) { observer_ = observer; }
    server::GameServer& server();
    Wiretap& wiretap() { return wiretap_; }
    std::mt19937_64& random() { return random_; }  // The player's whims, apart from the game's own source.

    // Throws if the game has asked for a file, bone, slot, skin, animation or text that does not exist.
    void checkNothingMissing() const;

private:
    void runGame(const std::function<void()>& work);
    void slideFinger(Vec2 from, Vec2 to, double seconds);
    void watchLog();
    void noteMissing(std::string_view kind, std::string_view name);
    std::int64_t startClock();

    Size size_;
    std::string clockFile_;
    std::mt19937_64 random_;
    Wiretap wiretap_;
    std::optional<server::SeasonedPlayer> seasonedPlayer_;
    Observer* observer_ = nullptr;
    bool launched_ = false;
    std::int64_t frames_ = 0;
    std::string currentLine_;
    std::set<std::string, std::less<>> loggedAsMissing_;
    std::map<std::string, std::string> missing_;  // With the line that first met it.

    std::unique_ptr<TemporaryFolder> temporaryFolder_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GameHost> host_;
};

}  // namespace qm::drive
