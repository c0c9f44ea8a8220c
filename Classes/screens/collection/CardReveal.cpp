/*
 * Turns one card over and tracks when it may be sent away. An event in the flip's animation brings
 * on showFace(), which completes the card at once or, for a hero whose level changed, first shows
 * the level below, counts it up and lights the skills one by one. isComplete ends that chain and
 * lets update() run the timer behind secondsShown(). flyOut() stops the timer again and needs a
 * flip before it, since showWithoutFlip() makes no cardSkeleton to play on.
 */
#include "screens/collection/CardReveal.h"

#include "battle/CardViews.h"
#include "core/Placeholders.h"
#include "engine/Director.h"
#include "ui/Sounds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr const char* kFlipSound = "Card Draw/card_draw_flip_card_over.m4a";
constexpr const char* kLevelUpFlipSound = "Card Draw/card_draw_flip_card_over_super.m4a";

constexpr float kHeroSparkleScale = 0.85f;
constexpr float kFaceGlobalZ = 200;
constexpr float kFlightShare = 0.8f;
constexpr int kDoubleQuantity = 2;

constexpr float kLevelPulseScale = 1.5f;
constexpr float kLevelPulseSeconds = 0.2f;
constexpr float kPauseBeforeSkills = 0.5f;
constexpr int kLargestFixedValue = 4;  // Values up to this are counts and die faces, not amounts.

}  // namespace

float showPlaying(Skeleton* skeleton, std::string_view animation) {
    skeleton->setVisible(true);
    const float length = skeleton->play(0, animation);
    skeleton->update(0);
    return length;
}

CardReveal* CardReveal::create(DrawnCard card, bool dimsBackground) {
    return make<CardReveal>(card, dimsBackground);
}

CardReveal::CardReveal(DrawnCard card, bool dimsBackground) : card(card), dimsBackground(dimsBackground) {
    scheduleUpdate();
}

void CardReveal::update(float dt) {
    if (isComplete) shownTimer += dt;
}

void CardReveal::characterCardAnimation(std::function<void()> faceShown) {
    flip(UI_Manager::getHeroColor(card.id), kHeroSparkleScale, std::move(faceShown));
    UI_Manager::playSound(card.levelChanged ? kLevelUpFlipSound : kFlipSound);
}

void CardReveal::magicCardAnimation(std::function<void()> faceShown) {
    UI_Manager::playSound(kFlipSound);
    flip("magic", 1, std::move(faceShown));
    // Has to follow flip(), which creates cardSkeleton.
    cardSkeleton->setAttachment("card-back", "");
}

void CardReveal::showWithoutFlip() {
    showFace();
}

void CardReveal::flip(const std::string& skin, float sparkleScale, std::function<void()> faceShown) {
    const Vec2 centre = Director::winCentre();
    cardSkeleton = UI_Manager::loadSkeleton(this, "ui_card/card-animation", centre);
    for (const char* slot : {"card-back5", "card-back4", "card-back3", "card-back2"}) {
        cardSkeleton->setAttachment(slot, "");
    }
    if (!skin.empty()) cardSkeleton->setSkin(skin);
    showPlaying(cardSkeleton, "onPress");

    Particles* sparkle = UI_Manager::loadParticle(this, "particles/game-cardIdle.plist", centre.x, centre.y);
    sparkle->setLocalZ(cardSkeleton->localZ() - 1);
    sparkle->setScale(sparkleScale);

    cardSkeleton->onEvent([this, faceShown = std::move(faceShown)](int, const std::string& event) {
        if (event == "start-card-detail") {
            if (faceShown) faceShown();
            applyMusicSwitch();
            UI_Manager::playBGM("Music/Card super draw theme music.m4a", false);
            showFace();
        } else if (event == "end-card-detail") {
            if (cardView) cardView->hideWith("out");
            cardSkeleton->onEvent(nullptr);
        }
    });
}

// A card that the catalogue lacks has no face, and can be sent away like any other.
void CardReveal::showFace() {
    if (card.isMagic()) {
        cardView = createMagicCard(card.id);
    } else {
        heroView = createHeroCard(card.id, card.quantity);
        cardView = heroView.get();
    }
    // Settled before the early return, so that a card without a face still completes and its timer
    // runs. Magic cards have no heroView, so they complete here whatever levelChanged says.
    isComplete = !heroView || !card.levelChanged;
    if (!cardView) return;

    cardView->setPosition(Director::winCentre());
    if (heroView) heroView->setGlobalZ(kFaceGlobalZ);
    cardView->showDimLayerOrNot(dimsBackground);
    addChild(cardView);
    if (!isComplete) {
        // The view was built with the new level, so the older numbers are put over it now, and
        // growingSkills is filled before the effects lead to lightUpSkill().
        showPreviousLevel();
        createLevelUpSkeleton();
    }
    if (card.isMagic() && card.quantity == kDoubleQuantity) showDoubleBadge();
    cardView->showWith("in");
}

