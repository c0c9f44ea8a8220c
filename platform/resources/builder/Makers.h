// The statements that make files, one function for each.
#pragma once

#include "Files.h"
#include "drawing/Canvas.h"

namespace art {

// Makes everything that the statements describe.
void makeAll(const Block& statements, Output& output);

void makeParticles(const Statement& statement, const Palette& palette, Output& output);
void makeBitmapFont(const Statement& statement, const Palette& palette, Output& output);

Canvas drawPicture(const Statement& statement, const Palette& palette);

}  // namespace art
