/*
 * Checks that a sprite keeps its picture when a new one fails to load, that a rewritten file is
 * read anew under the same path, and that trimming the texture cache spares a picture still held.
 */
#include "engine/Sprite.h"

#include "engine/PictureTest.h"

namespace qm {
namespace {

using Sprites = PictureTest;

TEST_F(Sprites, AFailedReloadIsNamedAndChangesNothing) {
    writePicture("good.png", 16, kRed, kBlue);
    const std::string png = *Files::read("good.png");
    // A PNG ends in a 12-byte IEND chunk, so cutting 20 bytes also reaches into the chunk before
    // it.
    write("cut.png", png.substr(0, png.size() - 20));
    write("page.png", "<html>Not found</html>");
    write("empty.png", "");
    Sprite* sprite = Sprite::create("good.png");
    for (const char* name : {"cut.png", "page.png", "empty.png", "absent.png"}) {
        EXPECT_FALSE(sprite->setImage(name));
        EXPECT_EQ(sprite->contentSize(), (Size{16, 16}));
        EXPECT_THAT(log, testing::HasSubstr(name));
    }
}

TEST_F(Sprites, ADownloadIsFoundByItsContentOnceWrittenAndAgainWhenRewritten) {
    Files::setWritableFolder(pathOf(""));
    Sprite* sprite = Sprite::create(pathOf("photo.jpg"));
    EXPECT_FALSE(sprite->hasImage());
    for (const int side : {10, 20}) {
        writePicture("photo.jpg", side, kRed, kBlue);
        EXPECT_TRUE(sprite->setImage(pathOf("photo.jpg")));
        EXPECT_EQ(sprite->contentSize().width, side);
    }
}

TEST_F(Sprites, TheCacheDropsTheOldestIdlePictures) {
    writePicture("0.png", 512, kRed, kRed);
    const std::string png = *Files::read("0.png");
    const Ref<Texture> shown = Texture::load("0.png");
    std::vector<Weak<Texture>> idle;
    for (int i = 1; i <= 40; ++i) {
        write(std::to_string(i), png);
        // Weak, so that this list keeps no picture alive and an entry empties when the cache lets
        // go.
        idle.emplace_back(Texture::load(std::to_string(i)));
    }
    frames(1);
    Texture::trimCache();
    EXPECT_FALSE(idle.front());
    EXPECT_TRUE(idle.back());
    // The oldest picture of all, yet `shown` holds it, so it stays.
    EXPECT_EQ(Texture::load("0.png"), shown.get());
}

}  // namespace
}  // namespace qm
