/*
 * Expands terse catalogue entries into rows of the tables that the game reads. A hero yields a row
 * of facts and a row of appearance, both filled skill by skill, while the skills and their texts
 * go into tables of their own; a magic card yields one row of each kind. Words become numbers
 * through fixed maps, and names are followed through the JSON sections for moves, looks, blocks
 * and sounds. An unknown word or name throws midway, so the tables of a failed call are incomplete
 * and should be dropped.
 */
#include "server/rules/CardTables.h"

#include <algorithm>
#include <cctype>

namespace server {
namespace {

using Numbering = std::map<std::string, int>;

const Numbering kActions = {{"heal", 0},      {"damage", 1}, {"summon", 2}, {"kill", 3},
                            {"castMagic", 4}, {"reroll", 5}, {"copy", 6},   {"coordinate", 7},
                            {"safetyNet", 8}, {"poison", 9}, {"stop", 10},  {"draw", 11}};
const Numbering kTargets = {{"allies", 1},          {"enemies", 2},     {"dead", 3},      {"everyone", 4},
                            {"everyoneAndDead", 5}, {"ownDeck", 6},     {"enemyDeck", 7}, {"bothDecks", 8},
                            {"ownMagic", 9},        {"enemyMagic", 10}, {"anyMagic", 11}, {"eitherTeam", 12}};
// A missing member reads as an empty string, which here and among the attributes means 0. Actions
// and targets have no such entry, so leaving one of those out throws.
const Numbering kClasses = {{"", 0},     {"warrior", 1}, {"bandit", 2},  {"marksman", 3},
                            {"sage", 4}, {"cleric", 5},  {"monster", 6}, {"mixed", 7}};
const Numbering kAttributes = {{"", 0}, {"green", 1}, {"red", 2}, {"blue", 3}};

constexpr int kSkillsPerHero = 4;
constexpr int kFirstSkillId = 2000;          // a skill's id is also the text id of its description
constexpr int kSkillNameTextStep = 10000;    // times the skill's number, plus the hero's id
// The name text of a hero's first skill is also 10000 plus an id, so a hero and a magic card must
// not share an id.
constexpr int kMagicDescriptionText = 10000;  // plus the card's id
constexpr int kUnlockedByStageText = 95200;  // plus the stage
constexpr int kFoundInPackText = 95230;      // plus the pack
// The card screens take a value up to this for a die face or a count, and any other for one that grows by the level.
constexpr int kLargestFixedValue = 4;

int numberOf(const Numbering& numbering, const Json::Value& name) {
    const auto found = numbering.find(name.asString());
    if (found == numbering.end()) throw std::runtime_error("unknown word " + jsonText(name));
    return found->second;
}

// Asks isMember first because reading a missing member of a const value quietly gives null. The
// result refers into the table, which must outlive it.
const Json::Value& named(const Json::Value& table, const Json::Value& name) {
    if (!table.isMember(name.asString())) throw std::runtime_error("unknown name " + jsonText(name));
    return table[name.asString()];
}

Json::Value listOfOne(const Json::Value& element) {
    Json::Value list;
    list.append(element);
    return list;
}

Json::Value sound(const Json::Value& path, double delay = 0) {
    return object({{"path", path}, {"loop", false}, {"vol", 1.0}, {"delay", delay}});
}

// Follows "next" by recursion and nests every later block inside the one before. A chain of blocks
// must therefore come to an end and not lead back to itself.
Json::Value effectBlock(const Json::Value& effects, const Json::Value& name) {
    const Json::Value& block = named(effects["blocks"], name);
    const auto shown = [&](const char* kind) {
        return object(
            {{"path", block[kind]}, {"zOrder", block["behind"].asBool() ? -1 : 1}, {"loop", block["loop"].asBool()}});
    };
    Json::Value result(Json::objectValue);
    // append returns the element as stored in the list, so the animation is set on that element
    // and not on a copy.
    if (block.isMember("skeleton")) result["effects"].append(shown("skeleton"))["animation"] = "animation";
    if (block.isMember("particles")) result["particles"].append(shown("particles"));
    // A block without a delay reads as null, which converts to 0.
    if (block.isMember("sound")) result["soundEffects"].append(sound(block["sound"], block["delay"].asDouble()));
    if (block.isMember("next")) result["nextAction"] = effectBlock(effects, block["next"]);
    return result;
}

// The effect blocks of a move, by phase.
Json::Value phasesOf(const Json::Value& effects, const Json::Value& lookName) {
    Json::Value phases(Json::objectValue);
    // A move without a look gives an empty object, so it still takes its place in the list of
    // actions.
    if (lookName.isNull()) return phases;
    const Json::Value& look = named(effects["looks"], lookName);
    for (const std::string& phase : look.getMemberNames()) phases[phase] = effectBlock(effects, look[phase]);
    return phases;
}

// What skills and magic cards have in common.
Json::Value actionOf(const Json::Value& move, int id, int descriptionText) {
    // Numbers and flags that the move leaves out become 0 and false.
    return object({{"id", id},
                   {"detailsID", descriptionText},
                   {"actionType", numberOf(kActions, move["action"])},
                   {"targetType", numberOf(kTargets, move["target"])},
                   {"classType", numberOf(kClasses, move["class"])},
                   {"attributeType", numberOf(kAttributes, move["attribute"])},
                   {"targetsCount", move["count"].asInt()},
                   {"isRandom", move["random"].asBool()},
                   {"affectedValue", move["amount"].asInt()},
                   {"maxTurnsCount", move["turns"].asInt()}});
}

// Copies a text to a new id, which lets several skills share one wording though each needs a
// description under its own id. The comparison includes the JSON type: the number 5 does not find
// the string "5".
void repeatText(Json::Value& texts, const Json::Value& id, int newId) {
    const auto found =
        std::find_if(texts.begin(), texts.end(), [&](const Json::Value& entry) { return entry["textID"] == id; });
    if (found == texts.end()) throw std::runtime_error("there is no text " + jsonText(id));
    texts.append(object({{"textID", newId}, {"text", (*found)["text"]}}));
}

// Returns the skill as the hero's entry refers to it.
Json::Value addSkill(CardTables& tables, int heroId, int number, const Json::Value& move) {
    // Skill 3 of hero 12 gets the id 2123. The skill's number has to stay below 10, or ids would
    // run into those of the next hero.
    const int id = kFirstSkillId + 10 * heroId + number;
    const int amount = move["amount"].asInt();
    Json::Value& skill = tables.skills.append(actionOf(move, id, id));
    skill["skillID"] = id;
    skill["cost"] = number;
    // An amount of 4 is taken as fixed, and 5 as a value that grows.
    skill["isValue"] = amount > kLargestFixedValue;
    repeatText(tables.texts, move["text"], id);
    // For skill 3 of hero 12 the name's text id is 30012.
    return object({{"skillID", id}, {"nameID", kSkillNameTextStep * number + heroId}, {"value", amount}});
}

// A hero with id 7 and the name "Abc" gives "07-abc". The letters are read as unsigned because
// tolower is undefined for negative values.
std::string skinOf(const Hero& hero) {
    std::string skin = (hero.id < 10 ? "0" : "") + std::to_string(hero.id) + "-";
    for (const unsigned char letter : hero.name) skin += static_cast<char>(std::tolower(letter));
    return skin;
}

Json::Value heroFacts(const Hero& hero, const Json::Value& entry) {
    const int pack = cardPackOf(hero.stars);
    // Stage 12 gives text 95212, and a hero from pack 3 gives 95233. Stages have to stay below 30,
    // since stage 31 would land on the text of pack 1.
    const int unlockText = hero.unlockedByStage ? kUnlockedByStageText + hero.unlockedByStage : kFoundInPackText + pack;
    Json::Value facts = object({{"heroID", hero.id},
                                {"nameID", hero.id},
                                {"classType", numberOf(kClasses, entry["class"])},
                                {"attributeType", numberOf(kAttributes, entry["attribute"])},
                                {"star", hero.stars},
                                {"cardPack", pack},
                                {"unlockBy", unlockText}});
    for (int level = 1; level <= kMaxHeroLevel; ++level) facts["hp_" + std::to_string(level)] = hero.healthAt(level);
    return facts;
}

Json::Value heroAppearance(const Hero& hero, const Json::Value& entry, const Json::Value& effects) {
    const std::string skeleton = effects["body"]["skeleton"].asString();
    const Json::Value& voice = named(effects["voices"], entry["voice"]);
    return object({{"heroID", hero.id},
                   {"jsonPath", skeleton + ".json"},
                   {"atlasPath", skeleton + ".atlas"},
                   {"skinName", entry.get("skin", skinOf(hero))},
                   {"attackAnimationName", effects["body"]["attackAnimation"]},
                   {"attackSoundEffects", listOfOne(sound(named(effects["attackSounds"], entry["class"])))},
                   {"damageSoundEffects", listOfOne(sound(voice["hurt"]))},
                   {"dieSoundEffects", listOfOne(sound(voice["die"]))}});
}

// A blow without a look of its own looks like the hero's weapon.
Json::Value lookOf(const Json::Value& move, const Json::Value& weapon) {
    // Other moves without a look, such as a heal, get null here and end up with no effects.
    const bool isBlow = move["action"] == "damage" || move["action"] == "poison";
    return move.get("look", isBlow ? weapon : Json::Value());
}

}  // namespace

void addHero(CardTables& tables, const Json::Value& entry, const Json::Value& moves, const Json::Value& effects) {
    Hero hero;
    fromJson(entry, hero);
    // Both rows are references into the tables and are completed in the loop below. That works
    // because addSkill appends to the skills and texts, not to the heroes or their effects.
    Json::Value& facts = tables.heroes.append(heroFacts(hero, entry));
    Json::Value& appearance = tables.heroEffects.append(heroAppearance(hero, entry, effects));
    for (int number = 1; number <= kSkillsPerHero; ++number) {
        const Json::Value& skill = entry["skills"][number - 1];
        // A copy, so that a hero's own amount does not alter the move for other heroes. A skill is
        // a list of the move's name and, optionally, that amount.
        Json::Value move = named(moves, skill[0]);
        if (skill.size() > 1) move["amount"] = skill[1];
        facts["skill_" + std::to_string(number)] = addSkill(tables, hero.id, number, move);
        // Added for every skill, even when empty, so that places in the list match the skills'
        // numbers.
        appearance["actions"].append(phasesOf(effects, lookOf(move, entry["weapon"])));
    }
}

void addMagic(CardTables& tables, const Json::Value& entry, const Json::Value& effects) {
    const int id = entry["id"].asInt();
    Json::Value& facts = tables.magic.append(actionOf(entry, id, kMagicDescriptionText + id));
    facts["magicID"] = id;
    facts["nameID"] = id;
    facts["star"] = entry["stars"];
    facts["cardPack"] = cardPackOf(entry["stars"].asInt());

    const Json::Value& staging = effects["magic"];
    // The phases themselves form the row, and the members below are added beside them, so a phase
    // must not bear one of their names.
    Json::Value& appearance = tables.magicEffects.append(phasesOf(effects, entry["look"]));
    appearance["magicID"] = id;
    appearance["skinName"] = entry["skin"];
    appearance["effectAnimation"] = staging["animation"];
    appearance["effectAnimationForEnemy"] = staging["enemyAnimation"];
    // The skin's name is also the name of the sound file. The folder is joined to it as it stands
    // and so has to bring its own separator.
    appearance["effectSoundEffect"] = sound(staging["soundFolder"].asString() + entry["skin"].asString() + ".m4a");
}

}  // namespace server
