// The card screen's way from a closed pack to the revealed card, and on to the next card or the next screen.
#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"
#include "screens/collection/Card_UI.h"
#include "ui/HomeState.h"
#include "ui/LabelStyle.h"
#include "ui/Sounds.h"
#include "ui/StoryExit.h"
#include "ui/TapHint.h"

namespace qm {
namespace {

constexpr const char* kMusicFade = "musicFade";
constexpr int kRareStars = 4;
constexpr float kLeastShowingTime = 1;
constexpr float kMaxLevelRewardDelay = 2;
constexpr float kTutorialPauseDelay = 1.2f;
constexpr PackStage::SwipePoints kTutorialSwipePoints{0, 1};

// Below the card and clear of the corner buttons; above the card's face.
constexpr LabelStyle kCardOutHint = displayStyle(90, 55).atGlobalZ(210);
constexpr float kCardOutHintHeight = 230;

struct TreasureRoute {
    const char* fromScene;
    bool win;
    bool story;
};
constexpr TreasureRoute kTreasureRoutes[] = {
    {"TreasureWin", true, false},
    {"TreasureWinStory", true, true},
    {"TreasureLose", false, false},
    {"TreasureLoseStory", false, true},
};

}  // namespace

void Card_UI::readHeldLevels() {
    for (const JsonView hero : cached(Document::OwnPlayerHero)["list"]) {
        heldLevels[hero["cardID"].asInt()] = hero["qty"].asInt();
    }
}

// levelChanged is cleared so that a level-up found for the previous card is not carried over to
// this one. afterBuyingCardPack works it out anew for heroes.
void Card_UI::takeCard(int id, int qty) {
    cardId = id;
    cardQty = qty;
    levelChanged = false;
}

void Card_UI::revealNextInQueue() {
    if (cardIds.empty()) return leaveReplay();
    prepareForPlayingCardAnimationOnly();
    afterBuyingCardPack(false);
}

void Card_UI::prepareForPlayingCardAnimationOnly() {
    takeCard(cardIds.front(), cardQtys.front());
    // The two queues run in parallel and must be popped together, or later cards would get another
    // card's quantity.
    cardIds.pop_front();
    cardQtys.pop_front();
    const JsonView entry = isMagicId(cardId) ? cached(Document::MagicData)["list"].find("magicID", cardId)
                                             : cached(Document::HeroData)["list"].find("heroID", cardId);
    // Packs count from 1 in the data and from 0 in packIndex, so cardPack 3 gives packIndex 2.
    // With 0 the previous packIndex stays.
    if (const int pack = entry["cardPack"].asInt(); pack > 0) packIndex = pack - 1;
}

void Card_UI::afterBuyingCardPack(bool isRedeem) {
    debugLog("afterBuyingCardPack");
    PelkoComm& link = serverLink();
    // Magic cards have no entry in the hero levels, so they skip the comparison below and refresh
    // one document before the reveal.
    if (isMagicId(cardId) && !isRedeem) {
        link.getPlayerMagic();
        return await({EVENT_PLAYER_MAGIC}, &Card_UI::onCardDataReady);
    }

    // The old level must be read before heldLevels is overwritten below, since both flags compare
    // against it. With 1 held and a cardQty of 2, levelChanged is true. With none held, or with
    // the same level again, it is false.
    const int held = heldLevels[cardId];
    cardQty = std::clamp(cardQty, 1, kTopCardLevel);
    maxLevelPending = held >= kTopCardLevel;
    levelChanged = held > 0 && held != cardQty && cardQty > 1;
    // The next card of this hero, in a queue or in case the refresh is refused, starts from here.
    heldLevels[cardId] = cardQty;
    if (isRedeem) return;

    // The tutorial asks the server for nothing and goes straight to the dim.
    if (isTutorial) {
        after(0, [this] { createDraw(packIndex + 1, true, false); });
        return;
    }
    link.getPlayerHero();
    link.getOwnHeroData();
    link.getOwnPlayerHeroData();
    link.getRedeemList();
    await({EVENT_PLAYER_HERO, EVENT_OWN_HERO, EVENT_OWN_PLAYER_HERO, EVENT_SWIPE_SHOP_LIST}, &Card_UI::onCardDataReady);
}

// The pack stage comes in two calls: one brings in the dim, and once that is in, the other builds the pack.
void Card_UI::createDraw(int pack, bool withDim, bool build) {
    // The argument counts packs from 1, which is why callers pass packIndex + 1 to keep the
    // current pack.
    packIndex = pack - 1;
    if (withDim) bringInDim();
    if (build) buildPackStage();
}

void Card_UI::bringInDim() {
    // Touches stay off until the dim's "in" has ended and onDimEnded allows them again.
    canTouch = false;
    pauseSound(0);
    playBGM("Music/Card main theme music loop.m4a", true);
    applyMusicSwitch();
    playSound("Card Draw/card_draw_pack_pop_upV02.m4a");

    for (Layer* layer : {titleLayer, packsLayer, redeemLayer}) layer->setVisible(false);
    drawLayer->setVisible(true);
    showPlaying(dimSkeleton, "in");
}

void Card_UI::onDimEnded(int track) {
    // Both ends of the dim arrive here. After "in" the pack is built; after any other animation
    // the stage is cleared, and a replay goes on to its next card. finishTutorial takes this
    // handler off first, because it clears up by itself.
    if (dimSkeleton->animationOn(track) == "in") {
        allowTouchNextFrame();
        return createDraw(packIndex + 1, false, true);
    }
    removeData(true, isReplay());
    if (isReplay()) revealNextInQueue();
}

void Card_UI::buildPackStage() {
    PackStage::Setup setup{.pack = packIndex + 1,
                           .appeared =
                               [this] {
                                   if (!isTutorial) return;
                                   canTouch = false;
                                   tutorialOverlay->showBubble();
                               },
                           .sliced = [this] { onPackSliced(); },
                           .opened = [this] { flipDrawnCard(); }};
    // A replay shows no swipe points. Otherwise the stage gets the count from before and the
    // present balance, or a fixed pair in the tutorial, where nothing was bought on the server.
    if (isReplay()) {
        replayBackdrop->setVisible(false);
    } else {
        setup.swipePoints =
            isTutorial ? kTutorialSwipePoints : PackStage::SwipePoints{previousSwipePoints, balanceOf("swipePoint")};
    }
    packStage = drawLayer->add(PackStage::create(std::move(setup)));
}

void Card_UI::onPackSliced() {
    // The fade is scheduled under a name so that flipDrawnCard can hand the card a callback that
    // ends it.
    schedule(kMusicFade, 0, fadeOutMusic);
    if (!isTutorial) return;
    after(kTutorialPauseDelay, [this] {
        packStage->setOpeningPaused(true);
        tutorialOverlay->showBubble();
    });
}

void Card_UI::flipDrawnCard() {
    const auto stopFade = [this] { unschedule(kMusicFade); };
    drawnCard = packStage->add(CardReveal::create(revealedCard(), false));
    // The flash gets true for heroes of four stars or more. The magic test comes first, so a magic
    // id is never looked up as a hero.
    packStage->flash(!isMagicId(cardId) && getHeroStarCount(cardId) >= kRareStars);
    if (isMagicId(cardId)) {
        drawnCard->magicCardAnimation(stopFade);
    } else {
        drawnCard->characterCardAnimation(stopFade);
    }
}

void Card_UI::offerMaxLevelReward() {
    // This waits until the drawn card has been up for two seconds. Clearing the flag before the
    // popup opens keeps repeated calls from opening it again, and lets the card be dismissed
    // afterwards.
    if (!maxLevelPending || !drawnCard || drawnCard->secondsShown() < kMaxLevelRewardDelay) return;
    maxLevelPending = false;
    getInstance()->showHeroMaxLevelPopUp(this, getHeroStarCount(cardId));
}

bool Card_UI::isCardDismissable() const {
    const CardReveal* shown = redeemCard ? redeemCard : drawnCard;
    // A card must have been up for one second, so that a stray tap does not remove it. While a
    // max-level reward is pending it stays longer: the popup is due at two seconds, and dismissing
    // the card at one would skip it.
    return shown && shown->secondsShown() >= kLeastShowingTime && !maxLevelPending;
}

void Card_UI::buildCardOutHint() {
    cardOutHint =
        addTapHint(this, kCardOutHint, {Director::winCentre().x, Director::visibleOrigin().y + kCardOutHintHeight});
}

// Once the card may leave, a blinking line says how.
void Card_UI::updateCardOutHint() {
    const bool shows = takesTouches() && isCardDismissable() && !getInstance()->isShowHeroMaxLevelPopUp();
    // The hint is touched just when its state changes, not on each call.
    if (shows != cardOutHint->isVisible()) showTapHint(cardOutHint, shows);
}

void Card_UI::afterCardOut() {
    if (isTutorial) {
        tutorialOverlay->showBubble();
        return;
    }
    // Between two replayed cards touches are off and the loading overlay is up. With an empty
    // queue the screen is left at once, without playing the dim out.
    if (isReplay()) {
        canTouch = false;
        if (cardIds.empty()) return leaveReplay();
        replayBackdrop->setVisible(true);
        showLoading();
    }
    // The rest of the clearing up happens in onDimEnded, once "out" has ended.
    dimSkeleton->play(1, "out");
}

void Card_UI::removeData(bool showPacks, bool keepCardData) {
    titleLayer->setVisible(true);
    showTab(showPacks ? Tab::Packs : Tab::Redeem);
    drawLayer->setVisible(false);
    dimSkeleton->setVisible(false);
    drawLayer->removeAllChildren();
    topLayer->removeAllChildren();
    // The card and the pack stage were children of the layers just emptied. The pointers must be
    // cleared with them, because isCardDismissable and other methods take a non-null pointer for a
    // card on show.
    packStage = nullptr;
    drawnCard = redeemCard = nullptr;
    // A preview or a replay stops here, which leaves the music as it is. The other ways out start
    // the opening theme again.
    if (keepCardData) return;

    pauseBGM();
    pauseSound(0);
    playBGM("Music/UI opening award theme music.m4a", false);
    applyEffectsSwitch();
    applyMusicSwitch();
    HomeState::postponeMainTheme();
}

void Card_UI::leaveReplay() {
    resumeServerLink();
    // The scene the player came from decides where the replay ends: "TreasureLoseStory" calls
    // showTreasure with win false and story true. A name that matches neither a route nor "Story"
    // leads home.
    for (const TreasureRoute& route : kTreasureRoutes) {
        if (fromScene == route.fromScene) return navigator().showTreasure(route.win, route.story, 0);
    }
    if (fromScene == "Story") return hasJustFinishedTheStory() ? navigator().showCredits() : navigator().showStory();
    HomeState::restartMusicCycle();
    navigator().showHome();
}

}  // namespace qm
