// The batched commands, by the file that holds them. Each returns the members of its answer, or throws a Refusal.
#pragma once

#include "server/rules/Rules.h"

namespace server {

// Documents.cpp
Json::Value maxLevelRewards(const World& world);
// Like the other functions here that take a World, it needs no player, so Game can answer it
// before there is an account.
Json::Value levelUpRewards(const World& world);
Json::Value playerData(Call& call);
Json::Value playerHeroes(Call& call);
Json::Value playerMagic(Call& call);
Json::Value ownHeroes(Call& call);
Json::Value ownHeroLevels(Call& call);
Json::Value battleRecord(Call& call);

// Hub.cpp
Json::Value dailyQuests(const World& world);
Json::Value collectQuest(Call& call);
// Has no members of its own to return; the new key count reaches the game in the "player" that is
// added to the answer.
Json::Value refillKeys(Call& call);
Json::Value visitorPrizes(Call& call);
// Finds the prize by item and quantity, not by its position in the list.
Json::Value collectVisitorPrize(Call& call);

// Story.cpp
Json::Value storyList(Call& call);
Json::Value startStory(Call& call);
Json::Value slayCreditsDragon(Call& call);

// Preparation.cpp
Json::Value helperList(Call& call);
Json::Value findOpponent(Call& call);
Json::Value chooseTeam(Call& call);

// Battles.cpp
Json::Value startGame(Call& call);
Json::Value moreDice(Call& call);
Json::Value useReroll(Call& call);
Json::Value useMagic(Call& call);
Json::Value collectInstantPrize(Call& call);
Json::Value finishGame(Call& call);
Json::Value treasureValue(const World& world);
// Answers the same request type as treasureValue, but for a device without an account.
Json::Value tutorialTreasureValue(const World& world);
Json::Value openChestWithKey(Call& call);
Json::Value openChestWithGems(Call& call);

// Shops.cpp
Json::Value packPrices(const World& world);
Json::Value buyPack(Call& call);
Json::Value redeemList(Call& call);
Json::Value redeemHero(Call& call);
Json::Value shopContent(const World& world);
// The item is fixed for each command type by purchaseOf in Game.cpp, so this one function serves
// four types.
Json::Value creditAndroidPurchase(Call& call, const std::string& item);
Json::Value creditIosPurchase(Call& call, const std::string& item);

// Friends.cpp
Json::Value friendList(Call& call);
Json::Value removeFriends(Call& call);
Json::Value sendKey(Call& call);
Json::Value sendKeyToAll(Call& call);
// Takes gift codes and friend codes alike; a gift code is looked for first.
Json::Value enterCode(Call& call);

// Mail.cpp
Json::Value mailList(Call& call);
Json::Value mailCount(Call& call);
Json::Value collectMail(Call& call);
Json::Value collectAllMail(Call& call);

// Ranking.cpp
Json::Value currentEvents(const World& world);
Json::Value rankingRewards(const World& world);
Json::Value weeklyRanking(Call& call);

}  // namespace server
