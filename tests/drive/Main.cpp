// The program that plays the game from a script, without a window.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "desktop/HostOptions.h"
#include "drive/Session.h"

int main(int argc, char** argv) {
    qm::drive::Session::Options options;
    std::string scriptFile;
    CLI::App commandLine("Plays Quillmarsh from a script, without a window and on a virtual clock.", "drive");
    commandLine.add_option("--seed", options.seed, "The same seed gives the same run")->type_name("N");
    commandLine.add_option("--data-dir", options.dataFolder, "Keep the run's data here (default: thrown away)")
        ->type_name("DIR");
    commandLine.add_option("--resources", options.resourceFolder, "Another set of pictures, skeletons and sounds")
        ->type_name("DIR");
    qm::addSizeOption(commandLine, options.size, "The frame's size in pixels (default: 576x1024)");
    commandLine.add_option("SCRIPT", scriptFile, "One command a line (default: standard input)")
        ->check(CLI::ExistingFile);
    if (const auto status = qm::parseCommandLine(commandLine, argc, argv)) return *status;

    try {
        std::ifstream file(scriptFile);
        if (!scriptFile.empty() && !file) throw qm::drive::Failure(scriptFile + " cannot be read");
        qm::drive::Session session(options);
        session.run(scriptFile.empty() ? std::cin : file);
        session.checkNothingMissing();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "drive: " << error.what() << std::endl;
        return EXIT_FAILURE;
    }
}
