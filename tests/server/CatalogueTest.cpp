/*
 * Checks the catalogue as the server hands it out: that the scripted tutorial battles add up, that
 * ids point to existing rows and texts, and that a changed or broken catalogue is handled as
 * expected. The constructor joins a player and keeps the lists of heroes, skills and magic, from
 * which the helpers look up damage and health. Tests that need other content copy the catalogue,
 * replace or add a file and restart the server, since it is the restart that reads the new folder.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "server/ServerFixture.h"

namespace server {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

class Content : public ServerFixture {
protected:
    Content() {
        join("ANN");
        heroes = must("hero_data")["list"];
        skills = must("skill_data")["list"];
        magic = must("magic_data")["list"];
    }

    // Two lookups: the hero's entry for a die number gives a skill id, and that id finds the row
    // with the effect.
    Json::Value skill(int hero, int number) {
        return find(skills, "skillID", find(heroes, "heroID", hero)["skill_" + std::to_string(number)]["skillID"]);
    }

    // Of a plain blow that lands at once.
    static int damage(const Json::Value& move, int targetType = 2) {
        EXPECT_EQ(move["actionType"], 1);
        EXPECT_EQ(move["targetType"], targetType);
        // The expectations keep the sums below honest: a move that works differently or lasts
        // several turns would make its value meaningless as immediate damage.
        EXPECT_EQ(move["maxTurnsCount"], 0);
        return move["affectedValue"].asInt();
    }

    int health(const std::vector<int>& team) {
        int total = 0;
        for (const int hero : team) total += find(heroes, "heroID", hero)["hp_1"].asInt();
        return total;
    }

    // Works on a fresh copy under a random name, so the real catalogue stays as it is and one case
    // cannot spoil the next. The new file takes effect with the next restart.
    void useOwnCatalogueWith(const std::string& file, const std::string& content) {
        options.catalogueFolder = folder + "/" + randomHex(4);
        std::filesystem::copy(CATALOGUE_FOLDER, options.catalogueFolder, std::filesystem::copy_options::recursive);
        std::ofstream(options.catalogueFolder + "/" + file) << content;
    }

    Json::Value heroes, skills, magic;
};

// Dice 4, 2, 1, 2, 1: the fireball that the last 1 draws has to end it.
TEST_F(Content, TheFirstTutorialBattleEndsWithItsLastDie) {
    // Both sides field this team, so one number serves for both.
    const int bothSides = health({6, 5, 1, 4, 26});
    // The throws alternate, so the player has the 4, the 1 and the last 1, and the opponent has
    // both 2s. The sum must fall short without the fireball, reach the total with it, and the
    // opponent's two blows must not end the battle first.
    const int beforeFireball = damage(skill(6, 4)) + damage(skill(6, 1)) + damage(skill(5, 1));
    EXPECT_LT(beforeFireball, bothSides);
    EXPECT_GE(beforeFireball + damage(find(magic, "magicID", 502)), bothSides);
    EXPECT_LT(2 * damage(skill(26, 2)), bothSides);
}

// Dice 1, 4, 4, 4, 1, 2, 2: the rival hits his own team, loses a hero, fails to kill, and falls to the lucky 2.
TEST_F(Content, TheSecondTutorialBattleEndsWithItsLastDie) {
    constexpr int kEitherTeam = 12;
    for (const int killer : {1, 21}) {
        EXPECT_EQ(skill(killer, 4)["actionType"], 3);
        EXPECT_EQ(skill(killer, 4)["targetType"], 2);
    }
    const int rival = health({21, 2, 1, 4, 5});
    // What the rival has lost before the last throw, his own blow against his side included. It
    // has to leave him standing, and hero 1's skill for a 2 must then finish him.
    const int beforeLastDie =
        damage(skill(21, 1), kEitherTeam) + damage(skill(1, 1), kEitherTeam) + damage(find(magic, "magicID", 502));
    EXPECT_LT(beforeLastDie, rival);
    EXPECT_GE(beforeLastDie + damage(skill(1, 2)), rival);
    EXPECT_LT(1 + damage(skill(21, 2)), health({1, 4, 5, 6, 26}));
}

TEST_F(Content, EveryKindAndTargetTypeIsUsed) {
    EXPECT_EQ(heroes.size(), 44u);
    EXPECT_EQ(magic.size(), 18u);
    std::set<int> kinds, targets;
    for (const Json::Value& move : skills) {
        kinds.insert(move["actionType"].asInt());
        targets.insert(move["targetType"].asInt());
    }
    EXPECT_EQ(kinds.size(), 12u);
    EXPECT_EQ(targets.size(), 12u);
    std::set<int> magicKinds;
    for (const Json::Value& card : magic) magicKinds.insert(card["actionType"].asInt());
    // Every kind that skills use must also exist as a magic card, and the other way round.
    EXPECT_EQ(magicKinds, kinds);
    int unlimited = 0;
    // Here get is used instead of [] because it returns a copy, which lives as long as the loop. A
    // reference into the answer would dangle, as the answer itself is gone once the loop begins.
    for (const Json::Value& card : must("player_magic").get("list", {})) unlimited += card["qty"] == -1;
    EXPECT_EQ(unlimited, 3);
}

TEST_F(Content, EveryTextThatTheDataNamesExistsAndHasRoomForItsAmount) {
    std::map<int, std::vector<std::string>> texts;
    for (const Json::Value& row : must("text_data").get("list", {})) {
        // A second row with the same id makes emplace return false, so duplicates fail.
        EXPECT_TRUE(texts.emplace(row["textID"].asInt(), as<std::vector<std::string>>(row["text"])).second);
    }
    const auto expectText = [&](const Json::Value& id, bool hasAmount = false) {
        // Leaves just the lambda, so the remaining ids are still checked. It also keeps the lookup
        // below from adding an empty entry for an unknown id.
        ASSERT_TRUE(texts.contains(id.asInt())) << id;
        for (const std::string& text : texts[id.asInt()]) {
            EXPECT_FALSE(text.empty()) << id;
            // Works both ways: a text with an amount needs the placeholder, and one without must
            // not show it, in every language.
            EXPECT_EQ(text.find("%d") != text.npos, hasAmount) << text;
        }
    };
    for (const Json::Value& move : skills) expectText(move["detailsID"], move["isValue"].asBool());
    for (const Json::Value& card : magic) {
        expectText(card["nameID"]);
        // A magic card's text shows the amount from 5 upwards. With 4 or less the placeholder must
        // be absent.
        expectText(card["detailsID"], card["affectedValue"].asInt() > 4);
    }
    for (const Json::Value& hero : heroes) {
        expectText(hero["unlockBy"]);
        for (const char* skill : {"skill_1", "skill_2", "skill_3", "skill_4"}) expectText(hero[skill]["nameID"]);
    }
    for (const Json::Value& stage : must("story_list").get("stories", {})) {
        expectText(stage["infoID"]);
        for (const Json::Value& condition : stage["detailID"]) expectText(condition);
    }
    // The quests change with the day, so several days are looked at.
    for (int day = 0; day < 5; ++day, now += kDay) {
        for (const Json::Value& quest : must("daily_quest").get("quests", {})) expectText(quest["detailID"]);
    }
}

// The screens make a hero's picture path from its English name.
TEST_F(Content, SkinsAreNamedAsTheScreensExpect) {
    const Json::Value texts = must("text_data")["list"];
    for (const Json::Value& hero : must("hero_effect_data").get("list", {})) {
        const int id = hero["heroID"].asInt();
        std::string skin = (id < 10 ? "0" : "") + std::to_string(id) + "-";
        // A hero's id is also the id of the text with its name, and entry 0 is the English one.
        for (const char letter : find(texts, "textID", id)["text"][0].asString()) skin += std::tolower(letter);
        // Hero 41 is the one exception, with a capital inside its skin name.
        EXPECT_EQ(hero["skinName"].asString(), id == 41 ? "41-timeMage" : skin);
    }
}

TEST_F(Content, EffectBlocksAreExpandedWithTheirChains) {
    const Json::Value bomb = find(must("hero_effect_data")["list"], "heroID", 21)["actions"][1]["effectGo"];
    EXPECT_EQ(bomb["effects"],
              json("[{'path': 'effect_skill/bomb', 'animation': 'animation', 'zOrder': 1, 'loop': false}]"));
    EXPECT_EQ(bomb["nextAction"]["particles"][0]["path"], "particles/skill-smoke.plist");
}

TEST_F(Content, TextsKeepTheirOrder) {
    // The higher id stands first on purpose: sorting by id would swap the two rows. The file name
    // sorts early, in keeping with the rows being expected at the very front.
    useOwnCatalogueWith("texts/aaa.json", R"([[999003, "c", "丙"], [999001, "a", "甲"]])");
    restart();
    const Json::Value texts = must("text_data")["list"];
    EXPECT_EQ(texts[0], json("{'textID': 999003, 'text': ['c', '丙']}"));
    EXPECT_EQ(texts[1]["textID"], 999001);
}

TEST_F(Content, ABadCatalogueIsReportedByFile) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"texts/zzz.json", R"([[1, "Again", "再"]])", "heroes.json"},
        {"texts/zzz.json", R"([[999001, "English only"]])", "999001"},
        {"stages.json", "[{", "not valid JSON"},
        {"magic.json", R"([{"id": 501, "action": "dance"}])", "dance"},
    };
    for (const auto& [file, content, hint] : cases) {
        // A new copy for each case, or the broken file of the case before would still be there and
        // be reported instead.
        useOwnCatalogueWith(file, content);
        EXPECT_THAT([&] { restart(); }, ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(file), HasSubstr(hint))));
    }
}

}  // namespace
}  // namespace server
