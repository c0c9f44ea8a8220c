// Ids become texts, icon paths and catalogue values.
#include <array>
#include <climits>
#include <cstdio>
#include <unordered_map>

#include "core/Settings.h"
#include "engine/Log.h"
#include "net/PelkoComm.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

// Finds the first entry with an id in a cached document's "list", and notices when the document is replaced.
class ListIndex {
public:
    ListIndex(Document document, const char* key) : document_(document), key_(key) {}

    // Looks an id up by way of the position index, which is rebuilt first whenever the link
    // reports another revision of the document than the one it was built from. Positions are only
    // valid for that revision's list, so the check has to come before the search. An unknown id
    // gives a null view.
    JsonView operator[](int id) {
        const JsonView list = cached(document_)["list"];
        if (revision_ != serverLink().revision(document_)) rebuild(list);
        const auto found = positions_.find(id);
        return found == positions_.end() ? JsonView() : list[found->second];
    }

private:
    void rebuild(JsonView list) {
        revision_ = serverLink().revision(document_);
        positions_.clear();
        // try_emplace keeps the position already stored, so the first of several entries with one
        // id wins: ids 7, 9, 7 give 7 -> 0 and 9 -> 1.
        for (int i = 0; i < list.size(); ++i) positions_.try_emplace(list[i][key_].asInt(), i);
    }

    Document document_;
    const char* key_;
    // Empty until the first lookup, and an empty optional equals no revision, so that lookup
    // builds the index.
    std::optional<std::uint64_t> revision_;
    std::unordered_map<int, int> positions_;
};

// Constructing these at program start only stores the document and its key; the server link is
// first asked in a lookup.
ListIndex texts(Document::TextData, "textID");
ListIndex heroes(Document::HeroData, "heroID");
ListIndex magics(Document::MagicData, "magicID");
ListIndex skills(Document::SkillData, "skillID");

// Both ends belong to the range, so neighbours that share a bound both accept it: 500 passes as a
// hero name and as a magic name.
struct IdRange {
    int first;
    int last;
};
constexpr IdRange kAllTexts{INT_MIN, INT_MAX};
constexpr IdRange kHeroNames{INT_MIN, 500};
constexpr IdRange kMagicNames{500, 600};
constexpr IdRange kSkillDescriptions{1000, 10000};
constexpr IdRange kMagicDescriptions{10000, 11000};
constexpr IdRange kScreenTexts{90000, INT_MAX};

// An id outside the range gives "" without a report. An id inside it that has no entry is
// reported, but only once the list has entries, so that a document not yet loaded does not report
// every text. The default language is read anew at each call, so a changed setting shows in the
// next text.
std::string textIn(IdRange range, int id, int language = storedLanguage()) {
    if (id < range.first || id > range.last) return {};
    const JsonView entry = texts[id];
    if (entry.isNull() && !cached(Document::TextData)["list"].empty()) reportMissing("text", std::to_string(id));
    return entry["text"][language].asString();
}

constexpr int kTimeMage = 41;  // The one hero whose file names keep a capital.
constexpr const char* kTimeMageIcon = "ui_card/png_icon/icon-41-timeMage.png";
constexpr int kLastNamedIcon = 100;
constexpr int kFirstMagic = 501;
// The position is the id less kFirstMagic: 501 is entry 0 and 518 is entry 17. New icons go at the
// end, because one put in between would shift all that follow.
constexpr std::array kMagicIcons{
    "ui_card/png_icon/icon-501-healing.png",        "ui_card/png_icon/icon-502-fireBall.png",
    "ui_card/png_icon/icon-503-physicalShield.png", "ui_card/png_icon/icon-504-cloudKill.png",
    "ui_card/png_icon/icon-505-anthem.png",         "ui_card/png_icon/icon-506-heroSummoning.png",
    "ui_card/png_icon/icon-507-greatHealing.png",   "ui_card/png_icon/icon-508-rageStone.png",
    "ui_card/png_icon/icon-509-iceWall.png",        "ui_card/png_icon/icon-510-authorityOfWholeSave.png",
    "ui_card/png_icon/icon-511-confusion.png",      "ui_card/png_icon/icon-512-nova.png",
    "ui_card/png_icon/icon-513-powerWordStun.png",  "ui_card/png_icon/icon-514-completeSanctuary.png",
    "ui_card/png_icon/icon-515-fireBird.png",       "ui_card/png_icon/icon-516-TrojanHorse.png",
    "ui_card/png_icon/icon-517-Aurora.png",         "ui_card/png_icon/icon-518-T-virus.png"};

