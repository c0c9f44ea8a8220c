// The linked player's picture in the top bar: fetched once, kept in the writable folder, and never trusted.
#include "engine/Files.h"
#include "engine/Texture.h"
#include "game/hub/HubTest.h"

namespace qm {
namespace {

class ProfilePictureTest : public HubTest {
protected:
    static std::string cachedFile(const std::string& id) { return Files::writableFolder() + id + ".png"; }
    static bool decodes(const std::string& path) {
        const std::optional<std::string> bytes = Files::read(path);
        return bytes && Image::decode(*bytes);
    }
    bool showsOwnPicture() { return skeleton(kHome).slot("_images/ui/fb_photo").a == 0; }
};

TEST_F(ProfilePictureTest, ADamagedFileIsFetchedAgainAndAnIdThatIsNoFileNameKeepsThePlaceholder) {
    Files::write(cachedFile("4711"), "not a picture");
    Settings::setString("userID", "4711");
    reopenHub();
    EXPECT_TRUE(showsOwnPicture());
    EXPECT_TRUE(decodes(cachedFile("4711")));

    for (const char* id : {"..", "../4712", "a/4713"}) {
        Settings::setString("userID", id);
        reopenHub();
        EXPECT_FALSE(showsOwnPicture()) << id;
    }
    EXPECT_FALSE(Files::exists(cachedFile("../4712")));
    EXPECT_FALSE(Files::exists(cachedFile("a/4713")));
}

TEST_F(ProfilePictureTest, APictureThatArrivesAfterTheHubHasGoneIsKeptForTheNextHub) {
    Settings::setString("userID", "4714");
    navigator().showHome();
    session.frame();  // The new hub asks for the picture in its first frame.
    ASSERT_FALSE(Files::exists(cachedFile("4714")));
    screen<Home>().removeFromParent();
    session.frame();
    EXPECT_TRUE(decodes(cachedFile("4714")));

    navigator().showHome();
    session.frame(2);
    EXPECT_TRUE(showsOwnPicture()) << "at once, from the file";
}

}  // namespace
}  // namespace qm
