// A team's deck of heroes and magic, and the player's reroll items.
#include <algorithm>
#include <array>

#include "battle/Character.h"
#include "battle/CharacterCard.h"
#include "battle/Gameplay.h"
#include "battle/MagicCard.h"
#include "battle/Team.h"
#include "battle/actions/Magic.h"
#include "net/PelkoComm.h"
#include "ui/TutorialObj.h"

namespace qm {
namespace {

constexpr std::array kCardBackSlots{"card-back", "card-back2", "card-back3", "card-back4", "card-back5"};
constexpr std::array kDeckSkins{"magic", "green", "red", "blue"};  // By face.

constexpr float kCardHoldTime = 2;
constexpr float kScriptedHoldTime = 1.5f;

// The first tutorial battle explains hero cards in this round, and these steps of its script move a card on.
constexpr int kHeroLessonRound = 2;
constexpr int kPressCardStep = 20;
constexpr int kHeroCardOutStep = 22;
constexpr int kMagicCardOutStep = 26;

template <class CardType>
CardType* findByIndex(const std::vector<Ref<CardType>>& cards, int cardResult) {
    // Cards are matched by their own index and not by their place in the list, which shifts as
    // other cards leave.
    const auto card = std::ranges::find(cards, cardResult, &CardType::getCardResult);
    return card == cards.end() ? nullptr : card->get();
}

}  // namespace

int Team::cardsLeft() const {
    return static_cast<int>(magics.size() + notAppearedTeammates.size());
}

int Team::getAndUseCardResult() {
    if (cardOrder.empty()) return -1;
    const int cardResult = cardOrder.front();
    cardOrder.pop_front();
    return cardResult;
}

Character* Team::findCharacterCard(int cardResult) const {
    return findByIndex(notAppearedTeammates, cardResult);
}

Magic* Team::findMagicCard(int cardResult) const {
    return findByIndex(magics, cardResult);
}

void Team::randomNextActionIfResultIsOne() {
    // Draws until an index belongs to a card that is still in the deck. Entries for unknown ids or
    // for characters already called match nothing and are thrown away: with the order 1, 4, 2 and
    // only card 2 left, the first two are skipped. If the order runs out, the stop banner leads to
    // the next step.
    while (!cardOrder.empty()) {
        const int cardResult = getAndUseCardResult();
        if (Character* character = findCharacterCard(cardResult)) return useCharacterCard(character, true);
        if (Magic* magic = findMagicCard(cardResult)) return useMagic(magic);
    }
    battle().showStopBanner(battle().stopTurnAnim, [] { battle().next(); });
}

void Team::setCardAnimationDetails(int cardsLeft, int face) {
    // With three cards left, the first three slots show a card back. More than five look the same
    // as five.
    for (int below = 0; const char* slot : kCardBackSlots)
        cardDeckAnimation->setAttachment(slot, below++ < cardsLeft ? "card-back" : "");
    // A face outside the table, such as -1, keeps the current skin.
    if (face >= 0 && face < std::ssize(kDeckSkins)) cardDeckAnimation->setSkin(kDeckSkins[face]);
}

bool Team::isScriptedRound(int round) const {
    return isPlayer() && battle().isTutorialRound(1, round);
}

void Team::useCharacterCard(Character* character, bool continues) {
    continueAfterCard = continues;
    cardCharacter = character;
    const float wait = cardReveal.dealIn({.deckTeam = this,
                                          .owner = character->getTeam(),
                                          .drawer = this,
                                          .view = character->cardView,
                                          .face = character->getAttritbuteType(),
                                          .leavesFaceUp = !isPlayer(),
                                          .particleScale = {character->body->scaleX(), character->body->scaleY()}});
    // Kept in a member because the wait below, a tap or a tutorial step may each be what starts
    // it.
    cardPressAction = act::call([this] { pressCard(); });
    // In the scripted round, taps are ignored and no timer runs, so the card stays until the
    // tutorial reaches its press step.
    canTapCard = !isScriptedRound(kHeroLessonRound);
    if (canTapCard)
        cardWaitAction = runAction(act::sequence({act::delay(wait), cardPressAction}));
    else
        battle().tutorialObj->showBubble();
}

void Team::skipCardWait() {
    // Only the player's own draw can be hurried, and only once per card.
    if (!canTapCard || !isPlayer()) return;
    canTapCard = false;
    // The waiting sequence ends in the same press action, so it has to stop first, or the card
    // would be pressed twice.
    stopAction(std::exchange(cardWaitAction, nullptr));
    runAction(cardPressAction);
}

void Team::pressCard() {
    // Clearing these first keeps a further tap or a repeated tutorial step from pressing the same
    // card again.
    canTapCard = false;
    cardWaitAction = nullptr;
    cardPressAction = nullptr;
    const float pressLength = cardReveal.press();
    // The card may come from the other side's deck. The character has to change sides before
    // callTeammate puts it on this board.
    if (cardCharacter->getTeam() != this) takeOver(cardCharacter);
    holdShownCard(pressLength, kHeroLessonRound, [this] { sendCardOut(); });
}

void Team::holdShownCard(float pressLength, int tutorialRound, std::function<void()> cardOutAction) {
    if (!isScriptedRound(tutorialRound)) {
        after(pressLength + kCardHoldTime, std::move(cardOutAction));
        return;
    }
    // The sequence is only built here. onTutorialEvent starts it, so its delay counts from the
    // tutorial step and not from the press.
    cardShowAction = act::sequence({act::delay(pressLength + kScriptedHoldTime), act::call(std::move(cardOutAction))});
    after(pressLength, [] { battle().tutorialObj->showBubble(); });
}

void Team::onTutorialEvent(const std::string& trigger) {
    if (!isPlayer() || battle().getTutorialIdx() != 1) return;
    const auto isStep = [&](int step) { return trigger == battle().tutorialObj->getTriggerString(step); };
    // Each action is taken out of its member before it runs, so a repeated trigger finds nothing
    // to start.
    if (cardPressAction && isStep(kPressCardStep))
        runAction(std::exchange(cardPressAction, nullptr));
    else if (cardShowAction && (isStep(kHeroCardOutStep) || isStep(kMagicCardOutStep)))
        runAction(std::exchange(cardShowAction, nullptr));
}

void Team::sendCardOut() {
    // Each stage waits for the seconds that the one before it returns: the card flies out, the
    // character appears, and then its arrival is handled.
    after(cardReveal.sendOut(), [this] {
        cardReveal.hideDeck();
        after(callTeammate(cardCharacter, false, 0, nullptr), [this] { onCardArrived(); });
    });
}

void Team::onCardArrived() {
    DeckReveal::removeParticles();
    enforceBoardLimit(cardCharacter, [this] { finishCard(); });
}

void Team::finishCard() {
    cardCharacter = nullptr;
    // Cards drawn by randomNextActionIfResultIsOne pass true here and end in a check of the
    // result; others go straight to the next step.
    if (continueAfterCard)
        battle().chkIfWinOrLose();
    else
        battle().next();
}

// The player's magic cards are used up for good, so the server has to agree, whoever casts them.
void Team::useMagic(Magic* magic) {
    // The card is parked here first. A player's magic outside the tutorials then stops at the
    // request, and a later call with null casts it. Other magic is cast within the same call. Null
    // with nothing pending does nothing.
    if (magic) pendingMagic = magic;
    if (magic && magic->getTeamType() == TEAM_PLAYER && battle().getTutorialIdx() == 0) {
        battle().awaitMagicAnswer();
        serverLink().useMagic(magic->getCardId());
    } else if (pendingMagic) {
        // The member is emptied before the cast, so a second call with null cannot cast the same
        // card again.
        std::exchange(pendingMagic, nullptr)->actionWithDelay(this, 0, true, true);
    }
}

void Team::removeMagic(Magic* magic) {
    magic->cardView->removeFromParent();
    // This takes the magic out of the deck but does not destroy it, as it is still a child of its
    // team's node.
    std::erase(magics, magic);
}

void Team::showRerollItemCountDisplayOrNot(bool show) {
    Gameplay& scene = battle();
    Skeleton* button = scene.rollButton;
    if (show) {
        // The reset comes before the attachments, which it would otherwise undo.
        button->setToSetupPose();
        for (const char* slot : {"_images/ui/pvp-icon-reroll", "_images/ui/opponent_base"})
            button->setAttachment(slot, slot);
        button->setAttachment("btn", getIfHaveRerollItemOrNot() ? "_images/ui/btn-green" : "_images/ui/btn-green_dim");
        rerollCountLabel->setText("x" + std::to_string(rerollItemCount));
    } else {
        for (const char* bone : {"btn_reroll", "empty", "timebar"}) button->bone(bone).y = button->bone("btn_roll").y;
        button->clearTrack(0);
    }
    button->setVisible(show);
    rerollCountLabel->setVisible(show);
    scene.rollButtonSideLabel->setVisible(show);
    scene.rollButtonTextLabel->setVisible(show);
}

void Team::beforeUseRerollItem() {
    // The item is spent before the server answers, and refundRerollItem is the way to give it
    // back.
    --rerollItemCount;
    showRerollItemCountDisplayOrNot(false);
    setLocalZ(0);
    for (Character* character : appearedTeammates) character->hideActionDetails();
    // A tutorial rolls again at once. Otherwise this only sends the request, and the roll waits
    // for a separate call of useRerollItem.
    if (battle().getTutorialIdx() != 0)
        useRerollItem();
    else
        serverLink().useReroll();
}

void Team::useRerollItem() {
    battle().rerollDice(false);
}

}  // namespace qm
