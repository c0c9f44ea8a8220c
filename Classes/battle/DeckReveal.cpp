/*
 * Stages the reveal of a drawn card on a team's deck skeleton, together with the card's own view,
 * sounds and particles. dealIn() comes first, because it stores the setup that the later steps
 * read; press(), sendOut() and hideDeck() then carry the card through to its exit. The first three
 * return seconds for the caller to wait, as nothing here starts the next step. The particles are
 * listed in the battle, not in this object.
 */
#include "battle/DeckReveal.h"

#include <algorithm>

#include "battle/Card.h"
#include "battle/Gameplay.h"
#include "battle/Staging.h"
#include "battle/Team.h"
#include "ui/Sounds.h"

namespace qm {
namespace {

constexpr const char* kAmbienceSound = "sound/Gameplay/Utilities/card_deck_amb.m4a";
constexpr const char* kSlideInSound = "sound/Gameplay/Utilities/card_deck_slide_in.m4a";
constexpr const char* kPressSound = "sound/Gameplay/Utilities/card_deck_press_on.m4a";
constexpr const char* kFlyAwaySound = "sound/Gameplay/Utilities/card_deck_press_fly_away.m4a";
constexpr const char* kFaceUpOutSound = "sound/Prize Draw/chest_slide_in.m4a";

constexpr float kIdleParticlesLinger = 0.5f;

struct Animations {
    const char* in;
    const char* idle;
    const char* press;  // Null: the card lies face up from the start.
};
constexpr Animations kPlayersCard{"in", "idle", "onPress"};
constexpr Animations kTakenFromOpponent{"enemy-in", "enemy-idle", "enemy-onPress"};
constexpr Animations kOpponentsOwnCard{"newEnemy-in", "newEnemy-idle", nullptr};
// Played by the deck and by the card view, so that both leave together.
constexpr const char* kFaceUpOut = "newEnemy-onPress";

// The owner decides first: a player's card looks the same whoever draws it. For an opponent's card
// it matters who draws: the player has to press it, the opponent shows it face up.
const Animations& animationsOf(const DeckReveal::Setup& setup) {
    if (setup.owner->isPlayer()) return kPlayersCard;
    return setup.drawer->isPlayer() ? kTakenFromOpponent : kOpponentsOwnCard;
}

Skeleton* resetDeck(Team* team, int cardsLeft, int face) {
    Skeleton* deck = team->cardDeckAnimation;
    // The track is cleared first, or the old animation would pose the deck again. The count and
    // face follow the reset, so that it cannot undo them.
    deck->clearTrack(0);
    deck->setToSetupPose();
    team->setCardAnimationDetails(cardsLeft, face);
    return deck;
}

}  // namespace

float DeckReveal::dealIn(Setup newSetup) {
    setup = std::move(newSetup);
    showSkillDim();
    setup.drawer->cardDeckHintLabel->setVisible(true);

    const Animations& animations = animationsOf(setup);
    // The deck shown and the number of cards on it can come from different teams: the count is the
    // owner's.
    Skeleton* deck = resetDeck(setup.deckTeam, setup.owner->cardsLeft(), setup.face);
    deck->setVisible(true);
    float in = deck->play(0, animations.in);
    float idle = deck->queue(0, animations.idle, true);
    if (animations.press) {
        playUnlessMuted(kAmbienceSound);
        playUnlessMuted(kSlideInSound);
    } else {
        in = std::max(in, setup.view->showWith(animations.in));
        // Deck and view play the same pair of animations, and the longer of each counts. Entrances
        // of 0.6 and 0.8 with idles of 2.0 and 1.5 make 0.8 + 2.0 = 2.8, which covers one pass of
        // the looping idle.
        idle = std::max(idle, setup.view->cardSkeleton->queue(0, animations.idle, true));
        // A card that lies face up sounds pressed on arrival, since press() returns before its own
        // sound.
        playUnlessMuted(kPressSound);
    }
    startParticles("particles/game-cardIdle.plist");
    followCardEvents();
    return in + idle;
}

void DeckReveal::followCardEvents() {
    Skeleton* deck = setup.deckTeam->cardDeckAnimation;
    // Captures copies of the view and the flag, so a later setup does not change what this
    // listener does.
    deck->onEvent([deck, view = setup.view, leavesFaceUp = setup.leavesFaceUp](int, const std::string& event) {
        if (!view) return;
        if (event == "start-card-detail") {
            view->showWith("in");
        } else if (event == "end-card-detail") {
            if (!leavesFaceUp) view->hideWith("out");
            // Stays last, because it takes down the very listener that is running.
            deck->onEvent(nullptr);
        }
    });
}

float DeckReveal::press() {
    setup.drawer->cardDeckHintLabel->setVisible(false);
    // Swapping the list out first leaves it empty for the press particles. The idle ones linger
    // for half a second and then remove themselves, out of reach of removeParticles().
    for (const Ref<Particles>& particles : std::exchange(battle().cardParticles, {}))
        particles->runAction(act::sequence({act::delay(kIdleParticlesLinger), act::removeSelf()}));
    startParticles("particles/game-cardonPress.plist");

    const char* animation = animationsOf(setup).press;
    Skeleton* deck = resetDeck(setup.deckTeam, animation ? setup.owner->cardsLeft() : 0, setup.face);
    // A face-up card has no press animation, so its deck is reset with a count of 0 and there is
    // nothing to wait for.
    if (!animation) return 0;
    playUnlessMuted(kPressSound);
    return deck->play(0, animation);
}

float DeckReveal::sendOut() {
    // Otherwise the view was already told to hide at the "end-card-detail" event.
    if (setup.leavesFaceUp) setup.view->hideWith(kFaceUpOut);
    playUnlessMuted(setup.leavesFaceUp ? kFaceUpOutSound : kFlyAwaySound);
    return setup.deckTeam->cardDeckAnimation->play(0, setup.leavesFaceUp ? kFaceUpOut : "onPress-cardOut");
}

void DeckReveal::hideDeck() {
    battle().dimSkillSprite->setVisible(false);
    setup.deckTeam->cardDeckAnimation->setVisible(false);
    setup.view->setVisible(false);
}

void DeckReveal::startParticles(const char* plistPath) {
    const Skeleton* deck = setup.deckTeam->cardDeckAnimation;
    // One below the deck's z, so the particles glow behind it.
    Particles* particles = battle().hudLayer->add(Particles::create(plistPath), deck->localZ() - 1);
    particles->setPosition(deck->position());
    particles->setRemovesItselfWhenDone(true);
    particles->setFollow(Particles::Follow::Parent);
    // Emits for the length of one particle's life, after which the system fades out and removes
    // itself.
    particles->setDuration(particles->particleLife());
    particles->setScale(setup.particleScale.x, setup.particleScale.y);
    battle().cardParticles.push_back(particles);
}

void DeckReveal::removeParticles() {
    // Takes them away at once, without the linger that press() grants.
    for (const Ref<Particles>& particles : std::exchange(battle().cardParticles, {})) particles->removeFromParent();
}

}  // namespace qm
