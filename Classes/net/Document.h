// The documents that the server link caches: each is the latest answer of its kind, and null until one has come.
#pragma once

// A document's name, and the link's copying getter and setter for it.
#define QM_DOCUMENTS(X)                                                              \
    X(HeroData, getHeroDataValue, setHeroDataValue)                                  \
    X(HeroEffectData, getHeroEffectDataValue, setHeroEffectDataValue)                \
    X(SkillData, getSkillDataValue, setSkillDataValue)                               \
    X(MagicData, getMagicDataValue, setMagicDataValue)                               \
    X(MagicEffectData, getMagicEffectDataValue, setMagicEffectDataValue)             \
    X(TextData, getTextDataValue, setTextDataValue)                                  \
    X(PlayerHero, getPlayerHeroValue, setPlayerHeroValue)                            \
    X(PlayerMagic, getPlayerMagicValue, setPlayerMagicValue)                         \
    X(PlayerData, getPlayerDataValue, setPlayerDataValue)                            \
    X(OwnHero, getOwnHeroValue, setOwnHeroValue)                                     \
    X(OwnPlayerHero, getOwnPlayerHeroValue, setOwnPlayerHeroValue)                   \
    X(NpcPrize, getNpcPrizeValue, setNpcPrizeValue)                                  \
    X(MailList, getMailListValue, setMailListValue)                                  \
    X(CollectMail, getCollectMailValue, setCollectMailValue)                         \
    X(CollectAllMail, getCollectAllMailValue, setCollectAllMailValue)                \
    X(ShopPrices, getShopPrices, setShopPrices)                                      \
    X(IosInAppGem, getIosInAppGemValue, setIosInAppGemValue)                         \
    X(IosInAppKey, getIosInAppKeyValue, setIosInAppKeyValue)                         \
    X(IosInAppCoin, getIosInAppCoinValue, setIosInAppCoinValue)                      \
    X(IosInAppReroll, getIosInAppRerollValue, setIosInAppRerollValue)                \
    X(ShopContent, getShopContentValue, setShopContentValue)                         \
    X(BattleRecord, getBattleRecordValue, setBattleRecordValue)                      \
    X(StoryList, getStoryListValue, setStoryListValue)                               \
    X(StartStory, getStartStoryValue, setStartStoryValue)                            \
    X(FriendList, getFriendListValue, setFriendListValue)                            \
    X(EditFriend, getEditFriendValue, setEditFriendValue)                            \
    X(SendKey, getSendKeyValue, setSendKeyValue)                                     \
    X(SendAllKey, getSendAllKeyValue, setSendAllKeyValue)                            \
    X(SearchFriend, getSearchFriendValue, setSearchFriendValue)                      \
    X(FriendHelpList, getFriendHelpListValue, setFriendHelpListValue)                \
    X(PlayerTeam, getPlayerTeamValue, setPlayerTeamValue)                            \
    X(StartGame, getStartGameValue, setStartGameValue)                               \
    X(GetOpponent, getGetOpponentValue, setGetOpponentValue)                         \
    X(MoreDice, getMoreDiceValue, setMoreDiceValue)                                  \
    X(UseReroll, getUseRerollValue, setUseRerollValue)                               \
    X(UseMagic, getUseMagicValue, setUseMagicValue)                                  \
    X(CollectInstantPrize, getCollectInstantPrizeValue, setCollectInstantPrizeValue) \
    X(FinishGame, getFinishGameValue, setFinishGameValue)                            \
    X(CardPackCost, getCardPackCostValue, setCardPackCostValue)                      \
    X(CardPack, getCardPackValue, setCardPackValue)                                  \
    X(RedeemList, getRedeemListValue, setRedeemListValue)                            \
    X(BuyRedeem, getBuyRedeemValue, setBuyRedeemValue)                               \
    X(DailyQuest, getDailyQuestValue, setDailyQuestValue)                            \
    X(CollectDailyQuest, getCollectDailyQuestValue, setCollectDailyQuestValue)       \
    X(UserLogin, getUserLoginValue, setUserLoginValue)                               \
    X(ExistLogin, getExistLoginValue, setExistLoginValue)                            \
    X(FbLogin, getFbLoginValue, setFbLoginValue)                                     \
    X(UserToFb, getUserToFbValue, setUserToFbValue)                                  \
    X(PlayerName, getPlayerNameValue, setPlayerNameValue)                            \
    X(AppVer, getAppVerValue, setAppVerValue)                                        \
    X(TreasureValue, getTreasureValueValue, setTreasureValueValue)                   \
    X(OpenTreasureWithKey, getOpenTreasureWithKeyValue, setOpenTreasureWithKeyValue) \
    X(OpenTreasureWithGem, getOpenTreasureWithGemValue, setOpenTreasureWithGemValue) \
    X(CreditDragon, getCreditDragonValue, setCreditDragonValue)                      \
    X(HeroMaxLevel, getHeorMaxLevelValue, setHeorMaxLevelValue)                      \
    X(PlayerLevelUp, getPlayerLevelUpValue, setPlayerLevelUpValue)                   \
    X(GenKey, getGenKeyValue, setGenKeyValue)                                        \
    X(RankingList, getRankingListValue, setRankingListValue)                         \
    X(RankingReward, getRankingRewardValue, setRankingRewardValue)                   \
    X(RankingType, getRankingTypeValue, setRankingTypeValue)

namespace qm {

// Turns the rows of one list into the enumerators of a type, so that a document's name is written
// in a single place. Each row also carries the names of a getter and a setter, which the type
// leaves aside and which other code can draw from the same list by expanding it with a macro of
// its own. The enumerators are numbered from 0 in row order: HeroData is 0, HeroEffectData 1,
// SkillData 2, and so on to RankingType, the sixtieth row, which is 59.
enum class Document {
// Makes "HeroData," of the first row; the comma left after the last row is legal in an
// enumeration. The macro has to take three arguments although it uses one, because the list passes
// three to whatever it is given, and a row with a part missing would not compile. It is undefined
// as soon as the list is expanded, so that the helper does not reach the files that include this
// header and its name is free for another expansion.
#define QM_ENUMERATOR(name, getter, setter) name,
    // A row put in the middle moves the number of each one after it: one inserted before SkillData
    // makes SkillData 3 instead of 2. The numbers therefore hold within one build only and are
    // unfit for storing or sending. Two rows with the same name would not compile, as they would
    // declare one enumerator twice. A getter's name cannot be derived from the document's:
    // ShopPrices goes with getShopPrices, without the usual ending, and HeroMaxLevel with
    // getHeorMaxLevelValue, so take it from the row.
    QM_DOCUMENTS(QM_ENUMERATOR)
#undef QM_ENUMERATOR
};

}  // namespace qm
