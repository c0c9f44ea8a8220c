// The scripts of the two tutorial battles: their fixed dice, what the guide says, and what each step does to the scene.
// The turn machine calls up the guide's next step wherever a lesson is due, and a trigger step hands the turn back.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Node.h"
#include "ui/TutorialObj.h"

namespace qm {

class Character;
class CharacterCard;
class Gameplay;

class BattleTutorial : public Node {
public:
    static BattleTutorial* create(Gameplay& scene);
    explicit BattleTutorial(Gameplay& scene) : scene(scene) {}
    bool init();

    // Some lessons turn the front character down. A choice that is allowed ends the lesson.
    bool allowsChoiceOf(const Character* character);
    // Returns the character that the guide has been pointing at.
    Character* endSpotlight();

    void update(float dt) override;

private:
    using Reaction = std::function<void()>;

    void say(TutorialStepKind place, int textId, Reaction reaction = {});
    void trigger(const std::string& name, Reaction reaction = {});
    void addStep(TutorialStepKind kind, const std::string& text, Reaction reaction);
    Reaction pointAt(const char* arrow);

    void scriptFirstBattle();
    void scriptOpening();
    void scriptFirstRoll();
    void scriptCardDraws();
    void scriptSecondBattle();
    void scriptInstantPrize();

    Character* teammate(int place) const;
    void highlight(Node* node);
    void endHighlight(Node* node);
    void showCard();
    void openChoice();
    void startSpotlight();
    void holdForGuide(Skeleton* skeleton, const char* arrow);
    void finishWonPrize();

    Gameplay& scene;
    TutorialObj* guide = nullptr;
    Weak<CharacterCard> tutorialCard;
    std::map<std::string, Reaction> reactions;
    Weak<Listener> tutorialEventListener;
};

}  // namespace qm
