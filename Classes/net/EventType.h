// What the server link announces to its listeners.
#pragma once

namespace qm {

enum EVENT_TYPE {
    EVENT_NONE = 0,

    // The link gave up on a queue; its requests are kept for a retry.
    EVENT_BATCH_FAILED = 1,
    EVENT_NAME_FAILED = 2,
    EVENT_LOGIN_FAILED = 3,
    EVENT_FB_LOGIN_FAILED = 4,
    EVENT_APP_VER_FAILED = 5,

    // An answer has been cached, whatever its "state".
    EVENT_HERO_DATA = 7,
    EVENT_HERO_EFFECT_DATA = 8,
    EVENT_MAGIC_DATA = 9,
    EVENT_MAGIC_EFFECT_DATA = 10,
    EVENT_SKILL_DATA = 11,
    EVENT_TEXT_DATA = 12,
    EVENT_PLAYER_HERO = 13,
    EVENT_PLAYER_MAGIC = 14,
    EVENT_PLAYER_DATA = 15,
    EVENT_OWN_HERO = 16,
    EVENT_OWN_PLAYER_HERO = 17,
    EVENT_NPC_PRIZE = 18,
    EVENT_COLLECT_NPC_PRIZE = 19,
    EVENT_MAIL_LIST = 20,
    EVENT_COLLECT_MAIL = 21,
    EVENT_COLLECT_ALL_MAIL = 22,
    EVENT_SHOP_CONTENT = 23,

    // Purchases: each answer's own code is followed by EVENT_PURCHASE_DONE. A cancel or a failure comes from the store.
    EVENT_ADD_MONEY = 24,
    EVENT_ADD_KEY = 25,
    EVENT_ADD_COIN = 26,
    EVENT_ADD_REROLL = 27,
    EVENT_PURCHASE_CANCEL = 28,
    EVENT_PURCHASE_FAIL = 29,
    EVENT_PURCHASE_DONE = 30,

    // More answers.
    EVENT_PLAYER_BATTLE_RECORD = 31,
    EVENT_STORY_LIST = 32,
    EVENT_START_STORY = 33,
    EVENT_FRIENDS_LIST = 34,
    EVENT_EDIT_FRIENDS = 35,
    EVENT_SEND_KEY = 36,
    EVENT_SEND_KEY_ALL = 37,
    EVENT_SEARCH_FRIENDS = 38,
    EVENT_FRIENDS_HELP_LIST = 39,
    EVENT_PLAYER_TEAM = 40,
    EVENT_START_GAME = 41,
    EVENT_GET_OPPONENT = 42,
    EVENT_MORE_DICE = 43,
    EVENT_USE_REROLL = 44,
    EVENT_USE_MAGIC = 45,
    EVENT_COLLECT_INSTANT_PRIZE = 46,
    EVENT_FINISH_GAME = 47,
    EVENT_GET_CARD_PACK_COST = 48,
    EVENT_BUY_CARD_PACK = 49,
    EVENT_SWIPE_SHOP_LIST = 50,
    EVENT_REDEEM_HERO = 51,
    EVENT_DAILY_QUEST = 52,
    EVENT_COLLECT_DAILY_QUEST = 53,
    EVENT_USER_LOGIN = 54,
    EVENT_USER_EXISTING_LOGIN = 55,
    EVENT_FB_LOGIN = 56,
    EVENT_USER_TO_FB = 57,
    EVENT_PLAYER_NAME = 58,
    EVENT_APP_VER = 59,
    EVENT_TREASURE_VALUE = 60,
    EVENT_OPEN_TREASURE_WITH_KEY = 61,
    EVENT_OPEN_TREASURE_WITH_GEM = 62,
    EVENT_CREDIT_DRAGON = 64,
    EVENT_CARD_MAX_LV_REWARD = 65,
    EVENT_PLAYER_LV_UP_REWARD = 66,
    EVENT_GEN_KEY = 67,
    EVENT_WEEKLY_RANKING = 68,
    EVENT_WEEKLY_REWARD = 69,
    EVENT_IS_WEEKLY_RANKING = 70,

    // A change was answered after the screen that made it had gone. The link has kept what it changed, as that screen
    // would have, and the screen on top shows it afresh.
    EVENT_LATE_ANSWER = 71,
};

}  // namespace qm
