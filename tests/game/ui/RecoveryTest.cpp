// What has gone wrong earlier must not stay in a later screen's way.
#include "engine/Director.h"
#include "engine/Files.h"
#include "game/GameTest.h"
#include "net/PelkoComm.h"
#include "ui/ProfilePictures.h"
#include "ui/ScreenBorder.h"
#include "ui/SpriteWeb.h"

namespace qm {
namespace {

// Launches the game for a player with progress, then puts an empty screen in place, so that a case
// starts with nothing else in sight.
class Recovery : public GameTest {
protected:
    Recovery() {
        session.becomeSeasonedPlayer();
        session.launch();
        showAlone();
    }
};

TEST_F(Recovery, TheNextScreenRestartsALinkWhoseGiveUpNobodyAnswered) {
    serverLink().getMailList();
    // The outage outlasts the link's patience. The network's return alone does not revive the
    // request, which the assertion confirms before the screen changes.
    run("network down\nwait 25\nnetwork up\nwait 3");
    ASSERT_TRUE(serverLink().isPending(EVENT_MAIL_LIST));

    Director::replaceScene(sceneWith(Layer::create()));
    run("wait 3");
    EXPECT_FALSE(serverLink().isPending(EVENT_MAIL_LIST));
}

TEST_F(Recovery, ADamagedCachedPictureIsDownloadedAgain) {
    // Both file names are spoiled, so neither copy can stand in for the download.
    for (const char* name : {"77.png", "77"}) Files::write(Files::writableFolder() + name, "not a picture");
    SpriteWeb* sprite = showAlone().add(SpriteWeb::create(ProfilePictures::kDefaultPicture));
    // With the size set to zero, a width above zero proves that a new picture was put in.
    sprite->setContentSize({});
    std::string arrived;

    sprite->initWithUrl(ProfilePictures::addressOf("77"), "77");
    ProfilePictures::fetch(sprite, "77", [&](const std::string& path) { arrived = path; });
    run("wait 0.5");
    EXPECT_GT(sprite->contentSize().width, 0);
    EXPECT_EQ(arrived, Files::writableFolder() + "77.png");
}

}  // namespace
}  // namespace qm
