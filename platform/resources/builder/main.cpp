// make-art builds the game's resources from their descriptions.
#include <cstdio>

#include "Makers.h"
#include "Preview.h"
#include "language/Expander.h"

namespace {

using Words = std::vector<std::string>;

constexpr char kUsage[] =
    "usage: make-art build DESCRIPTION FOLDER LIST\n"
    "       make-art tidy FOLDER LIST...\n"
    "       make-art preview DESCRIPTION SHEET.png [--only TEXT] [--boxes] [--pose ANIMATION[@TIME]]";

std::string escapedForMake(const std::string& path) {
    std::string text;
    for (const char c : path) text += c == ' ' || c == '#' ? std::string{'\\', c} : std::string{c};
    return text;
}

// Beside the list of the files made goes LIST.d, which tells the build what they were made from.
void build(const std::string& file, const std::string& folder, const std::string& list) {
    const auto description = art::readDescription(file, ART_LIBRARY);
    art::Output output(folder);
    art::makeAll(description.statements, output);
    std::string rule = escapedForMake(list) + ":";
    for (const auto& source : description.sources) rule += " " + escapedForMake(source);
    art::writeFile(list + ".d", rule + "\n");
    // The list is written last, so if reading, making or writing LIST.d throws, this run has not
    // yet touched it here.
    art::writeFile(list, output.list());
}

void preview(const Words& words) {
    art::PreviewOptions options;
    // Words 0 to 2 are the command, the description and the sheet. An option that lacks its value
    // matches no branch and ends in the usage text; a repeated --only or --pose takes the last
    // value.
    for (size_t i = 3; i < words.size(); ++i) {
        if (words[i] == "--boxes") {
            options.boxes = true;
        } else if (words[i] == "--only" && i + 1 < words.size()) {
            options.only = words[++i];
        } else if (words[i] == "--pose" && i + 1 < words.size()) {
            options.pose = words[++i];
        } else {
            throw std::runtime_error(kUsage);
        }
    }
    art::contactSheet(art::readDescription(words[1], ART_LIBRARY).statements, options).savePng(words[2]);
}

void run(const Words& words) {
    if (words.size() == 4 && words[0] == "build") return build(words[1], words[2], words[3]);
    // With nothing after the folder the range is empty, and tidy gets an empty collection of
    // lists.
    if (words.size() >= 2 && words[0] == "tidy") return art::tidy(words[1], {words.begin() + 2, words.end()});
    if (words.size() >= 3 && words[0] == "preview") return preview(words);
    throw std::runtime_error(kUsage);
}

}  // namespace

int main(int count, char** arguments) {
    try {
        // Skips the program's own name, so words[0] is the command. A std::exception from below
        // becomes its message on stderr and exit status 1.
        run({arguments + 1, arguments + count});
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
