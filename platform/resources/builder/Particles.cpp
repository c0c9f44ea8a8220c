/*
 * Writes particle effects, each as a property list with the emitter's settings and a PNG texture
 * beside it. addMotion() and addLook() turn the statement's options into a list of typed entries,
 * and drawTexture() renders the drawing in its block. makeParticles() does this once and then
 * writes a pair of files for each path, with only the texture's name differing between the lists.
 */
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "Makers.h"
#include "drawing/Shape.h"

namespace art {
namespace {

constexpr int kTexturePixels = 64;
// OpenGL's blend factors.
constexpr int kOne = 1;
constexpr int kSourceAlpha = 770;
constexpr int kOneMinusSourceAlpha = 771;

// Keeps the entries in the order they were added, with their values already as text. Adding a key
// twice would write it twice.
class PropertyList {
public:
    void text(const std::string& key, const std::string& value) { entries_.push_back({key, "string", value}); }
    void integer(const std::string& key, int value) { entries_.push_back({key, "integer", std::to_string(value)}); }
    void real(const std::string& key, double value) { entries_.push_back({key, "real", toText(value)}); }

    // Makes four entries, so "startColor" becomes startColorRed, startColorGreen, startColorBlue
    // and startColorAlpha.
    void color(const std::string& prefix, const Color& value) {
        real(prefix + "Red", value.red);
        real(prefix + "Green", value.green);
        real(prefix + "Blue", value.blue);
        real(prefix + "Alpha", value.alpha);
    }

    std::string xml() const {
        pugi::xml_document document;
        pugi::xml_node declaration = document.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "UTF-8";
        pugi::xml_node plist = document.append_child("plist");
        plist.append_attribute("version") = "1.0";
        pugi::xml_node dict = plist.append_child("dict");
        // In a property list a dict is a flat row in which each key is followed by its value, so
        // the two must be appended together. The type serves as the value's element name.
        for (const Entry& entry : entries_) {
            dict.append_child("key").text() = entry.key.c_str();
            dict.append_child(entry.type).text() = entry.value.c_str();
        }
        std::ostringstream text;
        document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
        return text.str();
    }

private:
    struct Entry {
        std::string key;
        // Not owned; it points at one of the string literals above.
        const char* type;
        std::string value;
    };

    std::vector<Entry> entries_;
};

// An option whose value may be followed by a variance.
struct Varying {
    // These pointers are not owned. In addLook() the fallback points into a local string, which
    // outlives the call that uses it.
    const char* option;
    const char* fallback;
    const char* key;
    const char* varianceKey;
};

constexpr Varying kVarying[] = {{"life", "1", "particleLifespan", "particleLifespanVariance"},
                                {"speed", "100", "speed", "speedVariance"},
                                {"angle", "90,180", "angle", "angleVariance"},
                                {"spin", "0", "rotationStart", "rotationStartVariance"},
                                {"endspin", "0", "rotationEnd", "rotationEndVariance"},
                                {"radial", "0", "radialAcceleration", "radialAccelVariance"},
                                {"tangential", "0", "tangentialAcceleration", "tangentialAccelVariance"}};

void addVarying(PropertyList& list, const Varying& setting, Arguments& arguments) {
    const std::string text = arguments.option(setting.option).value_or(setting.fallback);
    const Pair pair = arguments.pair(text);
    list.real(setting.key, pair.x);
    // A lone number has no variance, whatever pair() gives as its second half. "90,180" gives 90
    // with a variance of 180, and "90" gives 90 with 0.
    list.real(setting.varianceKey, text.find(',') == std::string::npos ? 0 : pair.y);
}

void addMotion(PropertyList& list, Arguments& arguments) {
    list.integer("emitterType", 0);
    list.integer("maxParticles", arguments.numberOption("count", 30));
    list.real("duration", arguments.numberOption("duration", -1));
    for (const Varying& setting : kVarying) addVarying(list, setting, arguments);
    const Pair gravity = arguments.pairOption("gravity", {});
    list.real("gravityx", gravity.x);
    list.real("gravityy", gravity.y);
    // The source stays at the origin, and the spread becomes its variance in each direction.
    const Pair spread = arguments.pairOption("spread", {});
    list.real("sourcePositionx", 0);
    list.real("sourcePositiony", 0);
    list.real("sourcePositionVariancex", spread.x);
    list.real("sourcePositionVariancey", spread.y);
}

void addLook(PropertyList& list, const Palette& palette, Arguments& arguments) {
    // The size as written is also the fallback for the end size, variance included: with "32,8"
    // and no end size, both are 32 with a variance of 8.
    const std::string size = arguments.option("size").value_or("32");
    addVarying(list, {"size", size.c_str(), "startParticleSize", "startParticleSizeVariance"}, arguments);
    addVarying(list, {"endsize", size.c_str(), "finishParticleSize", "finishParticleSizeVariance"}, arguments);
    const Color color = palette.option("color", {}, arguments);
    // One amount varies red, green and blue, while the alpha gets no variance.
    const double vary = arguments.numberOption("vary", 0);
    list.color("startColor", color);
    list.color("startColorVariance", {vary, vary, vary, 0});
    // Without an end colour the particle keeps its first colour and fades to clear.
    list.color("finishColor", palette.option("endcolor", color.withAlpha(0), arguments));
    list.color("finishColorVariance", {vary, vary, vary, 0});
    list.integer("blendFuncSource", kSourceAlpha);
    // Additive particles are added to what lies behind them and brighten it; the others cover it
    // according to their alpha.
    list.integer("blendFuncDestination", arguments.flag("additive") ? kOne : kOneMinusSourceAlpha);
}

Canvas drawTexture(const Statement& statement, const Palette& palette) {
    // Drawn when the statement has no block of its own.
    const Block dot{{statement.where, "glow", {"64", "#ffffff"}}};
    const Shape drawing = readDrawing(statement.block.empty() ? dot : statement.block, palette);
    const Box box = drawing.bounds();
    // The square is centred on the origin and reaches 3 per cent past the farthest edge, so a
    // lopsided drawing is not shifted. Edges at -10 and 30 give a side of 61.8.
    const double side = 2.06 * std::max({-box.left, -box.bottom, box.right, box.top});
    return drawing.render(Box::around({side, side}), kTexturePixels, kTexturePixels);
}

}  // namespace

void makeParticles(const Statement& statement, const Palette& palette, Output& output) {
    Arguments arguments(statement);
    PropertyList settings;
    // Options and flags are taken before the first path is read, so that the words left are the
    // paths.
    addMotion(settings, arguments);
    addLook(settings, palette, arguments);
    const Canvas texture = drawTexture(statement, palette);
    // The body runs at least once, so a statement without a path fails in word() rather than
    // making nothing.
    do {
        const std::string path = arguments.word("a path");
        const auto textureFile = output.claim(path + ".png", statement);
        texture.savePng(textureFile);
        // A copy for each path, since the texture's name must not pile up in the shared settings.
        PropertyList list = settings;
        list.text("textureFileName", textureFile.filename());
        writeFile(output.claim(path, statement), list.xml());
    } while (arguments.hasWord());
    arguments.finish();
}

}  // namespace art
