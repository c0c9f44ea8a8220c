// A fixture with a running scene, a resource folder to put pictures in, and three fonts.
#pragma once

#include <string>

#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/StageTest.h"
#include "engine/Texture.h"
#include "support/TemporaryFolder.h"

namespace qm {

inline void PrintTo(const Color& color, std::ostream* out) {
    *out << +color.r << ',' << +color.g << ',' << +color.b << ',' << +color.a;
}

class PictureTest : public StageTest {
protected:
    static constexpr Color kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kClear{0, 0, 0, 0};
    static constexpr const char* kDisplayFont = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf";
    static constexpr const char* kHeavyFont = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf";
    static constexpr const char* kChineseFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    PictureTest() {
        Files::setResourceRoot(folder_.path());
        Label::setFallbackFont(kChineseFont);
        logging::setSink([this](std::string_view line) { log += std::string(line) + '\n'; });
    }
    ~PictureTest() override { logging::setSink(nullptr); }

    std::string pathOf(const std::string& name) const { return folder_.path() + '/' + name; }
    void write(const std::string& name, std::string_view bytes) const { Files::write(pathOf(name), bytes); }

    // A square PNG whose upper and lower halves each have one colour.
    void writePicture(const std::string& name, int side, Color upper, Color lower) const {
        Image image{side, side};
        for (int i = 0; i < side * side; ++i) {
            const Color c = i < side * side / 2 ? upper : lower;
            image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
        }
        ASSERT_TRUE(image.savePng(pathOf(name)));
    }

    std::string log;

private:
    TemporaryFolder folder_;
};

}  // namespace qm
