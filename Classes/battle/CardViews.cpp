/*
 * Makes cards without a battle and presents them on any screen. The null team passed for a hero
 * ends Character's set-up after its skills and body, before its sounds, button and battle card.
 */
#include "battle/CardViews.h"

#include "battle/Character.h"
#include "battle/actions/Magic.h"
#include "engine/Director.h"

namespace qm {
namespace {

constexpr float kPresentedGlobalZ = 200;

}  // namespace

CharacterCard* createHeroCard(int heroId, int level) {
    Character* character = Character::createFromCatalogue(0, nullptr, heroId, level);
    return character ? CharacterCard::create(character) : nullptr;
}

MagicCard* createMagicCard(int magicId) {
    Magic* magic = Magic::createFromCatalogue(0, nullptr, magicId);
    return magic ? MagicCard::create(magic) : nullptr;
}

void presentCard(Card* card, Node* parent, int localZ) {
    if (!card) return;
    // The point is in the parent's coordinates, so the parent's origin should be the window's
    // corner.
    card->setPosition(Director::winSize().centre());
    card->showDimLayerOrNot(true);
    card->setGlobalZ(kPresentedGlobalZ);
    parent->addChild(card, localZ);
    card->showWith("in");
}

}  // namespace qm
