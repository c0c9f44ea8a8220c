// The three system fonts that stand in for the game's: "display", "heavy" and "chinese".
#pragma once

#include <cairo.h>

#include "language/Statement.h"

namespace art {

std::string typefaceFile(const std::string& name, const Arguments& arguments);
cairo_font_face_t* typeface(const std::string& name, const Arguments& arguments);

}  // namespace art
