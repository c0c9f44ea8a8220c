// Plays one random battle for each seed of a range, and counts those that get stuck or break a rule.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <array>
#include <atomic>
#include <cstdio>
#include <iostream>

#include "desktop/HostOptions.h"
#include "drive/Session.h"
#include "engine/Log.h"
#include "soak/RandomBattle.h"

namespace qm::soak {
namespace {

// By action type.
constexpr std::array kKindNames{"AddHP",         "CutHP",           "CallCharacter",  "KillCharacter",
                                "CallMagic",     "CallReroll",      "CopySkill",      "Coordinate",
                                "CallSafetyNet", "PoisonCharacter", "StopTeamAction", "DrawCard"};

struct Options {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    int jobs = 1;
    bool verbose = false;
};

// A process holds one game, so the workers are processes, and this lies in memory that they share.
struct Tally {
    // The next seed to hand out. Taking it is one atomic step, so two workers cannot play the same
    // one.
    std::atomic<std::uint64_t> nextSeed;
    std::atomic<int> battles;
    std::atomic<int> sound;
    std::atomic<int> stuck;
    std::array<std::atomic<int>, kKindNames.size()> moves;
};

// Counts moves by reading the engine's log. Logging is made verbose whatever the flag says,
// because the counts need those lines; `verbose` just decides whether they are printed. "move of
// type 3" adds one to KillCharacter, and a type beyond the table is not counted.
void countMoves(Tally& tally, bool verbose) {
    logging::setVerbose(true);
    logging::setSink([&tally, verbose](std::string_view line) {
        unsigned kind = 0;
        if (std::sscanf(std::string(line).c_str(), "move of type %u", &kind) != 1) return;
        if (kind < tally.moves.size()) ++tally.moves[kind];
        if (verbose) std::cout << line << std::endl;
    });
}

int work(const Options& options, Tally& tally) try {
    drive::Session session({});
    drive::Arena arena(session);
    countMoves(tally, options.verbose);
    // Both ends are included. With seeds 10 to 12 and two workers, 10, 11 and 12 are handed out
    // once each, and the workers stop on drawing 13 and 14.
    for (std::uint64_t seed; (seed = tally.nextSeed++) <= options.last;) {
        // Has to come before play(): run() takes what is left of this count, after the sound and
        // stuck battles, as broken.
        ++tally.battles;
        const Verdict verdict = RandomBattle(session, arena, seed).play();
        if (verdict.kind == Verdict::Sound) {
            ++tally.sound;
            continue;
        }
        if (verdict.kind == Verdict::Stuck) ++tally.stuck;
        std::cout << "seed " << seed << ": " << verdict.reason << std::endl;
    }
    session.checkNothingMissing();
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    // An exception ends this worker alone; others go on drawing seeds.
    std::cerr << "soak: " << error.what() << std::endl;
    return EXIT_FAILURE;
}

bool awaitWorkers() {
    bool allSucceeded = true;
    // wait() returns -1 once no child is left. A status of 0 means exit code 0 and no signal.
    for (int status = 0; wait(&status) > 0;) {
        if (WIFSIGNALED(status)) std::cerr << "soak: a worker died of signal " << WTERMSIG(status) << std::endl;
        allSucceeded &= status == 0;
    }
    return allSucceeded;
}

int run(const Options& options) {
    // Mapped before the forks, so that parent and workers share the same pages and not copies of
    // them.
    void* shared = mmap(nullptr, sizeof(Tally), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return EXIT_FAILURE;
    Tally& tally = *new (shared) Tally{.nextSeed = options.first};
    for (int job = 0; job < options.jobs; ++job) {
        // The child returns from here through main(), so it forks no workers of its own, and its
        // exit code is that of work().
        if (fork() == 0) return work(options, tally);
    }
    const bool workersSucceeded = awaitWorkers();

    for (std::size_t kind = 0; kind < kKindNames.size(); ++kind) {
        std::printf("%-16s%8d\n", kKindNames[kind], tally.moves[kind].load());
    }
    // A battle that took its worker down has no verdict, and counts as broken.
    std::printf("battles %d stuck %d broken %d\n", tally.battles.load(), tally.stuck.load(),
                tally.battles - tally.sound - tally.stuck);
    // Compared with the length of the range and not with `battles`: when workers die, seeds may
    // stay unplayed, and that has to count as failure too. Seeds 1 to 100 need 100 sound battles.
    const bool allSound = static_cast<std::uint64_t>(tally.sound) == options.last - options.first + 1;
    return workersSucceeded && allSound ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace qm::soak

int main(int argc, char** argv) {
    qm::soak::Options options;
    CLI::App commandLine("Plays one random battle of Quillmarsh for each seed from FIRST to LAST.", "soak");
    commandLine.add_option("FIRST", options.first, "The first seed")->required();
    commandLine.add_option("LAST", options.last, "The last seed")->required();
    commandLine.add_option("--jobs", options.jobs, "Battles to play side by side (default: 1)")
        ->check(CLI::PositiveNumber);
    commandLine.add_flag("--verbose", options.verbose, "List every move");
    if (const auto status = qm::parseCommandLine(commandLine, argc, argv)) return *status;
    return qm::soak::run(options);
}
