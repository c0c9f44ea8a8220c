// The board: its backdrop, the dead pool below it and the camera.
#include <algorithm>

#include "battle/Backdrop.h"
#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Staging.h"
#include "engine/Clock.h"
#include "ui/CustomAction.h"
#include "ui/HomeState.h"
#include "ui/LabelStyle.h"
#include "ui/Sounds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

// Applies to the backdrop, the underground and the dimming picture alike, so that they keep
// fitting one another.
constexpr float kBoardPictureScale = 2;
constexpr Size kDeadPoolPlace{345, 232};
// Anchored so that it hangs below the icon, whose place it shares.
constexpr LabelStyle kDeadPoolLevel{
    .english = {Font::Display, 64, -6, {kBlack, 4}}, .anchor = {0.5f, 1.9f}, .z = 0, .hidden = true};
constexpr float kPanBackSeconds = 0.5f;
constexpr float kShakeStepSeconds = 0.025f;

Sprite* addBoardPicture(Node* board, std::string_view path, Vec2 position, int z = 0) {
    Sprite* picture = UI_Manager::loadImg(board, path, position, z);
    picture->setScale(kBoardPictureScale);
    return picture;
}

}  // namespace

// The backdrop must be there before buildDeadPool(), which measures its height to place the
// underground. A tutorial battle without a story stage gets the duel's backdrop.
void Gameplay::buildBoard() {
    const Backdrop& backdrop =
        storyId != 0 ? Backdrop::ofStage(storyId) : Backdrop::ofDuel(HomeState::bgTextureName, Clock::localTime().hour);
    bgmPath = backdrop.music;
    ambiencePath = backdrop.ambience;

    boardLayer = add(Layer::create());
    backgroundSprite = addBoardPicture(boardLayer, backdrop.picture, winSize.centre());
    for (const Vec2 offset : backdrop.emitters) {
        Particles* particles = boardLayer->add(Particles::create(backdrop.particles));
        particles->setPosition(winSize.centre() + offset);
        particles->setFollow(Particles::Follow::Parent);
        particles->setDuration(Particles::kEndless);
        // Silent until onEnter() restarts them.
        particles->stop();
        backgroundParticles.push_back(particles);
    }
    buildDeadPool();

    dimSkillSprite = addBoardPicture(boardLayer, "ui_gameplay/png/dim_skill.png", winSize.centre(), 1);
    dimSkillSprite->setVisible(false);
}

void Gameplay::buildDeadPool() {
    // Lies one backdrop height below the centre. A picture 1000 high, drawn at double size, puts
    // it 2000 down.
    const Sprite* undergroundSprite = addBoardPicture(boardLayer, "ui_gameplay/bg/backgroud-underground.png",
                                                      winSize.centre() - Vec2{0, deadPoolDepth()});
    Skeleton* revivePositions =
        UI_Manager::loadSkeleton(boardLayer, "ui_gameplay/ui_revive_position", undergroundSprite->position());

    for (int place = 1; place <= kDeadPoolPlaces; ++place) {
        // The bones count from 1 and the slots from 0, so "death1" marks slot 0.
        const Vec2 position = UI_Manager::bonePoint(revivePositions, "death" + std::to_string(place));
        ColorLayer* slot = boardLayer->add(ColorLayer::create({0, 0, 0, 0}, kDeadPoolPlace));
        // A layer is otherwise placed by its corner, but the bone marks the middle of the place.
        slot->setIgnoresAnchorForPosition(false);
        slot->setPosition(position);
        deadPoolSlots.push_back(slot);
        deadPoolLevelLabels.push_back(addLabel(boardLayer, "", kDeadPoolLevel, position));
    }
}

float Gameplay::deadPoolDepth() const {
    return backgroundSprite->contentSize().height * backgroundSprite->scaleY();
}

int Gameplay::deadPoolIndexOf(const Character* character) const {
    const auto found = std::ranges::find(deadPool, character, &Ref<Character>::get);
    return found == deadPool.end() ? -1 : static_cast<int>(found - deadPool.begin());
}

bool Gameplay::isInDeadPool(const Character* character) const {
    return deadPoolIndexOf(character) >= 0;
}

// This can differ from the index in the dead pool. With A, B and C dead and A revived, B is at
// index 0 of the pool at once but stays in place 1 until layOutDeadPool() closes the gap.
int Gameplay::deadPoolPlaceIndexOf(const Character* character) const {
    const auto found = std::ranges::find(deadPoolShown, character, &Ref<Character>::get);
    return found == deadPoolShown.end() ? -1 : static_cast<int>(found - deadPoolShown.begin());
}

