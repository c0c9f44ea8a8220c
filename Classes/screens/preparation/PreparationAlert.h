// A pop-up of the second preparation step: a message over one button or two, whose labels grow and shrink with it.
#pragma once

#include <string>
#include <vector>

#include "engine/Skeleton.h"
#include "ui/LabelStyle.h"

namespace qm {

class PreparationAlert : public Skeleton {
public:
    enum class Kind { Notice, Question, Gift };

    struct Button {
        const char* bone;
        Vec2 position;
        int textId;
        Color color;
        const char* pressAnimation;
        const char* sound;
    };

    static const Button kNoticeOk, kGiftOk, kCancel, kConfirm;

    static PreparationAlert* create(Kind kind, const std::string& message);  // Hidden, in the middle of the window.
    PreparationAlert(Kind kind, const std::string& message);

    void keepLabelsStill() { scaledLabels.clear(); }
    // What a gift pop-up hands over, in place of any earlier gift.
    void setGift(const char* picture, int quantity);

    // Both return how long they take. A closing pop-up hides itself at the end. The screen keeps which one is up.
    float open();
    float close(const Button& pressed);
    const Button* buttonAt(Vec2 point) const;  // In the screen's space.

    void update(float dt) override;

private:
    void addButton(const Button& button);
    void addScaledLabel(const char* bone, const std::string& text, const LabelStyle& style, Vec2 position);

    std::vector<const Button*> buttons;
    std::vector<std::pair<Ref<Label>, const char*>> scaledLabels;  // With their bones.
    Ref<Skeleton> itemSkeleton;
};

}  // namespace qm
