// Profile pictures through both ways of fetching them, from a picture service that does not always behave.
#include "screens/social/RoundPhoto.h"

#include <algorithm>
#include <atomic>

#include "core/Config.h"
#include "engine/Files.h"
#include "game/GameTest.h"
#include "server/Pictures.h"
#include "server/support/HttpListener.h"

namespace qm {
namespace {

// Pairs a way of fetching with the ending of the file it caches. The endings differ, so the same
// id can go through both ways without one finding the other's file.
struct Way {
    void (RoundPhoto::*fetch)(const std::string&);
    const char* extension;
};
constexpr Way kWays[] = {{&RoundPhoto::downloadImage, ".png"}, {&RoundPhoto::showWebPicture, ""}};

struct PictureService {
    server::HttpReply serve(const std::string& path) {
        ++served;
        // The id in the path picks the behaviour: an error, a web page that claims to be a PNG, or
        // a real picture.
        if (path.find("unknown") != std::string::npos) return {.status = 404};
        return {.body = path.find("webpage") != std::string::npos ? "<html>" : server::profilePicture(path),
                .contentType = "image/png"};
    }

    // Declared before the listener, so it exists before the first request can be counted and
    // outlives the last. It is atomic because requests may be served on another thread.
    std::atomic<int> served = 0;
    server::HttpListener service{
        0, [this](const std::string& path) { return serve(path); },
        [](const std::string&, const std::string&) { return server::HttpReply{.status = 404}; }};
};

// The service comes first: a listener sets a signal's handler, which the Java machine objects to once it runs.
class RoundPhotoTest : protected PictureService, public GameTest {
protected:
    void SetUp() override {
        stage = &showAlone();
        // The listener is given port 0, so the real port has to be asked for.
        Config::useServer("http://127.0.0.1:" + std::to_string(service.port()));
    }

    RoundPhoto* addPhoto(const Way& way, const std::string& id) {
        RoundPhoto* photo = stage->add(RoundPhoto::create({}));
        (photo->*way.fetch)(id);
        return photo;
    }

    static bool isCached(const Way& way, const std::string& id) {
        return Files::exists(Files::writableFolder() + id + way.extension);
    }
    // Tells the children apart by width: 50 is the picture, 180 the placeholder.
    static bool showsWidth(const RoundPhoto* photo, float width) {
        return std::ranges::any_of(photo->children(), [width](const Node* child) {
            return child->isVisible() && child->contentSize().width == width;
        });
    }
    static bool showsPicture(const RoundPhoto* photo) { return showsWidth(photo, 50); }
    static bool showsPlaceholder(const RoundPhoto* photo) { return showsWidth(photo, 180) && !showsPicture(photo); }

    Node* stage = nullptr;
};

TEST_F(RoundPhotoTest, WhatFailsOrIsNoPictureLeavesThePlaceholderAndNoFile) {
    for (const Way& way : kWays) {
        // The service has a real picture for the third id, but an id that leads out of the folder
        // must still end in a placeholder and no file.
        for (const std::string id : {"unknown", "webpage", "../escape"}) {
            const RoundPhoto* photo = addPhoto(way, id);
            session.wait(1);
            EXPECT_TRUE(showsPlaceholder(photo)) << id << way.extension;
            EXPECT_FALSE(isCached(way, id)) << id << way.extension;
        }
    }
}

TEST_F(RoundPhotoTest, APictureIsShownWhenItArrivesAndCachedEvenIfItsFrameHasGone) {
    for (const Way& way : kWays) {
        const RoundPhoto* waiting = addPhoto(way, "41");
        EXPECT_TRUE(showsPlaceholder(waiting));
        const Weak<RoundPhoto> gone = addPhoto(way, "42");
        gone->removeFromParent();
        // Destroys the removed frame while its download is under way; the check below makes sure
        // that it has really gone.
        Object::drainAutoreleasePool();
        ASSERT_FALSE(gone);
        session.wait(1);
        EXPECT_TRUE(showsPicture(waiting));

        const int downloads = served;
        // Shown at once, with no wait, so it comes from the file; the unchanged count a second
        // later confirms that nothing was fetched again.
        EXPECT_TRUE(showsPicture(addPhoto(way, "42")));
        session.wait(1);
        EXPECT_EQ(served, downloads);
    }
}

TEST_F(RoundPhotoTest, ALatePictureDoesNotLandOnTheCellsNextPlayer) {
    RoundPhoto* photo = addPhoto(kWays[1], "41");
    // The cell is reused before the answer for 41 is handled, and that answer must then not change
    // what the cell shows.
    photo->showWebPicture("");
    session.wait(1);
    EXPECT_TRUE(showsPlaceholder(photo));
}

}  // namespace
}  // namespace qm
