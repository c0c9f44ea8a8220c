/*
 * Keeps a list of the documents still missing and crosses them off as the link announces their
 * answers. The add methods put table rows on the list and send the request of each; the link's
 * events then go to hear, which looks into the cached answer to tell an arrival from a refusal. A
 * refused document stays on the list until it is asked for again and answered well.
 */
#include "net/Download.h"

#include <algorithm>

#include "engine/Log.h"
#include "net/PelkoComm.h"

namespace qm {
namespace {

// The list of missing documents points at these rows, so they must outlive each Download, as
// constants of the file do. A row's event has to be the one its request's answer announces, or the
// row would stay missing.
constexpr Download::Item kStaticTables[] = {
    {&PelkoComm::getTextData, EVENT_TEXT_DATA, Document::TextData, "TEXT_DATA"},
    {&PelkoComm::getHeroData, EVENT_HERO_DATA, Document::HeroData, "HERO_DATA"},
    {&PelkoComm::getHeroEffectData, EVENT_HERO_EFFECT_DATA, Document::HeroEffectData, "HEROEFFECT_DATA"},
    {&PelkoComm::getMagicData, EVENT_MAGIC_DATA, Document::MagicData, "MAGIC_DATA"},
    {&PelkoComm::getMagicEffectData, EVENT_MAGIC_EFFECT_DATA, Document::MagicEffectData, "MAGICEFFECT_DATA"},
    {&PelkoComm::getSkillData, EVENT_SKILL_DATA, Document::SkillData, "SKILL_DATA"},
    {&PelkoComm::getDailyQuestList, EVENT_DAILY_QUEST, Document::DailyQuest, "DAILY_QUEST", true},
    {&PelkoComm::getCardPackCost, EVENT_GET_CARD_PACK_COST, Document::CardPackCost, "CARD_PACK_COST"},
    {&PelkoComm::getShopContent, EVENT_SHOP_CONTENT, Document::ShopContent, "SHOP_CONTENT"},
    {&PelkoComm::getMaxLevelReward, EVENT_CARD_MAX_LV_REWARD, Document::HeroMaxLevel, "CARD_MAX_LEVEL"},
    {&PelkoComm::getPlayerLevelUpReward, EVENT_PLAYER_LV_UP_REWARD, Document::PlayerLevelUp, "PLAYER_LEVEL_UP"},
    {&PelkoComm::getRankingReward, EVENT_WEEKLY_REWARD, Document::RankingReward, "RANKING_REWARD"},
    {&PelkoComm::getRankingType, EVENT_IS_WEEKLY_RANKING, Document::RankingType, "RANKING_TYPE"},
};

constexpr Download::Item kPlayerDocuments[] = {
    {&PelkoComm::getPlayerData, EVENT_PLAYER_DATA, Document::PlayerData, "PLAYER_DATA"},
    {&PelkoComm::getPlayerBattleRecord, EVENT_PLAYER_BATTLE_RECORD, Document::BattleRecord, "BATTLE_RECORD"},
    {&PelkoComm::getPlayerHero, EVENT_PLAYER_HERO, Document::PlayerHero, "PLAYER_HERO"},
    {&PelkoComm::getPlayerMagic, EVENT_PLAYER_MAGIC, Document::PlayerMagic, "PLAYER_MAGIC"},
    {&PelkoComm::getOwnPlayerHeroData, EVENT_OWN_PLAYER_HERO, Document::OwnPlayerHero, "OWN_PLAYER_HERO"},
    {&PelkoComm::getOwnHeroData, EVENT_OWN_HERO, Document::OwnHero, "OWN_HERO"},
    {&PelkoComm::getStoryList, EVENT_STORY_LIST, Document::StoryList, "STORY_LIST"},
    {&PelkoComm::getRedeemList, EVENT_SWIPE_SHOP_LIST, Document::RedeemList, "REDEEM_LIST"},
    {&PelkoComm::getFriendList, EVENT_FRIENDS_LIST, Document::FriendList, "FRIEND_LIST"},
};

constexpr Download::Item kVisitorPrizes{&PelkoComm::getNpcPrize, EVENT_NPC_PRIZE, Document::NpcPrize, "NPC_PRIZE",
                                        true};

}  // namespace

std::span<const Download::Item> Download::staticTables() {
    return kStaticTables;
}

std::span<const Download::Item> Download::playerDocuments() {
    return kPlayerDocuments;
}

void Download::addStaticTables() {
    for (const Item& item : kStaticTables) add(item);
}

// Two passes put the chosen document's request ahead and leave the others in table order: with
// OwnHero first, the requests go OwnHero, PlayerData, BattleRecord and so on. A document that is
// not in the table changes nothing, and all nine rows are asked for in their usual order.
void Download::addPlayerDocuments(Document first) {
    for (const Item& item : kPlayerDocuments) {
        if (item.document == first) add(item);
    }
    for (const Item& item : kPlayerDocuments) {
        if (item.document != first) add(item);
    }
}

void Download::addVisitorPrizes() {
    add(kVisitorPrizes);
}

void Download::add(const Item& item) {
    // Listed before it is requested, so that an answer can't come to a document nobody waits for
    // yet.
    missing.push_back(&item);
    (serverLink().*item.request)();
}

Download::Progress Download::hear(EVENT_TYPE event) {
    const auto found = std::ranges::find(missing, event, &Item::event);
    if (found == missing.end()) return Progress::Unrelated;

    // Refers to the table's row and not to the list's slot, so it stays valid after the erase
    // below.
    const Item& item = **found;
    // The event only tells that an answer was cached, whatever its state; success has to be read
    // from the document.
    const JsonView answer = cached(item.document);
    logAnswer(answer);
    // Returns before the erase, which keeps the refused document on the list for askForRefused.
    if (!answer.succeeded() && !item.isOptional) return Progress::Refused;
    missing.erase(found);
    debugLog("%s %d", item.tag, ++recevieCount);
    return Progress::Counted;
}

bool Download::lacksOnlyOptional() const {
    // all_of is true for an empty list, hence the check that something is missing at all.
    return isUnderWay() && std::ranges::all_of(missing, &Item::isOptional);
}

void Download::askForRefused() const {
    for (const Item* item : missing) {
        // A request still pending will be answered anyway; only one that has left the queue is
        // sent again.
        if (!serverLink().isPending(item->event)) (serverLink().*item->request)();
    }
}

}  // namespace qm
