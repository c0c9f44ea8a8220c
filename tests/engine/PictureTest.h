// A fixture with a running scene, a resource folder to put pictures in, and three fonts.
#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/ResourceTest.h"
#include "engine/Texture.h"

namespace qm {

inline void PrintTo(const Color& color, std::ostream* out) {
    *out << +color.r << ',' << +color.g << ',' << +color.b << ',' << +color.a;
}

class PictureTest : public ResourceTest {
protected:
    static constexpr Color kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kClear{0, 0, 0, 0};
    static constexpr const char* kDisplayFont = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf";
    static constexpr const char* kHeavyFont = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf";
    static constexpr const char* kChineseFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    PictureTest() { Label::setFallbackFont(kChineseFont); }

    // A square PNG whose upper and lower halves each have one colour.
    void writePicture(const std::string& name, int side, Color upper, Color lower) const {
        Image image{side, side};
        for (int i = 0; i < side * side; ++i) {
            const Color c = i < side * side / 2 ? upper : lower;
            image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
        }
        ASSERT_TRUE(image.savePng(pathOf(name)));
    }
};

}  // namespace qm
