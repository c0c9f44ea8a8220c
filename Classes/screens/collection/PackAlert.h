// The question before a pack is bought, with the balance now and afterwards.
#pragma once

#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/Skeleton.h"

namespace qm {

class PackAlert : public ColorLayer {
public:
    enum class Answer { None, Cancel, Confirm };

    // `closed` is called each time the alert has finished closing.
    static PackAlert* create(std::function<void()> closed);
    explicit PackAlert(std::function<void()> closed);

    void open(const std::string& question, const char* currency, int balance, int price);
    void close();
    // Presses the button under the point, if there is one.
    Answer press(Vec2 point);

private:
    Ref<Skeleton> box;
    Ref<Skeleton> okButton;
    Ref<Skeleton> cancelButton;
    Ref<Node> texts;
    Ref<Label> messageLabel;
    Ref<Label> nowLabel;
    Ref<Label> afterLabel;
};

}  // namespace qm
