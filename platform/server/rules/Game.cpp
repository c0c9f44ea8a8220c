/*
 * Finds the function for a request in one of three maps and turns its result into an answer with a
 * "state". Account endpoints are chosen by name; commands by type, after their token has been
 * looked up. Tables that need no player are answered straight away, while the rest go through
 * answerPlayer, which repeats an earlier answer or else runs the command in a transaction and
 * remembers the result. In both request paths a Refusal becomes a "fail" answer; other exceptions
 * go on to the caller.
 */
#include "server/rules/Game.h"

#include <ctime>

#include "server/rules/Commands.h"

namespace server {
namespace {

// The token of a device that has no account yet.
constexpr char kPlaceholderToken[] = "Quillmarsh";

const std::map<std::string, Json::Value (*)(AccountCall&)> kAccountEndpoints = {
    {"userlogin", registerAccount},   {"userExistinglogin", logIn},     {"fblogin", logInSocially},
    {"userToFB", linkSocialIdentity}, {"playerName", choosePlayerName}, {"appVersion", checkAppVersion},
};

// The table is a template argument, so each instance is a plain function whose address fits the
// map below.
template <Json::Value CardTables::*table>
Json::Value listOf(const World& world) {
    Json::Value answer;
    answer["list"] = world.catalogue.tables.*table;
    return answer;
}

// The same for everyone, and open to the placeholder token.
const std::map<std::string, Json::Value (*)(const World&)> kTables = {
    {"hero_data", listOf<&CardTables::heroes>},
    {"hero_effect_data", listOf<&CardTables::heroEffects>},
    {"magic_data", listOf<&CardTables::magic>},
    {"magic_effect_data", listOf<&CardTables::magicEffects>},
    {"skill_data", listOf<&CardTables::skills>},
    {"text_data", listOf<&CardTables::texts>},
    {"shop_content", shopContent},
    {"get_card_pack_cost", packPrices},
    {"daily_quest", dailyQuests},
    {"card_maxLv_reward", maxLevelRewards},
    {"player_LvUp_Reward", levelUpRewards},
    {"weekly_reward", rankingRewards},
    {"is_weekly_ranking", currentEvents},
    {"treasure_value", treasureValue},
};

using Command = Json::Value (*)(Call&);

// Binds the purchase function and the item at compile time, giving a plain Command:
// "ANDROID_IAB_add_coin" ends up calling creditAndroidPurchase(call, kCoin).
template <auto credit, const char* item>
Json::Value purchaseOf(Call& call) {
    return credit(call, item);
}

// These run once for a request id; when it comes again, so does the first answer.
const std::map<std::string, Command> kCommands = {
    {"player_data", playerData},
    {"player_hero", playerHeroes},
    {"player_magic", playerMagic},
    {"own_hero", ownHeroes},
    {"own_player_hero", ownHeroLevels},
    {"player_battle_record", battleRecord},
    {"npc_prize", visitorPrizes},
    {"story_list", storyList},
    {"start_story", startStory},
    {"swipe_shop_list", redeemList},
    {"friends_list", friendList},
    {"mail_list", mailList},
    {"mail_count", mailCount},
    {"weekly_ranking", weeklyRanking},
    {"gen_key", refillKeys},
    {"collect_npc_prize", collectVisitorPrize},
    {"collect_daily_quest", collectQuest},
    {"credit_dragon", slayCreditsDragon},
    {"friends_help_list", helperList},
    {"get_opponent", findOpponent},
    {"player_team", chooseTeam},
    {"start_game", startGame},
    {"more_dice", moreDice},
    {"use_reroll", useReroll},
    {"use_magic", useMagic},
    {"collect_instant_prize", collectInstantPrize},
    {"finish_game", finishGame},
    {"open_treasure_with_key", openChestWithKey},
    {"open_treasure_with_gem", openChestWithGems},
    {"buy_card_pack", buyPack},
    {"redeem_hero", redeemHero},
    {"ANDROID_IAB_add_money", purchaseOf<creditAndroidPurchase, kGem>},
    {"ANDROID_IAB_add_coin", purchaseOf<creditAndroidPurchase, kCoin>},
    {"ANDROID_IAB_add_key", purchaseOf<creditAndroidPurchase, kKey>},
    {"ANDROID_IAB_add_reroll", purchaseOf<creditAndroidPurchase, kReroll>},
    {"IOS_IAP_add_money", purchaseOf<creditIosPurchase, kGem>},
    {"IOS_IAP_add_coin", purchaseOf<creditIosPurchase, kCoin>},
    {"IOS_IAP_add_key", purchaseOf<creditIosPurchase, kKey>},
    {"IOS_IAP_add_reroll", purchaseOf<creditIosPurchase, kReroll>},
    {"edit_friends", removeFriends},
    {"send_key", sendKey},
    {"send_key_all", sendKeyToAll},
    {"search_friends", enterCode},
    {"collect_mail", collectMail},
    {"collect_all_mail", collectAllMail},
};

// A command that sets its own "state" keeps it. An empty answer is a null value, which becomes an
// object on the first assignment, so commands may return {}.
Json::Value succeeded(Json::Value answer) {
    if (!answer.isMember("state")) answer["state"] = "success";
    return answer;
}

Json::Value failed(const char* message) {
    return object({{"state", "fail"}, {"message", message}});
}

// What time has done since the player's last request.
void catchUp(const World& world, Player& player) {
    // A new day replaces the whole record, and with it the counters, collected quests and sent
    // keys. With day 100 stored, a request on day 101 resets it; one on day 100, or with a clock
    // set back, does not.
    if (player.today.day < dayOf(world.now)) player.today = {.day = dayOf(world.now)};
    std::erase_if(player.mails, [&](const Mail& mail) { return mail.expires <= world.now; });
    mailRankingRewards(world, player);
}

// The game stores many answers whole as its player data, so all of them carry it.
Json::Value run(Command command, Call call) {
    // Runs first, so that the command sees today's counters and no expired mail.
    catchUp(call, call.player);
    Json::Value answer = succeeded(command(call));
    // Built after the command, so that it shows the balances the command left behind. A command
    // that throws reaches neither this nor the save.
    if (!answer.isMember("player")) answer["player"] = playerDocument(call, call.player);
    call.store.save(call.player);
    return answer;
}

std::uint64_t anySeed() {
    return std::stoull(randomHex(sizeof(std::uint64_t)), nullptr, 16);
}

}  // namespace

// Options and key are kept as references and must outlive the Game. The catalogue is loaded before
// the store is opened, so a faulty catalogue file stops the start before the database is involved.
// A seed in the options makes the random draws repeatable.
Game::Game(const Options& options, const PayloadKey& key)
    : options(options),
      key(key),
      catalogue(options.catalogueFolder),
      store(options.databaseFile),
      random(options.seed ? *options.seed : anySeed()) {}

// Reads the clock once for each World, so everything done with that World agrees on the time.
World Game::world() {
    return {catalogue, catalogue.economy, store, random, key, options.clock ? options.clock() : std::time(nullptr)};
}

bool Game::isAccountEndpoint(const std::string& name) {
    return kAccountEndpoints.contains(name);
}

// The endpoint must be one that isAccountEndpoint accepts, because at() throws on an unknown name
// and that is not a Refusal. When a rule refuses, the commit is not reached.
Json::Value Game::answerAccountRequest(const std::string& endpoint, const Json::Value& request) {
    try {
        Database::Transaction transaction = store.transaction();
        AccountCall call{world(), options, Request(request)};
        Json::Value answer = succeeded(kAccountEndpoints.at(endpoint)(call));
        transaction.commit();
        return answer;
    } catch (const Refusal& refusal) {
        return failed(refusal.what());
    }
}

Json::Value Game::answerCommand(const Json::Value& json) {
    try {
        const Request request(json);
        const std::string type = request.text("type");
        const std::string token = request.text("token");
        std::optional<Player> player = store.withToken(token);
        // Only the placeholder token may go on without a player; any other unknown token is told
        // to log in.
        if (!player && token != kPlaceholderToken) {
            return object({{"state", "fail"}, {"message", "unknown token"}, {"cmd", "DO_LOGIN"}});
        }
        // Has to come before the lookup in kTables, which holds "treasure_value" too and would
        // give the ordinary table.
        if (!player && type == "treasure_value") return succeeded(tutorialTreasureValue(world()));
        if (const auto table = kTables.find(type); table != kTables.end()) return succeeded(table->second(world()));
        require(player.has_value(), "no account");
        return answerPlayer(*player, type, request);
    } catch (const Refusal& refusal) {
        return failed(refusal.what());
    }
}

Json::Value Game::answerPlayer(Player& player, const std::string& type, const Request& request) {
    // Checked before anything is remembered, so an unknown type leaves no stored answer.
    require(kCommands.contains(type), "unknown type");
    // Type and id together name the request: "buy_card_pack" with id 7 becomes "buy_card_pack 7".
    // The same id under another type, or from another player, is a different request.
    const std::string name = type + " " + request.text("id");
    if (std::optional<Json::Value> earlier = store.earlierAnswer(player.id, name)) return *earlier;

    const World now = world();
    const auto remembered = [&](Json::Value answer) {
        store.rememberAnswer(player.id, name, answer, now.now);
        return answer;
    };
    try {
        Database::Transaction transaction = store.transaction();
        // The answer is stored in the same transaction as the command's effects. Either both are
        // kept or neither is, so a repeated request cannot take effect twice.
        Json::Value answer = remembered(run(kCommands.at(type), {now, player, request}));
        transaction.commit();
        return answer;
    } catch (const Refusal& refusal) {
        // The transaction has ended by the time this handler runs, so the refusal is stored
        // outside it. The same id gets this refusal again even if the command would succeed by
        // then; a new attempt needs a new id.
        return remembered(failed(refusal.what()));
    }
}

// Unlike the two answer methods it catches nothing, so a Refusal from setUpAccount reaches the
// caller.
std::string Game::createAccount(const AccountSetup& setup) {
    Database::Transaction transaction = store.transaction();
    std::string token = setUpAccount(world(), setup, options.passwordRounds);
    transaction.commit();
    return token;
}

}  // namespace server
