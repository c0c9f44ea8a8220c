// Two black bars that cover what a wide screen shows beyond the game's portrait strip.
#pragma once

#include "engine/Node.h"

namespace qm {

class ScreenBorder : public Node {
public:
    static ScreenBorder* create();
    bool init();

private:
    Ref<ColorLayer> leftBar;
    Ref<ColorLayer> rightBar;
};

// How wide the portrait strip is that the border leaves in sight: the visible width, or less on a wide screen.
float stripWidth();

// A new scene that holds the screen, which gets its border. Every screen is shown through this.
Scene* sceneWith(Node* screen);

}  // namespace qm
