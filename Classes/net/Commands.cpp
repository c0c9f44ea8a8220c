#include "net/Commands.h"

#include <algorithm>

namespace qm {
namespace {

constexpr Command kCommands[] = {
    {"hero_data", Document::HeroData, EVENT_HERO_DATA},
    {"hero_effect_data", Document::HeroEffectData, EVENT_HERO_EFFECT_DATA},
    {"magic_data", Document::MagicData, EVENT_MAGIC_DATA},
    {"magic_effect_data", Document::MagicEffectData, EVENT_MAGIC_EFFECT_DATA},
    {"skill_data", Document::SkillData, EVENT_SKILL_DATA},
    {"text_data", Document::TextData, EVENT_TEXT_DATA},
    {"player_hero", Document::PlayerHero, EVENT_PLAYER_HERO},
    {"player_magic", Document::PlayerMagic, EVENT_PLAYER_MAGIC},
    {"player_data", Document::PlayerData, EVENT_PLAYER_DATA},
    {"own_hero", Document::OwnHero, EVENT_OWN_HERO},
    {"own_player_hero", Document::OwnPlayerHero, EVENT_OWN_PLAYER_HERO},
    {"npc_prize", Document::NpcPrize, EVENT_NPC_PRIZE},
    {"collect_npc_prize", Document::NpcPrize, EVENT_COLLECT_NPC_PRIZE},
    {"mail_list", Document::MailList, EVENT_MAIL_LIST},
    {"collect_mail", Document::CollectMail, EVENT_COLLECT_MAIL, EVENT_MAIL_LIST},
    {"collect_all_mail", Document::CollectAllMail, EVENT_COLLECT_ALL_MAIL, EVENT_MAIL_LIST},
    {"shop_content", Document::ShopContent, EVENT_SHOP_CONTENT},
    {"ANDROID_IAB_add_money", Document::IosInAppGem, EVENT_ADD_MONEY, EVENT_PURCHASE_DONE},
    {"ANDROID_IAB_add_coin", Document::IosInAppCoin, EVENT_ADD_COIN, EVENT_PURCHASE_DONE},
    {"ANDROID_IAB_add_key", Document::IosInAppKey, EVENT_ADD_KEY, EVENT_PURCHASE_DONE},
    {"ANDROID_IAB_add_reroll", Document::IosInAppReroll, EVENT_ADD_REROLL, EVENT_PURCHASE_DONE},
    {"IOS_IAP_add_money", Document::IosInAppGem, EVENT_ADD_MONEY, EVENT_PURCHASE_DONE},
    {"IOS_IAP_add_coin", Document::IosInAppCoin, EVENT_ADD_COIN, EVENT_PURCHASE_DONE},
    {"IOS_IAP_add_key", Document::IosInAppKey, EVENT_ADD_KEY, EVENT_PURCHASE_DONE},
    {"IOS_IAP_add_reroll", Document::IosInAppReroll, EVENT_ADD_REROLL, EVENT_PURCHASE_DONE},
    {"player_battle_record", Document::BattleRecord, EVENT_PLAYER_BATTLE_RECORD},
    {"story_list", Document::StoryList, EVENT_STORY_LIST},
    {"start_story", Document::StartStory, EVENT_START_STORY},
    {"friends_list", Document::FriendList, EVENT_FRIENDS_LIST},
    {"edit_friends", Document::EditFriend, EVENT_EDIT_FRIENDS},
    {"send_key", Document::SendKey, EVENT_SEND_KEY},
    {"send_key_all", Document::SendAllKey, EVENT_SEND_KEY_ALL},
    {"search_friends", Document::SearchFriend, EVENT_SEARCH_FRIENDS},
    {"friends_help_list", Document::FriendHelpList, EVENT_FRIENDS_HELP_LIST},
    {"player_team", Document::PlayerTeam, EVENT_PLAYER_TEAM},
    {"start_game", Document::StartGame, EVENT_START_GAME},
    {"get_opponent", Document::GetOpponent, EVENT_GET_OPPONENT},
    {"more_dice", Document::MoreDice, EVENT_MORE_DICE},
    {"use_reroll", Document::UseReroll, EVENT_USE_REROLL},
    {"use_magic", Document::UseMagic, EVENT_USE_MAGIC},
    {"collect_instant_prize", Document::CollectInstantPrize, EVENT_COLLECT_INSTANT_PRIZE},
    {"finish_game", Document::FinishGame, EVENT_FINISH_GAME},
    {"get_card_pack_cost", Document::CardPackCost, EVENT_GET_CARD_PACK_COST},
    {"buy_card_pack", Document::CardPack, EVENT_BUY_CARD_PACK},
    {"swipe_shop_list", Document::RedeemList, EVENT_SWIPE_SHOP_LIST},
    {"redeem_hero", Document::BuyRedeem, EVENT_REDEEM_HERO},
    {"daily_quest", Document::DailyQuest, EVENT_DAILY_QUEST},
    {"collect_daily_quest", Document::CollectDailyQuest, EVENT_COLLECT_DAILY_QUEST},
    {"treasure_value", Document::TreasureValue, EVENT_TREASURE_VALUE},
    {"open_treasure_with_key", Document::OpenTreasureWithKey, EVENT_OPEN_TREASURE_WITH_KEY},
    {"open_treasure_with_gem", Document::OpenTreasureWithGem, EVENT_OPEN_TREASURE_WITH_GEM},
    {"credit_dragon", Document::CreditDragon, EVENT_CREDIT_DRAGON},
    {"card_maxLv_reward", Document::HeroMaxLevel, EVENT_CARD_MAX_LV_REWARD},
    {"player_LvUp_Reward", Document::PlayerLevelUp, EVENT_PLAYER_LV_UP_REWARD},
    {"gen_key", Document::PlayerData, EVENT_GEN_KEY},
    {"weekly_ranking", Document::RankingList, EVENT_WEEKLY_RANKING},
    {"weekly_reward", Document::RankingReward, EVENT_WEEKLY_REWARD},
    {"is_weekly_ranking", Document::RankingType, EVENT_IS_WEEKLY_RANKING},
};

// Look-ups whose answers only the screen that asked reads, and which a screen makes again whenever it needs them. The
// static tables, the player's documents, the daily quests and the treasure's value, which the treasure boxes read after
// the battle, are not among them: later screens read them from the cache.
constexpr std::string_view kOwnLookUps[] = {
    "friends_help_list", "get_opponent",   "more_dice", "mail_list",
    "weekly_ranking",    "search_friends", "npc_prize", "mail_count",
};

}  // namespace

bool servesOnlyItsScreen(std::string_view type) {
    return std::ranges::count(kOwnLookUps, type) > 0;
}

const Command* findCommand(std::string_view type) {
    const auto command = std::ranges::find(kCommands, type, &Command::type);
    return command != std::end(kCommands) ? command : nullptr;
}

}  // namespace qm
