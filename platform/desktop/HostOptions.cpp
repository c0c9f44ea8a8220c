/*
 * Reads the shared command line options and turns the parser's exceptions into an exit status.
 */
#include "desktop/HostOptions.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace qm {
namespace {

constexpr int kShortestSide = 64;
constexpr int kLongestSide = 8192;
constexpr int kBadUsage = 2;

Size parseSize(const std::string& text) {
    int width = 0, height = 0;
    char rest = 0;
    // The trailing %c catches leftovers: "1280x720" fills two fields and passes, "1280x720p" fills
    // three and fails. Five digits at most keep the numbers within an int.
    const bool wellFormed = std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &rest) == 2;
    if (!wellFormed || std::min(width, height) < kShortestSide || std::max(width, height) > kLongestSide) {
        throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, each from " + std::to_string(kShortestSide) +
                                                 " to " + std::to_string(kLongestSide) + ", not \"" + text + "\"");
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

void addSizeOption(CLI::App& commandLine, Size& size, const std::string& description) {
    // Holds a reference, so the size must outlive the parsing.
    const auto store = [&size](const std::string& text) { size = parseSize(text); };
    commandLine.add_option_function<std::string>("--size", store, description)->type_name("WxH");
}

std::optional<int> parseCommandLine(CLI::App& commandLine, int argc, char** argv) {
    try {
        commandLine.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& help) {
        return commandLine.exit(help);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "%s: %s (--help lists the options)\n", commandLine.get_name().c_str(), error.what());
        return kBadUsage;
    }
}

}  // namespace qm