Node* Gameplay::deadPoolPlaceOf(const Character* character) const {
    // The revived stay in deadPoolShown for a while, so membership of the pool is checked first.
    // Without it they would still seem to have a place.
    const int place = isInDeadPool(character) ? deadPoolPlaceIndexOf(character) : -1;
    return place >= 0 ? deadPoolSlots[place].get() : nullptr;
}

Skeleton* Gameplay::deadPoolIconOf(const Character* character) const {
    const Node* place = deadPoolPlaceOf(character);
    // The cast holds because layOutDeadPool() puts nothing but one icon skeleton into a slot. The
    // slot is empty again once a revived character's icon has gone.
    return place && !place->children().empty() ? static_cast<Skeleton*>(place->children().front().get()) : nullptr;
}

void Gameplay::layOutDeadPool() {
    // Takes the longest dead, up to the number of slots. A ninth character gets no place until one
    // before it is revived and the pool is laid out again.
    deadPoolShown.assign(deadPool.begin(),
                         deadPool.begin() + std::min(std::ssize(deadPool), std::ssize(deadPoolSlots)));
    for (std::size_t index = 0; index < deadPoolSlots.size(); ++index) {
        const bool occupied = index < deadPoolShown.size();
        deadPoolSlots[index]->removeAllChildren();
        deadPoolLevelLabels[index]->setVisible(occupied);
        if (!occupied) continue;

        Skeleton* icon = UI_Manager::loadSkeleton(deadPoolSlots[index], "char/icon-char", kDeadPoolPlace.centre());
        icon->setGrey(true);
        icon->setSkin(deadPool[index]->body->skin());
        icon->play(0, "static");
        deadPoolLevelLabels[index]->setText("LV " + std::to_string(deadPool[index]->getLv()));
    }
}

void Gameplay::addTeammateToDeadPool(Character* character) {
    deadPool.push_back(character);
    layOutDeadPool();
}

// Returns when the caller may go on: 0 for a character that is not in the pool, else a quarter of
// a second after the icon's animation, which is halfway through the board's way back. An animation
// of 1 second gives 1.25, and the board arrives at 1.5.
float Gameplay::removeTeammateFromDeadPool(Character* character) {
    const int index = deadPoolIndexOf(character);
    if (index < 0) return 0;
    playUnlessMuted("sound/Gameplay/Utilities/confirm_undead.m4a");

    float reviveSeconds = 0;
    // The icon has to be found before the character is erased below, since deadPoolIconOf() knows
    // only those still in the pool.
    if (Skeleton* icon = deadPoolIconOf(character)) {
        reviveSeconds = icon->play(0, "revive-onPress");
        icon->after(reviveSeconds, [icon, level = deadPoolLevelLabels[deadPoolPlaceIndexOf(character)]] {
            level->setVisible(false);
            icon->removeFromParent();
        });
    }
    deadPool.erase(deadPool.begin() + index);

    // The others close the gap once they are out of sight.
    boardLayer->runAction(act::sequence({act::delay(reviveSeconds), CustomMove::create(kPanBackSeconds, {0, 0}),
                                         act::call([this] { layOutDeadPool(); })}));
    return reviveSeconds + 0.25f;
}

void Gameplay::shakeCamera(float delay, float duration, float amplitude) {
    std::vector<Action*> steps{act::delay(delay)};
    // Each round visits four corners in 0.1 seconds, and a round once begun is finished. A
    // duration of 0.25 thus gives three rounds, or 0.3 seconds, and a duration of 0 gives none.
    for (float elapsed = 0; elapsed < duration; elapsed += 4 * kShakeStepSeconds) {
        for (const Vec2 corner : {Vec2{1, 1}, Vec2{1, -1}, Vec2{-1, -1}, Vec2{-1, 1}}) {
            // The corners are places around 0, 0 and not steps from the current one, so shakes
            // that cut each other off do not add up to a drift.
            steps.push_back(act::moveTo(kShakeStepSeconds, corner * amplitude));
        }
    }
    steps.push_back(act::moveTo(kShakeStepSeconds, {0, 0}));
    steps.push_back(act::call([this] { shakeAction = nullptr; }));

    // Two shakes at once would pull the board to different corners, so the new one replaces the
    // old, even one still in its delay.
    boardLayer->stopAction(shakeAction);
    shakeAction = boardLayer->runAction(act::sequence(steps));
}

}  // namespace qm
