// Colours, and the names that descriptions give them.
#pragma once

#include <map>

#include "language/Statement.h"

namespace art {

struct Color {
    double red = 1;
    double green = 1;
    double blue = 1;
    double alpha = 1;

    Color mixedWith(const Color& other, double share) const;
    Color withAlpha(double value) const { return {red, green, blue, value}; }
    // "rrggbbaa"
    std::string hex() const;
};

class Palette {
public:
    void define(const Statement& statement);

    // Reads a name or a hexadecimal colour, followed by any of +lighter, -darker and /opacity in percent.
    // "on-COLOUR" is ink or white, whichever reads on that colour.
    Color read(const std::string& text, const Arguments& arguments) const;
    Color option(const std::string& name, Color fallback, Arguments& arguments) const;

private:
    std::map<std::string, Color> colors_;
};

}  // namespace art
