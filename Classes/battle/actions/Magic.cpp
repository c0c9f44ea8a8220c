/*
 * Creates a team's magic card and takes it from the deck to its effect. A cast starts with the
 * reveal on the owner's deck, goes on to the press and the card's way out, and ends by starting
 * the action detail; each step is scheduled by the one before. A tap can cut the first wait short.
 * When another team plays the card, that team is remembered from the start of the reveal until the
 * action begins.
 */
#include "battle/actions/Magic.h"

#include <utility>

#include "battle/Gameplay.h"
#include "battle/MagicCard.h"
#include "battle/Team.h"
#include "battle/actions/ActionDetail.h"
#include "net/PelkoComm.h"

namespace qm {
namespace {

// The round of the first tutorial battle that explains magic cards.
constexpr int kMagicLessonRound = 3;

}  // namespace

Magic* Magic::create(int cardResult, Team* owner, JsonView magicData, EffectView effectDef, bool noUI) {
    Magic* magic = make<Magic>(cardResult, owner, magicData, effectDef);
    magic->init(MoveValues::read(magicData, magicData["nameID"].asInt()),
                noUI ? MoveEffects{} : MoveEffects::read(effectDef));
    if (!noUI) magic->addCardView();
    return magic;
}

Magic* Magic::createFromCatalogue(int cardResult, Team* owner, int magicId) {
    const JsonView entry = cached(Document::MagicData)["list"].find("magicID", magicId);
    if (entry.isNull()) return nullptr;
    return create(cardResult, owner, entry, magicEffectDefinition(magicId), owner == nullptr);
}

Magic::Magic(int cardResult, Team* owner, JsonView magicData, EffectView effectDef)
    : cardResult(cardResult),
      cardId(magicData["magicID"].asInt()),
      actionId(magicData["id"].asInt()),
      star(magicData["star"].asInt()),
      effectFile(effectDef["skinName"].asString()),
      effectAnimation(effectDef["effectAnimation"].asString()),
      effectAnimationForEnemy(effectDef["effectAnimationForEnemy"].asString()),
      ownerTeam(owner) {
    SoundCue sound = SoundCue::read(effectDef["effectSoundEffect"]);
    soundPath = std::move(sound.path);
    soundLoop = sound.loop;
    soundVolume = sound.volume;
    soundDelay = sound.delay;
}

void Magic::addCardView() {
    cardView = battle().hudLayer->add(MagicCard::create(this));
    cardView->setPosition(battle().winSize.centre());
    cardView->setVisible(false);
    // The magic holds its view by Ref, so the listener takes only a weak pointer back and ignores
    // taps once the magic is gone.
    cardView->listenToTouches({.began = [magic = Weak(this)](const Touch&) {
        if (magic) magic->skipIdleWait();
        return false;
    }});
}

_teamTypes Magic::getTeamType() const {
    return ownerTeam->getType();
}

Team* Magic::castingTeam() const {
    return borrowingTeam ? borrowingTeam : ownerTeam;
}

void Magic::actionWithDelay(Team* team, float delay, bool, bool removeAfter) {
    // Null when the owner plays its own card; castingTeam then falls back to the owner.
    borrowingTeam = team == ownerTeam ? nullptr : team;
    const float wait = delay + reveal.dealIn({.deckTeam = ownerTeam,
                                              .owner = ownerTeam,
                                              .drawer = team,
                                              .view = cardView,
                                              .leavesFaceUp = !borrowingTeam && !ownerTeam->isPlayer()});
    // With nothing to wait for, the card is cast within this call, and the press, the way out and
    // the tap have no part in it.
    if (wait <= 0) {
        team->cardDeckHintLabel->setVisible(false);
        cast(removeAfter);
        return;
    }
    // Kept apart from the sequence, so that a tap can run this same step without the rest of the
    // wait.
    revealEnd = act::call([this, removeAfter] { pressDeck(removeAfter); });
    revealSequence = ownerTeam->runAction(act::sequence({act::delay(wait), revealEnd}));
}

void Magic::skipIdleWait() {
    // The sequence pointer is null before the wait and after it, so a second or late tap cannot
    // press the deck twice. Taps count only while the player's team is the caster.
    if (!revealSequence || !castingTeam()->isPlayer()) return;
    ownerTeam->stopAction(std::exchange(revealSequence, nullptr));
    ownerTeam->runAction(revealEnd);
}

void Magic::pressDeck(bool removeAfter) {
    revealSequence = nullptr;
    revealEnd = nullptr;
    ownerTeam->holdShownCard(reveal.press(), kMagicLessonRound, [this, removeAfter] { sendCardOut(removeAfter); });
}

void Magic::sendCardOut(bool removeAfter) {
    ownerTeam->after(reveal.sendOut(), [this, removeAfter] { cast(removeAfter); });
}

void Magic::cast(bool removeAfter) {
    reveal.hideDeck();
    DeckReveal::removeParticles();
    action();
    // The card leaves its team last, after action has used its texts, bundles and detail.
    if (removeAfter) ownerTeam->removeMagic(this);
}

void Magic::action() {
    Team* caster = castingTeam();
    // The caster is read before this line; the other way round, a borrowed card would be cast for
    // its owner.
    borrowingTeam = nullptr;
    // The animation follows the caster, not the owner: a rival's card played by the player's team
    // uses effectAnimation.
    actionDetail->findTarget(caster, nullptr, effectFile,
                             caster->isPlayer() ? effectAnimation : effectAnimationForEnemy, soundPath, soundLoop,
                             soundVolume, soundDelay, effectBefore, effectGo, effectLoop, effectAfterLoop);
}

}  // namespace qm
