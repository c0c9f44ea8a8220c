// The batched commands: what each request carries besides its id, type and token.
#include "net/PelkoComm.h"

namespace qm {
namespace {

// A name given twice keeps its last value, and an empty list gives null rather than an empty
// object. The names "id", "type" and "token" are not free for use here, since queueCommand
// overwrites them.
Json::Value object(std::initializer_list<std::pair<const char*, Json::Value>> members) {
    Json::Value result;
    for (const auto& [name, value] : members) result[name] = value;
    return result;
}

// Starting from arrayValue makes an empty vector travel as [] instead of null.
Json::Value array(const std::vector<int>& numbers) {
    Json::Value result(Json::arrayValue);
    for (const int number : numbers) result.append(number);
    return result;
}

// The member names travel to the server exactly as spelled here, so changing one changes the
// request.
Json::Value androidReceipt(int index, const std::string& signature, const std::string& itemData) {
    return object({{"index", index}, {"signtureReceipt", signature}, {"itemDataReceipt", itemData}});
}

Json::Value iosReceipt(int index, const std::string& receipt) {
    return object({{"index", index}, {"receipt", receipt}});
}

}  // namespace

// Like the other methods here, this returns before there is an answer: queueCommand adds the
// request to the batch and posts it if the queue is free to. Calling it twice queues two requests
// with different ids. The type string must match an entry that findCommand knows, or handleAnswer
// will neither keep the answer in a document nor announce the command's event.
void PelkoComm::getHeroData() {
    queueCommand("hero_data");
}

void PelkoComm::getHeroEffectData() {
    queueCommand("hero_effect_data");
}

void PelkoComm::getMagicData() {
    queueCommand("magic_data");
}

void PelkoComm::getMagicEffectData() {
    queueCommand("magic_effect_data");
}

void PelkoComm::getSkillData() {
    queueCommand("skill_data");
}

void PelkoComm::getTextData() {
    queueCommand("text_data");
}

// refreshCards sends this together with getPlayerMagic, getOwnHeroData and getOwnPlayerHeroData,
// when a late answer has or may have brought a card.
void PelkoComm::getPlayerHero() {
    queueCommand("player_hero");
}

void PelkoComm::getPlayerMagic() {
    queueCommand("player_magic");
}

void PelkoComm::getPlayerData() {
    queueCommand("player_data");
}

void PelkoComm::getOwnHeroData() {
    queueCommand("own_hero");
}

void PelkoComm::getOwnPlayerHeroData() {
    queueCommand("own_player_hero");
}

void PelkoComm::getNpcPrize() {
    queueCommand("npc_prize");
}

void PelkoComm::getMailList() {
    queueCommand("mail_list");
}

// The answer does not say what was collected, so a successful one that comes after its screen has
// gone makes refreshCards ask for all the card documents again.
void PelkoComm::collect_all_mail() {
    queueCommand("collect_all_mail");
}

void PelkoComm::getShopContent() {
    queueCommand("shop_content");
}

void PelkoComm::getPlayerBattleRecord() {
    queueCommand("player_battle_record");
}

void PelkoComm::getStoryList() {
    queueCommand("story_list");
}

void PelkoComm::start_story(int storyID) {
    queueCommand("start_story", object({{"storyID", storyID}}));
}

void PelkoComm::getFriendList() {
    queueCommand("friends_list");
}

// Each successful answer adds one to "sendkeyToFriend", whichever friend it was.
void PelkoComm::sendFriendKey(int friendID) {
    queueCommand("send_key", object({{"friendID", friendID}}));
}

// Adds the keys gained to "sendkeyToFriend" instead of one per request: with 5 keys cached and 8
// in the answer it adds 3. This works because handleAnswers counts before handleAnswer can replace
// the cached player data.
void PelkoComm::sendFriendAllKey() {
    queueCommand("send_key_all");
}

void PelkoComm::getFriendHelpList() {
    queueCommand("friends_help_list");
}

void PelkoComm::getOpponent() {
    queueCommand("get_opponent");
}

void PelkoComm::getMoreDice() {
    queueCommand("more_dice");
}

void PelkoComm::useReroll() {
    queueCommand("use_reroll");
}

void PelkoComm::useMagic(int cardID) {
    queueCommand("use_magic", object({{"cardID", cardID}}));
}

void PelkoComm::collectInstantPrize(int index) {
    queueCommand("collect_instant_prize", object({{"index", index}}));
}

void PelkoComm::getCardPackCost() {
    queueCommand("get_card_pack_cost");
}

// countPackBought reads "poolID" back from this request when the answer comes, so the name must
// stay the same in both places. If the answer holds a card, pool 1 raises "cardPack1" as well as
// "cardPackAny", and any other pool only "cardPackAny".
void PelkoComm::buyCardPack(int poolID) {
    queueCommand("buy_card_pack", object({{"poolID", poolID}}));
}

// The type differs from the method's name, and it is the type that isPending and findCommand go
// by.
void PelkoComm::getRedeemList() {
    queueCommand("swipe_shop_list");
}

void PelkoComm::buyRedeemHero(int heroID) {
    queueCommand("redeem_hero", object({{"heroID", heroID}}));
}

void PelkoComm::getDailyQuestList() {
    queueCommand("daily_quest");
}

// The answer is not asked which quest it was: markCollected takes "questID" from this request, and
// only after a successful answer.
void PelkoComm::collectDailyQuest(int questID) {
    queueCommand("collect_daily_quest", object({{"questID", questID}}));
}

void PelkoComm::treasureValue() {
    queueCommand("treasure_value");
}

// This type and the one for gems are also listed in kChests and kEarnings, and a renamed type has
// to change there too. Either way of opening raises "openTreasure" once per successful answer.
void PelkoComm::openTreasureWithKey(int index) {
    queueCommand("open_treasure_with_key", object({{"index", index}}));
}

void PelkoComm::openTreasureWithGem(int index) {
    queueCommand("open_treasure_with_gem", object({{"index", index}}));
}

void PelkoComm::getMailCount() {
    queueCommand("mail_count");
}

void PelkoComm::creditDragon() {
    queueCommand("credit_dragon");
}

void PelkoComm::getMaxLevelReward() {
    queueCommand("card_maxLv_reward");
}

void PelkoComm::getPlayerLevelUpReward() {
    queueCommand("player_LvUp_Reward");
}

void PelkoComm::genKey() {
    queueCommand("gen_key");
}

void PelkoComm::getRankingList() {
    queueCommand("weekly_ranking");
}

void PelkoComm::getRankingReward() {
    queueCommand("weekly_reward");
}

void PelkoComm::getRankingType() {
    queueCommand("is_weekly_ranking");
}

void PelkoComm::collectNpcPrize(const std::string& item, int qty) {
    queueCommand("collect_npc_prize", object({{"item", item}, {"qty", qty}}));
}

// If the screen has gone when the answer comes, keepLateAnswer stores the mail list and the hero
// parts it carries, and asks for the cards again if the gift's number is 1 or more.
void PelkoComm::collect_mail(int mailID, int senderID) {
    queueCommand("collect_mail", object({{"mailID", mailID}, {"senderID", senderID}}));
}

void PelkoComm::editFriend(const std::vector<int>& friends) {
    queueCommand("edit_friends", object({{"friends", array(friends)}}));
}

// A late answer brings the card documents up to date only if its message is exactly "friend
// added", because a new friend brings a helper.
void PelkoComm::serachFriend(const std::string& friendCode) {
    queueCommand("search_friends", object({{"friendCode", friendCode}}));
}

// Sends the two lists it is given, in their order, as one request, so the team and its magic are
// answered together.
void PelkoComm::getPlayerTeam(const std::vector<int>& team, const std::vector<int>& magic) {
    queueCommand("player_team", object({{"team", array(team)}, {"magicList", array(magic)}}));
}

void PelkoComm::startGame() {
    // The team comes from the cached PlayerTeam document, not from the caller, so that document
    // has to hold the current choice before this is called.
    const JsonView player = read(Document::PlayerTeam)["player"];
    queueCommand("start_game", object({{"team", array(player["lastTeam"].asInts())},
                                       {"magicList", array(player["lastMagic"].asInts())},
                                       {"storyID", 0}}));
}

void PelkoComm::finishGame(bool isWin, bool isDuel, int kill, int damage, int heal, int score, int storyID) {
    // Reads the StartGame document, not PlayerTeam as startGame does, so a PlayerTeam replaced
    // during the battle does not change the team reported at its end. The lists are passed on as
    // stored, without a conversion to integers.
    const JsonView player = read(Document::StartGame)["player"];
    queueCommand("finish_game", object({{"team", player["lastTeam"].value()},
                                        {"magicList", player["lastMagic"].value()},
                                        {"isWin", isWin},
                                        {"isDuel", isDuel},
                                        {"kill", kill},
                                        {"damage", damage},
                                        {"heal", heal},
                                        {"score", score},
                                        {"storyID", storyID}}));
}

// If a new-login order clears the queue, setReceiptsAside holds back requests whose command also
// announces EVENT_PURCHASE_DONE. resumeReceipts later queues them with the same index, signature
// and item data, but with a new id and the new token.
void PelkoComm::android_buy_gem(int index, const std::string& signature, const std::string& itemData) {
    queueCommand("ANDROID_IAB_add_money", androidReceipt(index, signature, itemData));
}

void PelkoComm::android_buy_coin(int index, const std::string& signature, const std::string& itemData) {
    queueCommand("ANDROID_IAB_add_coin", androidReceipt(index, signature, itemData));
}

void PelkoComm::android_buy_key(int index, const std::string& signature, const std::string& itemData) {
    queueCommand("ANDROID_IAB_add_key", androidReceipt(index, signature, itemData));
}

void PelkoComm::android_buy_reroll(int index, const std::string& signature, const std::string& itemData) {
    queueCommand("ANDROID_IAB_add_reroll", androidReceipt(index, signature, itemData));
}

// The two stores use separate types for the same purchase, so each needs its own command entry.
void PelkoComm::ios_buy_gem(int index, const std::string& receipt) {
    queueCommand("IOS_IAP_add_money", iosReceipt(index, receipt));
}

void PelkoComm::ios_buy_coin(int index, const std::string& receipt) {
    queueCommand("IOS_IAP_add_coin", iosReceipt(index, receipt));
}

void PelkoComm::ios_buy_key(int index, const std::string& receipt) {
    queueCommand("IOS_IAP_add_key", iosReceipt(index, receipt));
}

// The four iOS purchases send the same members, so the type alone tells the server which kind of
// goods the receipt is for.
void PelkoComm::ios_buy_reroll(int index, const std::string& receipt) {
    queueCommand("IOS_IAP_add_reroll", iosReceipt(index, receipt));
}

}  // namespace qm
