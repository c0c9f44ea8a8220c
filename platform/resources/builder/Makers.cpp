/*
 * Turns parsed statements into resource files. makeAll() goes through them in order, collects
 * colours in a palette and hands every other statement to the function that kMakers has for its
 * keyword. These functions read the statement's words, build the result in memory and claim each
 * output path before writing to it, so that a file described twice is noticed.
 */
#include "Makers.h"

#include <stdexcept>

#include "drawing/Page.h"
#include "drawing/Typeface.h"
#include "skeleton/Skeleton.h"
#include "sound/Synthesiser.h"

namespace art {
namespace {

constexpr int kLargestTexture = 4096;

// The words that are left once the options and flags are taken.
std::vector<std::string> pathsOf(Arguments& arguments) {
    // Call this after whatever takes options and flags, since all the words still left count as
    // paths.
    if (!arguments.hasWord()) arguments.fail("needs a path");
    auto paths = arguments.remainingWords();
    arguments.finish();
    return paths;
}

std::string atlasText(const Skeleton& skeleton, const Page& page, const std::string& pageName) {
    const auto pair = [](int x, int y) { return std::to_string(x) + ", " + std::to_string(y) + "\n"; };
    std::string text = "\n" + pageName + "\nsize: " + pair(page.canvas.width(), page.canvas.height()) +
                       "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    // Region i lies at spot i, so the page must have been packed from these same regions in this
    // order. The original size equals the size and the offset is 0 because the regions are listed
    // untrimmed.
    for (size_t i = 0; i < skeleton.regions.size(); ++i) {
        const std::string size = pair(skeleton.regions[i].width(), skeleton.regions[i].height());
        text += regionName(skeleton, i) + "\n  rotate: false\n  xy: " + pair(page.spots[i].x, page.spots[i].y) +
                "  size: " + size + "  orig: " + size + "  offset: 0, 0\n  index: -1\n";
    }
    return text;
}

void makeSkeleton(const Statement& statement, const Palette& palette, Output& output) {
    Arguments arguments(statement);
    const auto paths = pathsOf(arguments);
    const Skeleton skeleton = readSkeleton(statement.block, palette);
    const Page page = pack(skeleton.regions);
    // Checked before a path is claimed, so a skeleton that is too large writes nothing.
    if (std::max(page.canvas.width(), page.canvas.height()) > kLargestTexture) {
        statement.fail("the images do not fit on a page; give the large ones less detail");
    }
    std::string json;
    try {
        json = skeletonJson(skeleton);
    } catch (const std::invalid_argument& error) {
        statement.fail(error.what());
    }
    // The page and the JSON are the same for every path, but the atlas names its own page file and
    // is made anew.
    for (const auto& path : paths) {
        const auto pageFile = output.claim(path + ".png", statement);
        page.canvas.savePng(pageFile);
        writeFile(output.claim(path + ".atlas", statement), atlasText(skeleton, page, pageFile.filename()));
        writeFile(output.claim(path + ".json", statement), json);
    }
}

void makePicture(const Statement& statement, const Palette& palette, Output& output) {
    const Canvas canvas = drawPicture(statement, palette);
    // The last word is the size, so the loop stops before it: "a.png b.png 64" writes two files.
    for (size_t i = 0; i + 1 < statement.words.size(); ++i) canvas.savePng(output.claim(statement.words[i], statement));
}

void makeSound(const Statement& statement, const Palette&, Output& output) {
    Arguments arguments(statement);
    // Synthesising comes first because it takes its options from the arguments; pathsOf() then
    // finds the paths alone.
    const Samples samples = synthesise(statement, arguments);
    for (const auto& path : pathsOf(arguments)) saveM4a(samples, output.claim(path, statement));
}

void makeFont(const Statement& statement, const Palette&, Output& output) {
    Arguments arguments(statement);
    const auto file = output.claim(arguments.word("a path"), statement);
    // The typeface's file is copied byte for byte. typefaceFile() is given the arguments too, so
    // finish() has to wait until it is done.
    writeFile(file, readFile(typefaceFile(arguments.word("a typeface"), arguments)));
    arguments.finish();
}

const std::map<std::string, void (*)(const Statement&, const Palette&, Output&)> kMakers{
    {"skeleton", makeSkeleton}, {"picture", makePicture}, {"particles", makeParticles},  {"sound", makeSound},
    {"music", makeSound},       {"font", makeFont},       {"bitmapfont", makeBitmapFont}};

}  // namespace

Canvas drawPicture(const Statement& statement, const Palette& palette) {
    Arguments arguments(statement);
    const auto words = pathsOf(arguments);
    if (words.size() < 2) statement.fail("needs a path and a size");
    const Pair size = arguments.pair(words.back());
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > kLargestTexture) {
        statement.fail("a side must have 1 to " + std::to_string(kLargestTexture) + " pixels");
    }
    return readDrawing(statement.block, palette).render(Box::around(size), size.x, size.y);
}

void makeAll(const Block& statements, Output& output) {
    Palette palette;
    for (const Statement& statement : statements) {
        // A palette serves only the statements after it, so colours must be defined before they
        // are used.
        if (statement.keyword == "palette") {
            palette.define(statement);
        } else if (kMakers.contains(statement.keyword)) {
            kMakers.at(statement.keyword)(statement, palette, output);
        } else {
            statement.failMisplaced("is neither a kind of file nor a template");
        }
    }
}

}  // namespace art
