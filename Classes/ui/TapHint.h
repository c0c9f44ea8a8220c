// The line "- Tap to continue -" that tells the player a tap moves on. It blinks while it shows, alike wherever it
// stands.
#pragma once

#include "ui/LabelStyle.h"

namespace qm {

// Adds it hidden, whatever the style says.
Label* addTapHint(Node* parent, const LabelStyle& style, Vec2 position);

// Shows it blinking from full strength, or hides it still.
void showTapHint(Label* hint, bool shows);

}  // namespace qm
