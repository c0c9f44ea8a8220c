// Portraits from a picture host that answers each with a JPEG of a few hundred bytes whose header claims 65,500 x
// 65,500 pixels, as any host, or a server that names one, could: the friend list names the picture, keeps its
// placeholders and goes on working.
#include <httplib.h>

#include <atomic>
#include <regex>

#include "core/Config.h"
#include "engine/Files.h"
#include "game/social/SocialTest.h"
#include "screens/social/RankingCell.h"
#include "server/support/HttpListener.h"
#include "support/Jpeg.h"

namespace qm {
namespace {

// Serves that JPEG for every picture, and passes every post on to the game's own server.
struct HugePortraitHost {
    server::HttpReply passOn(const std::string& path, const std::string& body) const {
        const httplib::Result answer =
            httplib::Client(gameServer).Post(path, body, "application/x-www-form-urlencoded");
        if (!answer) return {.status = 502};
        return {
            .status = answer->status, .body = answer->body, .contentType = answer->get_header_value("Content-Type")};
    }

    const std::string portrait = withClaimedSize(
        jpegOf({.width = 8, .height = 8, .rgb = std::vector<std::uint8_t>(8 * 8 * 3, 128)}), 65500, 65500);
    std::string gameServer;  // Known once the game runs.
    std::atomic<int> served = 0;
    server::HttpListener host{0,
                              [this](const std::string&) {
                                  ++served;
                                  return server::HttpReply{.body = portrait, .contentType = "image/jpeg"};
                              },
                              [this](const std::string& path, const std::string& body) { return passOn(path, body); }};
};

// The host comes first: a listener sets a signal's handler, which the Java machine objects to once it runs.
class HugePortraitTest : protected HugePortraitHost, public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        gameServer = server().address();
        Config::useServer("http://127.0.0.1:" + std::to_string(host.port()));
    }

    VerboseLog log;
};

TEST_F(HugePortraitTest, TheFriendListNamesThePictureAndGoesOnWorking) {
    open(&Navigator::showFriends);
    ASSERT_GT(served, 0);
    std::smatch named;
    const std::string logged = log.text();
    ASSERT_TRUE(
        std::regex_search(logged, named, std::regex("Damaged picture of \"(\\w+)\": the header claims 65500 x 65500")));
    EXPECT_FALSE(Files::exists(Files::writableFolder() + named[1].str() + ".png"));

    press("ui_friend/friendList-key", "btn-key", 8);
    press("ui_alert/alert-small", "btn-orange");
    EXPECT_EQ(requests("send_key").size(), 1u);
    goBack();
}

TEST_F(HugePortraitTest, TheRankingNamesThePictureAndGoesOnWorking) {
    open(&Navigator::showRanking);
    ASSERT_GT(served, 0);
    EXPECT_THAT(log.text(), testing::ContainsRegex("Damaged picture of \"\\w+\": the header claims 65500 x 65500"));
    EXPECT_FALSE(drive::visible<RankingCell>().empty());

    run("drag 800 400 800 1600\nwait 3");
    EXPECT_FALSE(drive::visible<RankingCell>().empty());
    goBack();
}

}  // namespace
}  // namespace qm
