// One card turning over: the flip, its face, the count up to a new level, and its flight off the screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/BattleTypes.h"
#include "engine/Skeleton.h"

namespace qm {

class Card;
class CharacterCard;

struct DrawnCard {
    int id = 0;
    int quantity = 0;  // A hero's level, or how many copies of a magic card came.
    bool levelChanged = false;

    bool isMagic() const { return isMagicId(id); }
};

class CardReveal : public Layer {
public:
    static CardReveal* create(DrawnCard card, bool dimsBackground);
    CardReveal(DrawnCard card, bool dimsBackground);

    // Each starts the reveal. The flips call `faceShown` when the face comes into view.
    void characterCardAnimation(std::function<void()> faceShown = {});
    void magicCardAnimation(std::function<void()> faceShown = {});
    void showWithoutFlip();

    // How long the card has been complete; 0 before that, and once it is leaving.
    float secondsShown() const { return shownTimer; }
    // Returns the seconds after which the card is as good as gone.
    float flyOut();

    void update(float dt) override;

private:
    // A skill whose number grows with the level.
    struct GrowingSkill {
        int index;
        std::string newText;
    };

    void flip(const std::string& skin, float sparkleScale, std::function<void()> faceShown);
    void showFace();
    void showDoubleBadge();

    void createLevelUpSkeleton();
    void showPreviousLevel();
    void countLevelUp();
    void lightUpSkill(std::size_t position);

    DrawnCard card;
    bool dimsBackground;
    bool isComplete = false;
    float shownTimer = 0;

    Ref<Skeleton> cardSkeleton;
    Ref<Card> cardView;
    Ref<CharacterCard> heroView;  // The same view, when it is a hero's.
    Ref<Skeleton> doubleBadge;
    Ref<Skeleton> skillEffect;
    std::vector<GrowingSkill> growingSkills;
};

// Shows a skeleton that was hidden, already in the first pose of its animation, and returns the animation's length.
float showPlaying(Skeleton* skeleton, std::string_view animation);

}  // namespace qm
