// The hub, friends, mail and the ranking: what changes with time and between players.
#include "server/ServerFixture.h"

namespace server {
namespace {

using Hub = ServerFixture;
using Friends = ServerFixture;
using Inbox = ServerFixture;
using Ranking = ServerFixture;

Json::Value code(const Json::Value& code) {
    return object({{"friendCode", code}});
}

// A mail is addressed by its own id together with its sender's.
Json::Value idsOf(const Json::Value& mail) {
    return object({{"mailID", mail["mailID"]}, {"senderID", mail["senderID"]}});
}

TEST_F(Hub, KeysComeFiveAHalfHourUpToTheLimit) {
    join("ANN", {.holdings = {{"key", 2}}});
    // The waits add up. 1799 seconds give nothing and one more gives five keys. 3700 holds two
    // half hours and leaves 100 seconds, which with the next 1700 make another 1800: 17 would
    // become 22, but stops at 20.
    for (const auto& [wait, keys] : {std::pair{1799, 2}, {1, 7}, {0, 7}, {3700, 17}, {1700, 20}}) {
        now += wait;
        EXPECT_EQ(must("gen_key")["player"]["key"], keys) << wait;
    }
    EXPECT_EQ(player()["lastKeyTime"].asInt64(), now);

    // Days spent at the limit must not be saved up. Once a key is spent, the half hour starts from
    // now and not from five days ago.
    now += 5 * kDay + 100;
    fight(false);
    EXPECT_EQ(must("open_treasure_with_key", json("{'index': 0}"))["player"]["lastKeyTime"].asInt64(), now);
    join("BOB", {.holdings = {{"key", 35}}});
    now += kDay;
    // Keys above the limit are neither cut down to it nor added to.
    EXPECT_EQ(must("gen_key")["player"]["key"], 35);
}

TEST_F(Hub, AQuestPaysOnceADayWhenItIsDone) {
    join("ANN");
    for (int day = 0; day < 2; ++day, now += kDay) {
        const Json::Value list = must("daily_quest");
        // The clock stands at midday, so the reminder is the start of the current day.
        EXPECT_EQ(list["reminder"].asInt64(), now - kDay / 2);
        ASSERT_EQ(list["quests"].size(), 3u);
        // Found by what it asks for, because its id is not known in advance.
        const Json::Value quest = find(list["quests"], "quest", json("{'sendkeyToFriend': 1}"));
        const Json::Value request = object({{"questID", quest["questID"]}});
        EXPECT_EQ(outcome("collect_daily_quest", request), "quest not done");
        // The coins are read after the keys are sent, so that the comparison below covers the
        // quest's reward alone.
        const int coins = must("send_key_all")["player"]["coin"].asInt();
        EXPECT_EQ(must("collect_daily_quest", request)["player"]["coin"], coins + quest["reward"]["coin"].asInt());
        EXPECT_EQ(outcome("collect_daily_quest", request), "quest already collected");
    }
}

TEST_F(Hub, PlayingCountsTowardsEveryQuest) {
    join("ANN", {.holdings = {{"coin", 5000}, {"reroll", 20}, {"gem", 500}}, .stagesCleared = 3});
    for (int day = 0; day < 5; ++day, now += kDay) {
        // Three battles without a stage and two stages. The stages can be won again each day,
        // since their rest of eight hours is over by then.
        for (const int stage : {0, 0, 0, 1, 2}) fight(true, stage);
        // These chests come from the last of the battles above and have to be opened before the
        // next one starts.
        for (int chest = 0; chest < 5; ++chest) must("open_treasure_with_gem", object({{"index", chest}}));
        for (int pack = 0; pack < 2; ++pack) must("buy_card_pack", json("{'poolID': 1}"));
        // A reroll needs a running battle.
        startBattle();
        must("use_reroll");
        must("send_key_all");
        for (const Json::Value& quest : must("daily_quest").get("quests", {})) {
            EXPECT_EQ(outcome("collect_daily_quest", object({{"questID", quest["questID"]}})), "success") << quest;
        }
    }
}

TEST_F(Hub, AVisitorGivesOnlyWhatWasOffered) {
    join("ANN");
    const Json::Value offers = must("npc_prize")["npcPrize"];
    ASSERT_EQ(offers.size(), 2u);
    // The request carries the item and quantity itself, so the server has to compare them with its
    // own offers.
    EXPECT_EQ(outcome("collect_npc_prize", json("{'item': 'gem', 'qty': 9999}")), "prize not offered");
    const int before = held(offers[0]["item"].asString());
    EXPECT_EQ(must("collect_npc_prize", offers[0])["npcPrize"].size(), 1u);
    EXPECT_EQ(held(offers[0]["item"].asString()), before + offers[0]["qty"].asInt());
    // Asking again on the same day does not refill the place.
    EXPECT_EQ(must("npc_prize")["npcPrize"].size(), 1u);
    now += kDay;
    const Json::Value later = must("npc_prize")["npcPrize"];
    EXPECT_EQ(later.size(), 2u);
    // The offer that was not taken stays, and moves to the front as the new one joins behind it.
    EXPECT_EQ(later[0], offers[1]);
}

TEST_F(Friends, AKeyTravelsBetweenTwoAccounts) {
    const std::string bob = join("BOB");
    // Read while the token is still BOB's, since the next join switches to ANN.
    const Json::Value bobsCode = code(player()["code"]);
    const std::string ann = join("ANN");
    const Json::Value added = must("search_friends", bobsCode);
    EXPECT_EQ(added["message"], "friend added");
    EXPECT_EQ(added["list"], must("player_hero")["list"]);
    EXPECT_EQ(find(added["friendList"], "friendID", added["friend"]["friendID"])["name"], "BOB");
    EXPECT_EQ(outcome("search_friends", bobsCode), "already is friend");

    const Json::Value sent = must("send_key", added["friend"]);
    // Sending a key also gives the sender one: 16 becomes 17.
    EXPECT_EQ(sent["player"]["key"], 17);
    EXPECT_EQ(find(sent["friendList"], "name", "BOB")["canSendKey"], false);
    EXPECT_EQ(outcome("send_key", added["friend"]), "cannot send a key");
    // BOB has had his key today, so it goes to the three friends every player starts with, and 17
    // becomes 20.
    EXPECT_EQ(must("send_key_all")["player"]["key"], 20);

    token = bob;
    const Json::Value mail = must("mail_list")["mails"][0];
    EXPECT_EQ(mail["fdName"], "ANN");
    EXPECT_EQ(must("collect_mail", idsOf(mail))["player"]["key"], 17);
    Json::Value removal;
    removal["friends"].append(mail["senderID"]);
    // BOB removes ANN and keeps his first three friends.
    EXPECT_EQ(must("edit_friends", removal)["friendList"].size(), 3u);

    token = ann;
    // A day later the daily limit no longer stands in the way, so the refusal shows that BOB's
    // removal ended the friendship on ANN's side too.
    now += kDay;
    EXPECT_EQ(outcome("send_key", added["friend"]), "cannot send a key");
}

TEST_F(Friends, CodesAreRefusedWithTheReasonsThatTheScreenKnows) {
    join("ANN");
    EXPECT_EQ(outcome("search_friends", code("")), "no such code");
    // A player's own code is answered like an unknown one.
    EXPECT_EQ(outcome("search_friends", code(player()["code"])), "no such code");
    EXPECT_EQ(outcome("search_friends", code("QM000001")), "success");
    EXPECT_EQ(outcome("search_friends", code("OLDTIMES")), "code is out day");
    // Some codes stand for a gift instead of a player. The gift comes by mail, and the code works
    // once.
    EXPECT_NE(must("search_friends", code("GOODLUCK"))["message"], "friend added");
    EXPECT_EQ(outcome("search_friends", code("GOODLUCK")), "code already claim");
    EXPECT_EQ(must("mail_list")["mails"][0]["gift"], "reroll");

    // A full list blocks both directions: adding someone, and being added by someone else's use of
    // the code.
    join("POPULAR", {.extraFriends = 100});
    EXPECT_EQ(outcome("search_friends", code("QM000001")), "fd list is full");
    const Json::Value fullListsCode = code(player()["code"]);
    join("BOB");
    EXPECT_EQ(outcome("search_friends", fullListsCode), "fd list is full");
}

TEST_F(Inbox, GiftsAreCollectedOneByOneOrAllAtOnce) {
    join("ANN", {.mails = {{"gem", 5}, {"512", 2}, {"24"}}});
    // The newest mail comes first, so the last one given to join is at the top.
    const Json::Value hero = must("mail_list")["mails"][0];
    EXPECT_EQ(hero["senderID"], -1);
    const Json::Value answer = must("collect_mail", idsOf(hero));
    EXPECT_EQ(answer["content"]["gift"], "24");
    // Three are left of four, counting the mail that every new player has.
    EXPECT_EQ(answer["mails"].size(), 3u);
    EXPECT_EQ(find(answer["hero"]["list"], "cardID", 24)["qty"], 1);
    EXPECT_EQ(find(answer["ownPlayerHero"]["list"], "cardID", 24)["qty"], 1);
    // The six heroes of a new player and the one just collected.
    EXPECT_EQ(answer["ownHero"]["charList"].size(), 7u);
    EXPECT_EQ(outcome("collect_mail", idsOf(hero)), "no such mail");

    EXPECT_EQ(must("collect_all_mail")["mails"], json("[]"));
    // The 75 gems of a new player and the 5 from the mail.
    EXPECT_EQ(held("gem"), 80);
    EXPECT_EQ(held("512"), 2);
}

TEST_F(Inbox, AMailWaitsThirtyDays) {
    join("ANN");
    EXPECT_EQ(must("mail_list")["mails"][0]["remainder"], 30);
    now += 30 * kDay - 1;
    // The days left are rounded up, so the last second still shows 1. At exactly thirty days the
    // mail is gone.
    EXPECT_EQ(must("mail_list")["mails"][0]["remainder"], 1);
    ++now;
    EXPECT_EQ(must("mail_count")["mailCount"], 0);
}

TEST_F(Ranking, EveryWeeksKindIsSortedAndMovedByABattle) {
    join("ANN");
    // The measure changes from week to week, so the member to compare is built from the answer's
    // sortBy.
    for (int week = 0; week < 5; ++week, now += kWeek) {
        const Json::Value before = must("weekly_ranking");
        EXPECT_EQ(before["sortBy"], must("is_weekly_ranking")["sortBy"]);
        const std::string measure = "weekly" + before["sortBy"].asString();
        // Every week starts from 0, including those after a week with battles.
        EXPECT_EQ(before["player"][measure], 0);
        for (int battle = 0; battle < 3; ++battle) fight(true, 0, 2, 150, 40);

        const Json::Value after = must("weekly_ranking");
        const Json::Value list = after["rankingList"];
        const int rank = after["player"]["rank"].asInt();
        // Stops the test on a shorter list, because the entries are indexed below.
        ASSERT_EQ(list.size(), 100u);
        EXPECT_LT(rank, before["player"]["rank"].asInt());
        // Ranks count from 1, so rank 1 is entry 0.
        EXPECT_EQ(list[rank - 1], after["player"]);
        for (int i = 1; i < 100; ++i) EXPECT_GE(list[i - 1][measure], list[i][measure]);
    }
}

TEST_F(Ranking, TheWeeksRewardsArriveOnceOnMonday) {
    join("ANN");
    // Empties the inbox, so that every mail counted later is a reward.
    must("collect_all_mail");
    EXPECT_EQ(must("is_weekly_ranking")["endDate"], "2027-01-24");
    const Json::Value prizes = must("weekly_reward")["list"][0]["prizes"];
    // Far more than the others reach, to come first and earn the prizes of entry 0.
    for (int battle = 0; battle < 50; ++battle) fight(true, 0, 10, 5000, 5000);

    // The clock starts at midday on a Wednesday, and four and a half days later the Monday begins.
    // One second earlier nothing may have arrived.
    now += 4 * kDay + kDay / 2 - 1;
    EXPECT_EQ(must("mail_count")["mailCount"], 0);
    ++now;
    const Json::Value mails = must("mail_list")["mails"];
    // Each prize comes as a mail of its own.
    EXPECT_EQ(mails.size(), prizes.size());
    EXPECT_EQ(find(mails, "gift", "gem")["giftQty"], prizes["gem"]);
    EXPECT_EQ(find(mails, "gift", prizes["hero"].asString())["rank"], 1);
    EXPECT_EQ(mails[0]["contentID"], 91006);
    now += kWeek;
    // A week without battles adds no mail, and the first rewards are not sent again.
    EXPECT_EQ(must("mail_list")["mails"].size(), mails.size());
}

}  // namespace
}  // namespace server
