// The card screen: a shop for packs and for heroes bought with swipe points, and the stage on which every new card is
// revealed. It also gives the tutorial's first pack, and shows the cards won in a battle on the way to the next screen.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Navigator.h"
#include "net/PelkoComm.h"
#include "screens/collection/CardReveal.h"
#include "screens/collection/PackAlert.h"
#include "screens/collection/PackStage.h"
#include "screens/collection/RedeemGrid.h"
#include "ui/BoneFollowers.h"
#include "ui/MenuScreen.h"
#include "ui/TitleBar.h"
#include "ui/TutorialObj.h"

namespace qm {

class Card_UI : public MenuScreen {
public:
    // With a `fromScene` the screen only reveals the queue, and then goes where that says.
    static Scene* createScene(bool isTutorial, std::string fromScene, const CardQueue& queue);
    static Card_UI* create(bool isTutorial = false, std::string fromScene = {}, const CardQueue& queue = {});
    Card_UI(bool isTutorial, std::string fromScene, const CardQueue& queue);
    bool init();

    void onEnter() override;
    void update(float dt) override;
    void notify(PelkoComm* link) override;

private:
    enum class Tab { Packs, Redeem };
    static constexpr int kTutorialPack = 1;
    // The words that mark what the open message box is about.
    static constexpr std::string_view kNotEnoughCoinBox = "notenoughcoin";
    static constexpr std::string_view kNotEnoughGemBox = "notenoughgem";
    static constexpr std::string_view kBuyHeroBox = "swipe";              // Buy a hero for swipe points?
    static constexpr std::string_view kNotEnoughPointsBox = "notenough";  // Its OK only closes the box.
    static constexpr std::string_view kFreeHeroBox = "getfreehero";

    // Card_UI.cpp: the frame, touches and leaving.
    void buildLayers();
    void buildTabs();
    void updatePosition();
    void updateMusic(float dt);
    bool takesTouches() const { return canTouch && !isShowLoading(); }
    bool onTouchBegan(Vec2 point);
    void onTouchMoved(const Touch& touch);
    void onTouchEnded(Vec2 point);
    void tapMsgBox(Vec2 point);
    void tapShop(Vec2 point);
    bool isOnBack(Vec2 point) const override;
    void goBack() override;
    void openTab(Tab tab);
    void showTab(Tab tab);
    void allowTouchNextFrame();
    void outAnimation();
    bool isReplay() const { return !fromScene.empty(); }

    // Card_UIPacks.cpp: buying a pack, and the server's answers.
    void buildPackShop();
    int balanceOf(const char* currency) const;
    int priceOf(int pack) const;
    void showBalances();
    void tapBanner(Vec2 point);
    void showConfirmAlert(int pack);
    void hideConfirmAlert();
    void tapAlert(Vec2 point);
    void buyPack();
    void await(std::set<EVENT_TYPE> answers, void (Card_UI::*then)());
    bool awaitsAnswer() const override { return !awaitedAnswers.empty(); }
    bool acceptPurchase(Document answer);
    void onPackBought();
    void onCardDataReady();

    // Card_UIReveal.cpp: from the closed pack to the next screen.
    void readHeldLevels();
    void takeCard(int id, int qty);
    DrawnCard revealedCard() const { return {cardId, cardQty, levelChanged}; }
    void prepareForPlayingCardAnimationOnly();
    void revealNextInQueue();
    void afterBuyingCardPack(bool isRedeem);
    void createDraw(int pack, bool withDim, bool build);
    void bringInDim();
    void buildPackStage();
    void onPackSliced();
    void flipDrawnCard();
    void offerMaxLevelReward();
    bool isCardDismissable() const;
    void buildCardOutHint();
    void updateCardOutHint();
    void afterCardOut();
    void onDimEnded(int track);
    void removeData(bool showPacks, bool keepCardData);
    void leaveReplay();

    // Card_UIRedeem.cpp: heroes for swipe points.
    void buildRedeemPanel();
    void updateRedeemTab(float dt);
    std::optional<int> offerAt(Vec2 point) const;
    void beginHold(Vec2 point);
    void tapOffer(Vec2 point);
    void tapRedeemQuestion(Vec2 point);
    void onHeroRedeemed();
    void announceRedeemedHero();
    void revealRedeemedHero();
    void characterCardAnimationRedeem(bool previewOnly);
    void dismissRedeemCard();

    // Card_UITutorial.cpp: the first pack, bought without the server.
    void buildTutorial();
    void onTutorialEvent(const std::string& step);
    void pointAtTutorialPack(bool atBanner);
    void buyTutorialPack();
    void finishTutorial();

    const bool isTutorial;
    const std::string fromScene;
    std::deque<int> cardIds;  // The replay queue, with the quantity of each card.
    std::deque<int> cardQtys;

    bool canTouch = false;
    bool isDrag = false;
    std::string pendingMsgBox;  // One of the marks above, or "" for nothing that its OK leads to.
    std::set<EVENT_TYPE> awaitedAnswers;
    void (Card_UI::*afterAnswers)() = nullptr;

    Ref<Layer> titleLayer;
    Ref<Layer> packsLayer;
    Ref<Layer> redeemLayer;
    Ref<Layer> drawLayer;
    Ref<Layer> topLayer;
    Ref<Label> cardOutHint;
    TitleBar titleBar;
    std::vector<Ref<Skeleton>> tabs;
    std::vector<Ref<Skeleton>> banners;
    std::vector<Ref<Label>> priceLabels;
    Ref<Label> gemLabel;
    Ref<Label> coinLabel;
    BoneFollowers shopLabels;
    Ref<PackAlert> alert;

    int packIndex = 0;
    int previousSwipePoints = 0;
    // The card being revealed: hero ids below 501, magic cards from there.
    int cardId = 0;
    int cardQty = 0;
    bool levelChanged = false;
    bool maxLevelPending = false;
    bool isSwipeZoneTouched = false;
    std::map<int, int> heldLevels;  // By hero, from before the card that is being revealed.
    Ref<Skeleton> dimSkeleton;
    Ref<Skeleton> replayBackdrop;
    Weak<PackStage> packStage;
    Weak<CardReveal> drawnCard;

    std::vector<int> heroIDs;  // By redeem offer, with its price in swipe points.
    std::vector<int> prices;
    int chosenRedeemEntry = 0;
    Ref<Skeleton> redeemPanel;
    Ref<Label> swipePointsLabel;
    BoneFollowers redeemLabels;
    Weak<RedeemGrid> redeemGrid;
    std::optional<int> heldHero;  // Under the finger.
    float holdTimer = 0;
    Weak<CardReveal> redeemCard;
    bool isPreviewOnly = false;

    Ref<ColorLayer> tutorialDim;
    Ref<TutorialObj> tutorialOverlay;
};

}  // namespace qm
