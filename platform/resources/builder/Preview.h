// A contact sheet of the pictures and skeletons of a description, for looking at art without the game.
#pragma once

#include "drawing/Canvas.h"

namespace art {

struct PreviewOptions {
    // Keeps the cells whose caption contains this.
    std::string only;
    // The name of an animation, perhaps followed by "@" and a time; without one, its end.
    std::string pose;
    bool boxes = false;
};

Canvas contactSheet(const Block& statements, const PreviewOptions& options);

}  // namespace art
