// The tutorial's guide: speech bubbles, a highlight and a pointing arrow, driven by a queue of steps.
// Each step that becomes current dispatches kEvent with its text; a trigger step then waits for the screen.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Label.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"

namespace qm {

// A bubble kind may be negated: a tap then does not advance it.
enum TutorialStepKind : int {
    TUTORIAL_STEP_TRIGGER = 0,
    TUTORIAL_STEP_BUBBLE_MIDDLE = 1,
    TUTORIAL_STEP_BUBBLE_TOP = 2,
    TUTORIAL_STEP_BUBBLE_BOTTOM = 3,
    TUTORIAL_STEP_BIG_ALERT = 10,
};

class TutorialObj : public Node {
public:
    static constexpr const char* kEvent = "tutorialEvent";

    static TutorialObj* create();
    bool init();

    // Appends steps; the three lists are parallel.
    void setBubbleDetails(const std::vector<int>& kinds, const std::vector<std::string>& texts,
                          const std::vector<std::string>& triggers);
    // Appends one step whose text is also its trigger.
    void addStep(int kind, const std::string& text);
    // Counted from the first step ever queued; "" past the end.
    std::string getTriggerString(int index) const;

    // Each returns the seconds that it takes.
    float showBubble();
    float changeBubbleToNextPosAndTxt();
    float hideBubble();

    void showSelector(std::string_view animationName, float globalZ);
    void hideSelector();
    void showArrowWithPos(std::string_view animationName);
    void hideArrowWithPos();

    Vec2 getBubblePosPlusBonePos(bool bigBubble, std::string_view boneName) const;
    Size getBubbleBoneScale(bool bigBubble, std::string_view boneName) const;

    bool waitsForTap() const;

    void update(float dt) override;

private:
    Skeleton* addPart(std::string_view path, float globalZ);
    Skeleton* visibleBubble() const;
    void placeBubble(int kind);
    void followBubble(Skeleton* bubble);

    Ref<Skeleton> smallBubble;
    Ref<Skeleton> bigBubble;
    Ref<Sprite> portrait;
    Ref<Label> textLabel;
    Ref<Skeleton> arrowBox;
    Ref<Skeleton> selector;
    Ref<Skeleton> arrow;
    std::deque<int> stepKinds;
    std::deque<std::string> stepTexts;
    std::vector<std::string> triggerTexts;
    bool canTapToNext = false;
};

}  // namespace qm
