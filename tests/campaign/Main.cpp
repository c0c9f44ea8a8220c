// Sends new players through the whole story, and prints how each stage went for them on average.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "campaign/Campaigner.h"
#include "desktop/HostOptions.h"
#include "drive/Session.h"

namespace qm::campaign {
namespace {

using Story = std::vector<StageRecord>;

void printTable(const std::vector<Story>& stories) {
    std::puts("stage  first try  attempts  most  duels  health  guards'  rounds");
    for (std::size_t stage = 0; stage < stories.front().size(); ++stage) {
        const auto mean = [&](auto figure) {
            double sum = 0;
            for (const Story& story : stories) sum += std::invoke(figure, story[stage]);
            return sum / stories.size();
        };
        int most = 0;
        for (const Story& story : stories) most = std::max(most, story[stage].attempts);
        std::printf("%5zu %9.0f%% %9.1f %5d %6.1f %7.0f %8.0f %7.1f\n", stage + 1,
                    100 * mean([](const StageRecord& record) { return record.attempts == 1; }),
                    mean(&StageRecord::attempts), most, mean(&StageRecord::duels), mean(&StageRecord::ownHealth),
                    mean(&StageRecord::guardHealth), mean(&StageRecord::rounds));
    }
}

int run(int players, std::uint64_t seed) try {
    drive::Session session({.seed = seed});
    drive::Arena arena(session);
    std::vector<Story> stories;
    while (std::ssize(stories) < players) stories.push_back(Campaigner(session, arena).playStory());
    printTable(stories);
    session.checkNothingMissing();
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << "campaign: " << error.what() << std::endl;
    return EXIT_FAILURE;
}

}  // namespace
}  // namespace qm::campaign

int main(int argc, char** argv) {
    int players = 1;
    std::uint64_t seed = 1;
    CLI::App commandLine("Sends PLAYERS new players through the story of Quillmarsh.", "campaign");
    commandLine.add_option("PLAYERS", players, "How many")->required()->check(CLI::PositiveNumber);
    commandLine.add_option("--seed", seed, "Of all dice, draws and choices (default: 1)");
    if (const auto status = qm::parseCommandLine(commandLine, argc, argv)) return *status;
    return qm::campaign::run(players, seed);
}
