// A name that the art gives twice, once for each of the game's languages: a picture, a skin or an animation.
#pragma once

#include "core/Settings.h"

namespace qm {

struct Localized {
    const char* english;
    const char* chinese;

    // Where the caption is a label, one name serves both languages.
    constexpr Localized(const char* both) : english(both), chinese(both) {}
    constexpr Localized(const char* english, const char* chinese) : english(english), chinese(chinese) {}

    // The name for the stored language.
    const char* inLanguage() const { return isChinese() ? chinese : english; }
};

}  // namespace qm
