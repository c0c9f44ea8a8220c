/*
 * Reads the game's content from a folder of JSON files once, in the constructor, and afterwards
 * only looks things up in the vectors filled there. The files are opened through readFile, so a
 * fault in one leaves the constructor as an exception that names it. The order of reading matters:
 * moves, effects and texts come first because addHero and addMagic are handed them to build the
 * download tables, and the made-up players come last because makeUpPlayer is handed the catalogue
 * itself.
 */
#include "server/rules/Catalogue.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "server/rules/CardTables.h"
#include "server/rules/MadeUpPlayers.h"

namespace server {
namespace {

namespace fs = std::filesystem;

// Hands the file's JSON to `use`; whatever goes wrong in either is reported under the file's name.
template <class Use>
void readFile(const fs::path& file, Use use) {
    try {
        std::ifstream stream(file);
        // An ifstream does not throw by itself when a file is missing; without this check the file
        // would be parsed as empty text.
        if (!stream) throw std::runtime_error("it cannot be opened");
        std::ostringstream text;
        text << stream.rdbuf();
        const std::optional<Json::Value> json = parseJson(text.view());
        if (!json) throw std::runtime_error("it is not valid JSON");
        use(*json);
    } catch (const std::exception& error) {
        throw std::runtime_error("Catalogue file " + file.string() + ": " + error.what());
    }
}

template <class T>
void readInto(const fs::path& file, T& value) {
    readFile(file, [&](const Json::Value& json) { fromJson(json, value); });
}

// A directory is listed in no particular order; the set sorts the paths, so the texts are read in
// the order of their file names.
std::set<fs::path> jsonFilesIn(const fs::path& folder) {
    std::set<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".json") files.insert(entry.path());
    }
    return files;
}

// The order is kept, because the tutorial's scripts take their lines in the order of the table.
Json::Value readTexts(const fs::path& folder) {
    Json::Value texts(Json::arrayValue);
    std::map<int, std::string> origins;
    for (const fs::path& file : jsonFilesIn(folder)) {
        readFile(file, [&](const Json::Value& rows) {
            for (const Json::Value& row : rows) {
                if (!row.isArray() || row.size() != 3 || !row[0].isInt() || !row[1].isString() || !row[2].isString()) {
                    throw std::runtime_error(jsonText(row) + " is not [id, English, Chinese]");
                }
                // On a repeated id emplace inserts nothing and gives back the older entry, so
                // origin names the file that had it first, which may be this same file.
                const auto [origin, isNew] = origins.emplace(row[0].asInt(), file.filename());
                if (!isNew) throw std::runtime_error("text " + row[0].asString() + " is in " + origin->second + " too");
                Json::Value& entry = texts.append(object({{"textID", row[0]}}));
                entry["text"].append(row[1]);
                entry["text"].append(row[2]);
            }
        });
    }
    return texts;
}

// Searches from the front, so the first of two equal ids wins. The pointer leads into the vector
// itself and holds only while that vector is not resized.
template <class Card>
const Card* findCard(const std::vector<Card>& cards, int id) {
    const auto found = std::ranges::find(cards, id, &Card::id);
    return found == cards.end() ? nullptr : &*found;
}

}  // namespace

Catalogue::Catalogue(const std::string& folder) {
    const fs::path root = folder;
    Json::Value moves, effects;
    readInto(root / "moves.json", moves);
    readInto(root / "effects.json", effects);
    tables.texts = readTexts(root / "texts");
    readFile(root / "heroes.json", [&](const Json::Value& json) {
        fromJson(json, heroes);
        for (const Json::Value& entry : json) addHero(tables, entry, moves, effects);
    });
    readFile(root / "magic.json", [&](const Json::Value& json) {
        fromJson(json, magic);
        for (const Json::Value& entry : json) addMagic(tables, entry, effects);
    });
    readInto(root / "stages.json", stages);
    readInto(root / "economy.json", economy);
    readInto(root / "events.json", events);
    readFile(root / "players.json", [&](const Json::Value& names) {
        for (const Json::Value& name : names) {
            // The size is taken before the push, so numbering starts at 1: the third name finds
            // two players in the vector and becomes number 3.
            madeUpPlayers.push_back(makeUpPlayer(*this, madeUpPlayers.size() + 1, names.size(), name.asString()));
        }
    });
}

const Hero* Catalogue::findHero(int id) const {
    return findCard(heroes, id);
}

const MagicCard* Catalogue::findMagic(int id) const {
    return findCard(magic, id);
}

const Hero& Catalogue::hero(int id) const {
    const Hero* found = findHero(id);
    if (!found) throw std::runtime_error("The catalogue has no hero " + std::to_string(id));
    return *found;
}

std::vector<int> Catalogue::unlimitedMagic() const {
    std::vector<int> ids;
    for (const MagicCard& card : magic) {
        if (card.unlimited) ids.push_back(card.id);
    }
    return ids;
}

bool Catalogue::knowsItem(const std::string& item) const {
    const int cardId = Prize{item}.cardId();
    return findHero(cardId) || findMagic(cardId) || item == kCoin || item == kGem || item == kKey || item == kReroll ||
           item == kSwipe;
}

int cardPackOf(int stars) {
    // Stars 1 and 2 share pack 1; 3 gives 2 and 5 gives 4. Only the lower end is clamped.
    return std::max(1, stars - 1);
}

}  // namespace server