void CardReveal::showDoubleBadge() {
    doubleBadge = UI_Manager::loadSkeleton(this, "ui_draw/draw_fx/vfx_x2", Director::winCentre(), 100);
    showPlaying(doubleBadge, "start");
    // The test of the name matters, as the handler can also hear the end of "leave" and would then
    // bring "still" back on a badge that is going.
    doubleBadge->onEnd([this](int track) {
        if (doubleBadge->animationOn(track) == "start") doubleBadge->play(1, "still");
    });
}

float CardReveal::flyOut() {
    // With isComplete left true, update() would count on at the next frame and secondsShown()
    // would not stay 0 during the flight.
    isComplete = false;
    shownTimer = 0;
    if (doubleBadge) doubleBadge->play(2, "leave");
    UI_Manager::playSound("Gameplay/Utilities/card_deck_press_fly_away.m4a");
    // An animation of 1 second is given as 0.8, so the caller moves on before its very end.
    return kFlightShare * cardSkeleton->play(0, "onPress-cardOut");
}

void CardReveal::showPreviousLevel() {
    const int previousLevel = card.quantity - 1;
    heroView->levelLabel->setText(std::to_string(previousLevel));

    const std::vector<int> ids = UI_Manager::getHeroSkillIDs(card.id);
    const std::vector<int> values = UI_Manager::getHeroSkillValues(card.id);
    for (int index = 0; index < kSkillCount && index < std::ssize(ids) && index < std::ssize(values); ++index) {
        if (!UI_Manager::skillIsValues(ids[index])) continue;
        Label* label = heroView->skillDetailLabels()[index];
        // The label still holds the text for the new level; it is kept here before the older text
        // replaces it.
        growingSkills.push_back({index, label->text()});
        // The listed value is that of level 1, and amounts grow by 1 a level: for a card that has
        // reached level 3, a base of 10 reads 10 + 2 - 1 = 11, while a base of 4 stays 4.
        const int value = values[index] + (values[index] > kLargestFixedValue ? previousLevel - 1 : 0);
        label->setText(fillPlaceholders(UI_Manager::getHeroSkillDesTextByID(ids[index]), {value}));
    }
}

void CardReveal::createLevelUpSkeleton() {
    const Vec2 centre = Director::winCentre();
    Skeleton* effect = UI_Manager::loadSkeleton(this, "ui_draw/levelup_fx/effect_lvup", centre, 1);
    Skeleton* banner = UI_Manager::loadSkeleton(this, "ui_draw/levelup_fx/lvup", centre, 1);
    skillEffect = UI_Manager::loadSkeleton(this, "ui_draw/levelup_fx/lvup-skill", centre, 300);
    skillEffect->setVisible(false);

    showPlaying(effect, "animation");
    showPlaying(banner, "animation");
    effect->onEnd([this, effect](int) {
        effect->setVisible(false);
        countLevelUp();
    });
    banner->onEnd([effect](int) { effect->setVisible(false); });
}

void CardReveal::countLevelUp() {
    // The number changes at the peak of the pulse, 0.2 seconds in; the skills begin 0.9 seconds
    // after the start.
    heroView->levelScaleNode->runAction(act::sequence({
        act::scaleTo(kLevelPulseSeconds, kLevelPulseScale),
        act::call([this] { heroView->levelLabel->setText(std::to_string(card.quantity)); }),
        act::scaleTo(kLevelPulseSeconds, 1),
        act::delay(kPauseBeforeSkills),
        act::call([this] { lightUpSkill(0); }),
    }));
}

// Lights one entry of growingSkills and calls itself for the next when its animation completes.
// Running past the end, which an empty list does at once, is what completes the card. Track and
// animation take the skill's number: index 2 plays "skill3" on track 3. The handlers compare the
// track, so that news from another skill's track neither changes a text nor skips ahead.
void CardReveal::lightUpSkill(std::size_t position) {
    if (position >= growingSkills.size()) {
        isComplete = true;
        return;
    }
    const int number = growingSkills[position].index + 1;
    UI_Manager::playSound("Card Draw/card_draw_skill_light_up.m4a");
    skillEffect->setVisible(true);
    skillEffect->play(number, "skill" + std::to_string(number));
    skillEffect->onEvent([this, position, number](int track, const std::string& event) {
        const GrowingSkill& skill = growingSkills[position];
        if (track == number && event == "change text")
            heroView->skillDetailLabels()[skill.index]->setText(skill.newText);
    });
    skillEffect->onComplete([this, position, number](int track) {
        if (track == number) lightUpSkill(position + 1);
    });
}

}  // namespace qm
