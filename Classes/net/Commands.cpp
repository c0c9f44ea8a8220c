#include "net/Commands.h"

#include <algorithm>

namespace qm {
namespace {

constexpr Kind kOwn = Kind::OwnLookUp;
constexpr Kind kShared = Kind::SharedLookUp;
constexpr Kind kChange = Kind::Change;
constexpr Waiter kWaited = Waiter::Screen;
constexpr Waiter kBackground = Waiter::Nobody;

// The static tables, the player's documents, the daily quests and the treasure's value, which the treasure boxes read
// after the battle, are shared: later screens read them from the cache. Which requests change anything follows the
// server's rules: a friend code adds a friend or claims a gift, and a tap on a visitor or the key refill credits the
// player. The visitors' list is a look-up: the server draws new visitors once they are due, but keeps them on offer
// until they are collected, so that any later request finds the same. The hub asks in the background for its visitors
// and their prizes, the mail count, the quest day and the key refill, and goes on without their answers. A daily
// quest's reward is collected as a visitor's prize is: the board offers it no more while it is out, and the hub stays
// open to the player until the server answers.
constexpr Command kCommands[] = {
    {"hero_data", kShared, kWaited, Document::HeroData, EVENT_HERO_DATA},
    {"hero_effect_data", kShared, kWaited, Document::HeroEffectData, EVENT_HERO_EFFECT_DATA},
    {"magic_data", kShared, kWaited, Document::MagicData, EVENT_MAGIC_DATA},
    {"magic_effect_data", kShared, kWaited, Document::MagicEffectData, EVENT_MAGIC_EFFECT_DATA},
    {"skill_data", kShared, kWaited, Document::SkillData, EVENT_SKILL_DATA},
    {"text_data", kShared, kWaited, Document::TextData, EVENT_TEXT_DATA},
    {"player_hero", kShared, kWaited, Document::PlayerHero, EVENT_PLAYER_HERO},
    {"player_magic", kShared, kWaited, Document::PlayerMagic, EVENT_PLAYER_MAGIC},
    {"player_data", kShared, kWaited, Document::PlayerData, EVENT_PLAYER_DATA},
    {"own_hero", kShared, kWaited, Document::OwnHero, EVENT_OWN_HERO},
    {"own_player_hero", kShared, kWaited, Document::OwnPlayerHero, EVENT_OWN_PLAYER_HERO},
    {"npc_prize", kOwn, kBackground, Document::NpcPrize, EVENT_NPC_PRIZE},
    {"collect_npc_prize", kChange, kBackground, Document::NpcPrize, EVENT_COLLECT_NPC_PRIZE},
    {"mail_count", kOwn, kBackground, std::nullopt},
    {"mail_list", kOwn, kWaited, Document::MailList, EVENT_MAIL_LIST},
    {"collect_mail", kChange, kWaited, Document::CollectMail, EVENT_COLLECT_MAIL, EVENT_MAIL_LIST},
    {"collect_all_mail", kChange, kWaited, Document::CollectAllMail, EVENT_COLLECT_ALL_MAIL, EVENT_MAIL_LIST},
    {"shop_content", kShared, kWaited, Document::ShopContent, EVENT_SHOP_CONTENT},
    {"ANDROID_IAB_add_money", kChange, kWaited, Document::IosInAppGem, EVENT_ADD_MONEY, EVENT_PURCHASE_DONE},
    {"ANDROID_IAB_add_coin", kChange, kWaited, Document::IosInAppCoin, EVENT_ADD_COIN, EVENT_PURCHASE_DONE},
    {"ANDROID_IAB_add_key", kChange, kWaited, Document::IosInAppKey, EVENT_ADD_KEY, EVENT_PURCHASE_DONE},
    {"ANDROID_IAB_add_reroll", kChange, kWaited, Document::IosInAppReroll, EVENT_ADD_REROLL, EVENT_PURCHASE_DONE},
    {"IOS_IAP_add_money", kChange, kWaited, Document::IosInAppGem, EVENT_ADD_MONEY, EVENT_PURCHASE_DONE},
    {"IOS_IAP_add_coin", kChange, kWaited, Document::IosInAppCoin, EVENT_ADD_COIN, EVENT_PURCHASE_DONE},
    {"IOS_IAP_add_key", kChange, kWaited, Document::IosInAppKey, EVENT_ADD_KEY, EVENT_PURCHASE_DONE},
    {"IOS_IAP_add_reroll", kChange, kWaited, Document::IosInAppReroll, EVENT_ADD_REROLL, EVENT_PURCHASE_DONE},
    {"player_battle_record", kShared, kWaited, Document::BattleRecord, EVENT_PLAYER_BATTLE_RECORD},
    {"story_list", kShared, kWaited, Document::StoryList, EVENT_STORY_LIST},
    {"start_story", kOwn, kWaited, Document::StartStory, EVENT_START_STORY},
    {"friends_list", kShared, kWaited, Document::FriendList, EVENT_FRIENDS_LIST},
    {"edit_friends", kChange, kWaited, Document::EditFriend, EVENT_EDIT_FRIENDS},
    {"send_key", kChange, kWaited, Document::SendKey, EVENT_SEND_KEY},
    {"send_key_all", kChange, kWaited, Document::SendAllKey, EVENT_SEND_KEY_ALL},
    {"search_friends", kChange, kWaited, Document::SearchFriend, EVENT_SEARCH_FRIENDS},
    {"friends_help_list", kOwn, kWaited, Document::FriendHelpList, EVENT_FRIENDS_HELP_LIST},
    {"player_team", kChange, kWaited, Document::PlayerTeam, EVENT_PLAYER_TEAM},
    {"start_game", kChange, kWaited, Document::StartGame, EVENT_START_GAME},
    {"get_opponent", kOwn, kWaited, Document::GetOpponent, EVENT_GET_OPPONENT},
    {"more_dice", kOwn, kWaited, Document::MoreDice, EVENT_MORE_DICE},
    {"use_reroll", kChange, kWaited, Document::UseReroll, EVENT_USE_REROLL},
    {"use_magic", kChange, kWaited, Document::UseMagic, EVENT_USE_MAGIC},
    {"collect_instant_prize", kChange, kWaited, Document::CollectInstantPrize, EVENT_COLLECT_INSTANT_PRIZE},
    {"finish_game", kChange, kWaited, Document::FinishGame, EVENT_FINISH_GAME},
    {"get_card_pack_cost", kShared, kWaited, Document::CardPackCost, EVENT_GET_CARD_PACK_COST},
    {"buy_card_pack", kChange, kWaited, Document::CardPack, EVENT_BUY_CARD_PACK},
    {"swipe_shop_list", kShared, kWaited, Document::RedeemList, EVENT_SWIPE_SHOP_LIST},
    {"redeem_hero", kChange, kWaited, Document::BuyRedeem, EVENT_REDEEM_HERO},
    {"daily_quest", kShared, kBackground, Document::DailyQuest, EVENT_DAILY_QUEST},
    {"collect_daily_quest", kChange, kBackground, Document::CollectDailyQuest, EVENT_COLLECT_DAILY_QUEST},
    {"treasure_value", kShared, kWaited, Document::TreasureValue, EVENT_TREASURE_VALUE},
    {"open_treasure_with_key", kChange, kWaited, Document::OpenTreasureWithKey, EVENT_OPEN_TREASURE_WITH_KEY},
    {"open_treasure_with_gem", kChange, kWaited, Document::OpenTreasureWithGem, EVENT_OPEN_TREASURE_WITH_GEM},
    {"credit_dragon", kChange, kWaited, Document::CreditDragon, EVENT_CREDIT_DRAGON},
    {"card_maxLv_reward", kShared, kWaited, Document::HeroMaxLevel, EVENT_CARD_MAX_LV_REWARD},
    {"player_LvUp_Reward", kShared, kWaited, Document::PlayerLevelUp, EVENT_PLAYER_LV_UP_REWARD},
    {"gen_key", kChange, kBackground, Document::PlayerData, EVENT_GEN_KEY},
    {"weekly_ranking", kOwn, kWaited, Document::RankingList, EVENT_WEEKLY_RANKING},
    {"weekly_reward", kShared, kWaited, Document::RankingReward, EVENT_WEEKLY_REWARD},
    {"is_weekly_ranking", kShared, kWaited, Document::RankingType, EVENT_IS_WEEKLY_RANKING},
};

}  // namespace

const Command* findCommand(std::string_view type) {
    const auto command = std::ranges::find(kCommands, type, &Command::type);
    return command != std::end(kCommands) ? command : nullptr;
}

}  // namespace qm
