/*
 * Plays battles against the server and checks what it lets a player field, use up and win. A
 * battle is opened by startBattle and closed by finish_game, with fight doing both, and rerolls,
 * magic and instant prizes belong to the time between. Chests are opened after the end. Most
 * refusals are compared by their message through outcome, while must stands for calls that have to
 * succeed. Time is the fixture's now, which a test moves by hand.
 */
#include <gmock/gmock.h>

#include <set>

#include "server/ServerFixture.h"

namespace server {
namespace {

using Battles = ServerFixture;
using Numbers = std::vector<int>;
using testing::UnorderedElementsAre;

Json::Value index(int index) {
    return object({{"index", index}});
}

TEST_F(Battles, StartWithDiceAndBothDecks) {
    // Three copies of hero 8 are held, so the quantities in the answer can be told apart from the
    // default of 1.
    join("ANN", {.holdings = {{"8", 3}}});
    const Json::Value start = startBattle({8, 5, 1, 4, 26}, {503, 501, 502});
    EXPECT_EQ(start["player"]["lastTeam"], json("[8, 5, 1, 4, 26]"));
    EXPECT_EQ(start["player"]["heroQty"], json("[3, 1, 1, 1, 1]"));
    EXPECT_EQ(start["player"]["lastMagic"], json("[503, 501, 502]"));
    // The order of the cards is left open. Five heroes and three magic cards make the eight of the
    // opponent, numbered 0 to 7, while the player's own list runs to 8.
    EXPECT_THAT(as<Numbers>(start["cards"]), UnorderedElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_THAT(as<Numbers>(start["oppCards"]), UnorderedElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
    for (const Json::Value& answer : {start, must("more_dice")}) {
        const auto dice = as<Numbers>(answer["dice"]);
        // As a set, the dice must show each of 1 to 4 at least once and nothing else. How many
        // dice there are is not checked.
        EXPECT_EQ(std::set(dice.begin(), dice.end()), (std::set{1, 2, 3, 4}));
    }
}

TEST_F(Battles, OnlyOwnedCardsAreFielded) {
    join("ANN");
    // In order: four heroes, one hero twice, a hero not owned, no team at all, a magic card not
    // owned, and a hero's id among the magic.
    for (const char* request :
         {"{'team': [6, 5, 1, 4], 'magicList': []}", "{'team': [6, 5, 1, 4, 4], 'magicList': []}",
          "{'team': [6, 5, 1, 4, 31], 'magicList': []}", "{'team': null, 'magicList': []}",
          "{'team': [6, 5, 1, 4, 8], 'magicList': [512]}", "{'team': [6, 5, 1, 4, 8], 'magicList': [6]}"}) {
        EXPECT_NE(outcome("player_team", json(request)), "success") << request;
    }
    // None of the refused requests may leave a trace in the stored team.
    EXPECT_EQ(player()["lastTeam"], json("[6, 5, 1, 4, 26]"));
}

TEST_F(Battles, MagicAndRerollsAreUsedUp) {
    join("ANN", {.holdings = {{"512", 1}}});
    // A new player has one reroll, so this refusal is about the missing battle and not about the
    // count.
    EXPECT_EQ(outcome("use_reroll"), "no battle");
    startBattle({6, 5, 1, 4, 26}, {501, 512, 503});
    EXPECT_EQ(must("use_reroll")["player"]["reRoll"], 0);
    EXPECT_EQ(outcome("use_reroll"), "not enough reroll");
    must("use_magic", json("{'cardID': 501}"));
    must("use_magic", json("{'cardID': 512}"));
    EXPECT_EQ(outcome("use_magic", json("{'cardID': 512}")), "magic not in hand");
    // A count of -1 marks a card without limit, which use does not lower. The single 512 drops to
    // 0.
    EXPECT_EQ(held("501"), -1);
    EXPECT_EQ(held("512"), 0);
    // 512 is asked for again but none is left, so 502 takes its place.
    EXPECT_EQ(startBattle({6, 5, 1, 4, 26}, {501, 512, 503})["player"]["lastMagic"], json("[501, 502, 503]"));
}

TEST_F(Battles, AnInstantPrizeGivesWhatItShowed) {
    join("ANN");
    std::set<bool> kindsSeen;
    // Enough battles to meet both kinds of prize, which the last expectation makes sure of.
    for (int battle = 0; battle < 25; ++battle) {
        const Json::Value prizes = startBattle()["instantPrize"];
        const Json::Value shown = prizes[prizes.size() - 1];  // as after missing the others
        const std::string item = shown["item"].asString();
        // Ids from 1 to 500 are heroes. For a name such as gem, atoi gives 0, which falls outside
        // the range.
        const bool isHero = std::atoi(item.c_str()) >= 1 && std::atoi(item.c_str()) <= 500;
        const int before = held(item);
        // An index equal to the size lies past the end. Index 0 then pays the last prize of the
        // list, as the count below confirms.
        EXPECT_EQ(outcome("collect_instant_prize", index(prizes.size())), "prize not offered");
        must("collect_instant_prize", index(0));
        EXPECT_EQ(outcome("collect_instant_prize", index(0)), "prize not offered");
        // For a hero the shown quantity is the new total, for anything else it is added. With 2
        // held and 3 shown, a hero ends at 3 and another item at 5.
        EXPECT_EQ(held(item), (isHero ? 0 : before) + shown["qty"].asInt()) << item;
        kindsSeen.insert(isHero);
    }
    EXPECT_EQ(kindsSeen.size(), 2u);
}

TEST_F(Battles, AWinPaysOnceAndALevelBringsItsReward) {
    join("ANN");
    const Json::Value end = fight(true, 0, 2, 70, 5);
    const Json::Value reward = find(must("player_LvUp_Reward")["list"], "level", 2);
    // A new player starts with 6 experience, 36 coins and 75 gems. The reward for reaching level 2
    // comes on top of what the battle pays.
    EXPECT_EQ(end["player"]["exp"], 6 + end["gameReward"]["exp"].asInt());
    EXPECT_EQ(end["player"]["level"], 2);
    EXPECT_EQ(end["player"]["coin"], 36 + end["gameReward"]["coin"].asInt() + reward["coin"].asInt());
    EXPECT_EQ(end["player"]["gem"], 75 + reward["gem"].asInt());
    EXPECT_EQ(end["storyReward"], json("{}"));
    EXPECT_EQ(outcome("finish_game", result(true, 0)), "no battle");

    startBattle();
    // The negative damage is refused but leaves the battle open, so the next call can still finish
    // it.
    EXPECT_EQ(outcome("finish_game", result(true, 0, 0, -5)), "bad result");
    must("finish_game", result(false, 0, 1, 30));
    const Json::Value record = must("player_battle_record")["record"];
    EXPECT_EQ(record["wins"], 1);
    // 70 from the first battle and 30 from the second: damage from a lost battle counts too.
    EXPECT_EQ(record["damage"], 100);
}

TEST_F(Battles, LevelsFollowTheGamesExperienceBar) {
    // The pairs sit on both sides of a step: 11 is still level 1 and 12 is level 2, and likewise
    // at 44 and 828.
    for (const auto& [experience, level] : {std::pair{11, 1}, {12, 2}, {43, 2}, {44, 3}, {827, 9}, {828, 10}}) {
        join("P" + std::to_string(experience), {.experience = experience});
        EXPECT_EQ(player()["level"], level) << experience;
    }
}

TEST_F(Battles, ChestsTakeKeysAndThenGems) {
    join("ANN", {.holdings = {{"gem", 100}}, .experience = 1000});
    const Json::Value chests = fight(true)["treasure"];
    const Json::Value terms = must("treasure_value");
    ASSERT_EQ(chests.size(), 6u);
    for (int chest = 0; chest < 6; ++chest) {
        // The first picks cost a key each, as many as the server grants for a win, and the rest
        // cost gems.
        const bool withKey = chest < terms["winTreasureCount"].asInt();
        const std::string item = chests[chest]["item"].asString(), currency = withKey ? "key" : "gem";
        // A chest may hold the very currency that opens it. Both changes then fall on one entry of
        // the map, so the prize and the price are added up.
        std::map<std::string, int> expected{{item, held(item)}, {currency, held(currency)}};
        expected[item] += chests[chest]["qty"].asInt();
        expected[currency] -= withKey ? 1 : terms["needGem"].asInt();
        // There are six chests, so index 6 does not exist. The answer also tells which check comes
        // first: once the key picks are used up, that is the complaint, whatever the index.
        EXPECT_EQ(outcome("open_treasure_with_key", index(6)), withKey ? "no such chest" : "no key picks left");

        const Json::Value opened = must("open_treasure_with_" + currency, index(chest))["treasure"];
        EXPECT_EQ(opened["item"].asString(), item);
        // Prizes with a card pack carry their item as a number, others as text. That is why the
        // line above compares them as strings.
        EXPECT_EQ(opened["item"].isInt(), chests[chest]["cardPack"] != 0);
        for (const auto& [what, count] : expected) EXPECT_EQ(held(what), count) << what;
        EXPECT_EQ(outcome("open_treasure_with_gem", index(chest)), "chest already open");
    }

    join("BOB", {.holdings = {{"key", 0}, {"gem", 0}}});
    // A lost battle still allows a pick with a key, so what is refused here is the empty purse.
    fight(false);
    EXPECT_EQ(outcome("open_treasure_with_key", index(0)), "not enough key");
    EXPECT_EQ(outcome("open_treasure_with_gem", index(0)), "not enough gem");
}

TEST_F(Battles, AStageOpensTheNextAndRests) {
    join("ANN");
    const Json::Value first = json("{'storyID': 1}"), second = json("{'storyID': 2}");
    EXPECT_EQ(outcome("start_story", second), "stage not ready");
    // The stages end at 22.
    EXPECT_EQ(outcome("start_story", json("{'storyID': 23}")), "stage not ready");
    startBattle();
    EXPECT_EQ(outcome("finish_game", result(true, 2)), "stage not ready");
    // Entry 1 of the list is stage 2, whose condition is met by winning stage 1. Losing must leave
    // it false.
    EXPECT_EQ(fight(false, 1)["stories"][1]["questStats"], json("[false]"));

    const Json::Value end = fight(true, 1);
    EXPECT_EQ(end["storyID"], 1);
    EXPECT_EQ(end["storyReward"], json("{'coins': 150}"));
    EXPECT_EQ(end["stories"][1]["questStats"], json("[true]"));
    EXPECT_EQ(must("mail_list")["mails"][0]["gift"], "36");
    must("start_story", second);

    // A cleared stage rests for 28800 seconds, eight hours. One second before that it is still
    // closed, and at exactly that time it opens.
    now = end["remainder"][0].asInt64() + 28800 - 1;
    EXPECT_EQ(outcome("start_story", first), "stage not ready");
    ++now;
    EXPECT_EQ(fight(true, 1)["stories"][1]["questStats"], json("[true]"));
    // The mail every new player has and the hero for stage 1. Winning the stage again sends no
    // second gift.
    EXPECT_EQ(must("mail_count")["mailCount"], 2);
}

TEST_F(Battles, TheCreditsDragonRewardsOnceAfterTheLastStage) {
    join("ANN", {.stagesCleared = 21});
    EXPECT_EQ(outcome("credit_dragon"), "story not finished");
    fight(true, 22);
    must("credit_dragon");
    EXPECT_EQ(outcome("credit_dragon"), "dragon already slain");
}

TEST_F(Battles, OpponentsAreEvenMatchesAndHelpersAreAlwaysThree) {
    join("BOB");
    join("ANN");
    std::set<std::string> met;
    // Opponents vary, so many are drawn to be able to say that BOB turns up and that ANN never
    // meets herself.
    for (int duel = 0; duel < 30; ++duel) {
        const Json::Value opponent = must("get_opponent")["opponent"];
        EXPECT_EQ(opponent["lastTeam"].size(), 5u);
        EXPECT_EQ(opponent["lastMagic"].size(), 3u);
        EXPECT_THAT(as<Numbers>(opponent["heroQty"]), testing::Each(testing::AllOf(testing::Ge(1), testing::Le(3))));
        met.insert(opponent["name"].asString());
    }
    EXPECT_TRUE(met.contains("BOB"));
    EXPECT_FALSE(met.contains("ANN"));

    const Json::Value friends = must("friends_list")["friendList"];
    // The request removes the friends it names. One of the three is left, and she must lead the
    // helpers, with others filling the list up to three.
    must("edit_friends",
         object({{"friends", toJson(Numbers{friends[0]["friendID"].asInt(), friends[1]["friendID"].asInt()})}}));
    const Json::Value helpers = must("friends_help_list")["list"];
    EXPECT_EQ(helpers.size(), 3u);
    EXPECT_EQ(helpers[0]["name"], friends[2]["name"]);
}

// Fights no duel and buys nothing: only the chests that keys open, the mail, and packs when a stage wants more heroes.
TEST_F(Battles, TheStoryGetsHarderAndItsOwnRewardsKeepUp) {
    join("ANN");
    const Json::Value heroes = must("hero_data")["list"];
    int lastGuardHealth = 0;
    for (int stage = 1; stage <= 22; ++stage) {
        const Json::Value entry = must("story_list")["stories"][stage - 1];
        int guardHealth = 0;
        for (int i = 0; i < 5; ++i) {
            // The guard's level picks the health field, so level 3 reads hp_3.
            guardHealth += find(heroes, "heroID", entry["guard"][i])["hp_" + entry["guardLv"][i].asString()].asInt();
        }
        // The exchange hands back the previous stage's health and stores this one's for the next
        // round.
        EXPECT_GT(guardHealth, std::exchange(lastGuardHealth, guardHealth)) << stage;

        // Packs are bought until the server accepts the stage, and must fails the test if the
        // rewards so far cannot pay for them.
        while (outcome("start_story", object({{"storyID", stage}})) != "success") {
            must("buy_card_pack", json("{'poolID': 1}"));
        }
        const Json::Value own = must("own_hero");
        // Sorted from the highest health down. A multimap keeps heroes of equal health, which a
        // map would drop.
        std::multimap<int, int, std::greater<>> byHealth;
        for (Json::ArrayIndex i = 0; i < own["hp"].size(); ++i) {
            byHealth.emplace(own["hp"][i].asInt(), own["charList"][i]["heroID"].asInt());
        }
        Numbers team;
        int health = 0;
        for (auto best = byHealth.begin(); team.size() < 5; ++best) {
            health += best->first;
            team.push_back(best->second);
        }
        // Integer arithmetic rounds down: for a guard of 55 the team needs 49.
        EXPECT_GE(health, guardHealth * 9 / 10) << stage;

        startBattle(team);
        must("finish_game", result(true, stage));
        // Every stage costs three keys and the clock stands still, so these calls also show that
        // the rewards bring enough keys.
        for (int chest = 0; chest < 3; ++chest) must("open_treasure_with_key", index(chest));
        must("collect_all_mail");
    }
}

}  // namespace
}  // namespace server
