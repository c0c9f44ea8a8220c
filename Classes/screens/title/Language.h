// The choice between English and traditional Chinese, on the way to the title screen.
#pragma once

#include "ui/MenuScreen.h"

namespace qm {

class Language : public MenuScreen {
public:
    static Language* create();
    bool init();

private:
    struct Choice;

    void addChoice(const Choice& choice);
    bool onTouchBegan(Vec2 point);
    void choose(const Choice& choice);

    static const Choice kChoices[2];

    Ref<Skeleton> languageSkeleton;
    Weak<Label> chineseLabel;
    Weak<Label> englishLabel;
    bool acceptsChoice = true;
};

}  // namespace qm
