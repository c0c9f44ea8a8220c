// Prints the game's figures of speed and memory, one "name value" a line, and the detail behind them on standard error.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

#include "bench/FinishedDrawing.h"
#include "bench/FrameMeter.h"
#include "bench/Lists.h"
#include "bench/StartUp.h"
#include "bench/Tour.h"
#include "core/Settings.h"
#include "desktop/HostOptions.h"
#include "engine/Window.h"

namespace qm::bench {
namespace {

constexpr int kSettledTour = 2;  // Growth counts from its end.

struct Holdings {
    int nodes = 0;
    double megabytes = 0;
};

void printFigure(const char* name, double value, int decimals) {
    std::printf("%s %.*f\n", name, decimals, value);
    // Flushed at once, so that a figure reaches a pipe even if the process dies in a later step.
    std::fflush(stdout);
}

void measureTours(drive::Session& session, int tours) {
    FrameMeter meter(session);
    Holdings settled, last;
    for (int tour = 1; tour <= tours; ++tour) {
        // Odd tours run in English and even ones in Chinese, so both have been toured once when
        // `settled` is taken, and what a language's first tour takes up is not counted as growth.
        Settings::setInt("language", tour % 2 == 1 ? kEnglish : kChinese);
        makeTour(session, meter);
        last = {Node::liveCount(), residentMegabytes()};
        // Of 20 tours the growth spans the last 18; with only 2, `last` equals `settled` and the
        // growth is 0.
        if (tour == kSettledTour) settled = last;
        std::fprintf(stderr, "tour %2d: %d nodes, %.1f MB, peak %.1f MB\n", tour, last.nodes, last.megabytes,
                     peakMegabytes());
    }
    meter.printDetail();
    printFigure("frame_ms", meter.worstFrameMilliseconds(), 2);
    printFigure("draw_ratio", meter.battleDrawRatio(), 2);
    printFigure("screen_ms", meter.slowestChangeMilliseconds(), 1);
    printFigure("growth_nodes", last.nodes - settled.nodes, 0);
    printFigure("growth_mb", last.megabytes - settled.megabytes, 1);
}

void measureAll(std::uint64_t seed, int tours) {
    // Set before anything starts, because the launcher inherits this environment as well. The
    // audio driver is replaced whatever it was; a video driver chosen by the caller stays, and a
    // display is used where there is one.
    setenv("SDL_AUDIODRIVER", "dummy", true);
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", false);
    printFigure("start_ms", startMilliseconds(), 0);

    drive::Session session({.seed = seed, .size = {576, 1024}, .sound = true, .checkJni = false});
    session.becomeSeasonedPlayer();
    // The very first frame belongs to the start, not to a change of screen.
    session.launch();
    finish([&] { session.window().drawFrame(); });
    measureTours(session, tours);
    // Comes after the tours, so that the long lists do not count towards their growth.
    const Ratios lists = listRatios(session);
    printFigure("list_ratio", lists.building, 1);
    printFigure("list_frame_ratio", lists.showing, 1);
    printFigure("list_leave_ratio", lists.leaving, 1);
    // Read last, so that the peak covers the lists of 1,000 entries too.
    printFigure("peak_mb", peakMegabytes(), 1);
    session.checkNothingMissing();
}

}  // namespace
}  // namespace qm::bench

int main(int argc, char** argv) {
    std::uint64_t seed = 1;
    int tours = 20;
    CLI::App commandLine("Measures the game's speed and memory.", "bench");
    commandLine.add_option("--seed", seed, "Decides the opponents, the dice and the prizes")->capture_default_str();
    // Below kSettledTour, `settled` would stay at zero and the whole footprint would pass for
    // growth.
    commandLine.add_option("--tours", tours, "Fewer are quicker, but understate the growth")
        ->check(CLI::Range(qm::bench::kSettledTour, 1000))
        ->capture_default_str();
    // A status means that the run ends here, before anything is measured.
    if (const auto status = qm::parseCommandLine(commandLine, argc, argv)) return *status;

    try {
        qm::bench::measureAll(seed, tours);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