// Pads one-digit ids to two digits: 7 with the name "Knight" gives "07-knight". For kTimeMage the
// name is ignored.
std::string heroStem(int heroID, const std::string& name) {
    if (heroID == kTimeMage) return "41-timeMage";
    return (heroID <= 9 ? "0" : "") + std::to_string(heroID) + "-" + UI_Manager::toLower(name);
}

// The member of a hero entry that holds its hit points at a level.
std::string hpKey(int level) {
    char key[32];
    std::snprintf(key, sizeof key, "hp_%d", level);
    return key;
}

// Gives four values in the order skill_1 to skill_4 for a known hero, so the lists of
// getHeroSkillIDs and getHeroSkillValues match index by index. An unknown hero gives an empty
// list, not four zeros.
std::vector<int> skillMembers(int heroID, const char* member) {
    const JsonView hero = heroes[heroID];
    if (hero.isNull()) return {};
    std::vector<int> values;
    for (const char* skill : {"skill_1", "skill_2", "skill_3", "skill_4"})
        values.push_back(hero[skill][member].asInt());
    return values;
}

}  // namespace

std::string UI_Manager::getTextByID(int textID, int) {
    return textIn(kScreenTexts, textID);
}

std::string UI_Manager::getHeroClassName(int textID, int language) {
    return textIn(kScreenTexts, textID, language);
}

std::string UI_Manager::getMagicTextByID(int magicID, int) {
    return textIn(kMagicNames, magicID);
}

std::string UI_Manager::getMagicDesTextByID(int textID, int) {
    return textIn(kMagicDescriptions, textID);
}

std::string UI_Manager::getHeroNameTextByID(int heroID, int) {
    return textIn(kHeroNames, heroID, kEnglish);
}

std::string UI_Manager::getHeroNameTextByIDTC(int heroID, int) {
    return textIn(kHeroNames, heroID);
}

std::string UI_Manager::getHeroSkillDesTextByID(int textID, int) {
    return textIn(kSkillDescriptions, textID);
}

// The only way to texts outside the named ranges, such as ids 601 to 999.
std::string UI_Manager::getAnyText(int textID) {
    return textIn(kAllTexts, textID);
}

std::string UI_Manager::getHeroIcon(int heroID, const std::string& heroName) {
    if (heroID == kTimeMage) return kTimeMageIcon;
    return "ui_card/png_icon/icon-" + heroStem(heroID, heroName) + ".png";
}

// Above kLastNamedIcon the name is not looked up, which also avoids a missing-text report, and the
// path ends in a bare dash: hero 101 gives "icon-101-.png".
std::string UI_Manager::getHeroIcon(int heroID) {
    return getHeroIcon(heroID, heroID <= kLastNamedIcon ? getHeroNameTextByID(heroID) : "");
}

// Gives the bare stem, such as "07-knight", without folder or extension. Unlike getHeroIcon, it
// looks the name up for ids above kLastNamedIcon too.
std::string UI_Manager::getHeroSkinIcon(int heroID) {
    return heroStem(heroID, getHeroNameTextByID(heroID));
}

std::string UI_Manager::getMagicPath(int magicID) {
    // The first test keeps the index from going negative, the second keeps it below the array's
    // size: 519 gives 18, one past the last entry, and so "".
    if (magicID < kFirstMagic || magicID - kFirstMagic >= std::ssize(kMagicIcons)) return {};
    return kMagicIcons[magicID - kFirstMagic];
}

int UI_Manager::getHeroStarCount(int heroID) {
    return heroes[heroID]["star"].asInt();
}

int UI_Manager::getMagicStarCount(int magicID) {
    return magics[magicID]["star"].asInt();
}

int UI_Manager::getHeroHPCount(int heroID, int level) {
    return heroes[heroID][hpKey(level)].asInt();
}

std::string UI_Manager::getHeroColor(int heroID) {
    const JsonView hero = heroes[heroID];
    // Without this check an unknown hero would fall through to the default and come out as "blue".
    if (hero.isNull()) return {};
    switch (hero["attributeType"].asInt()) {
        case 1: return "green";
        case 2: return "red";
        default: return "blue";
    }
}

std::vector<int> UI_Manager::getHeroSkillIDs(int heroID) {
    return skillMembers(heroID, "skillID");
}

std::vector<int> UI_Manager::getHeroSkillValues(int heroID) {
    return skillMembers(heroID, "value");
}

bool UI_Manager::skillIsValues(int skillID) {
    return skills[skillID]["isValue"].asBool();
}

}  // namespace qm
