// Times every frame and every change of screen in a session, screen by screen. It also draws the first frames of each
// screen and two frames a second after that, so that textures are uploaded and held as in a player's run.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "bench/Measure.h"
#include "drive/Session.h"
#include "engine/Node.h"

namespace qm::bench {

class FrameMeter : public drive::Session::Observer {
public:
    explicit FrameMeter(drive::Session& session);
    ~FrameMeter() override;

    void runGame(const std::function<void()>& work) override;
    void frameEnded() override;

    double worstFrameMilliseconds() const;
    double slowestChangeMilliseconds() const;
    double battleDrawRatio() const;
    void printDetail() const;

private:
    // Counts times in steps of 10 microseconds, so that the record of a long run does not show as the game's growth.
    class Histogram {
    public:
        void add(double milliseconds);
        double percentile(double share) const;
        int count() const { return count_; }

    private:
        std::map<int, int> countsByStep_;
        int count_ = 0;
    };

    struct Screen {
        Histogram work;
        Histogram threadWork;
        Histogram rasterising;
        std::vector<Duration> changes;

        // The first change to a screen loads its files; the later ones find them cached.
        Duration slowestCachedChange() const;
    };

    Duration rasterise();
    void compareWithBareDrawing(Duration wholeFrame);

    drive::Session& session_;
    std::map<std::string, Screen> screens_;
    std::vector<double> drawRatios_;

    Duration work_;                    // Of the frame under way.
    std::optional<Duration> request_;  // The work of the frame that asked for, and so built, the next screen.
    Weak<Scene> scene_;
    int framesOnScene_ = 0;
};

}  // namespace qm::bench
