/*
 * Starts the game at its title and follows the loading that a tap sets off. The cases store
 * settings and arrange refusals or edited answers before that tap, because the requests go out
 * after it. The outcome is read from the next screen and from how often a document was asked for.
 */
#include "core/Settings.h"
#include "engine/Director.h"
#include "game/GameTest.h"
#include "net/PelkoComm.h"

namespace qm {
namespace {

class CoverTest : public GameTest {
protected:
    // The point is the centre of the 1536 by 2048 screen.
    void tapToStart() { run("until screen Cover\nwait 2\ntap 768 1024"); }
    void retry() { run("until text Connection Failed\ntap ui_alert/connecting _images/ui/btn-green\nwait 0.5"); }
};

TEST_F(CoverTest, AnAccountWithoutANameIsAskedForOne) {
    session.becomeSeasonedPlayer();
    Settings::setString("playerName", "");
    tapToStart();
    session.untilText("Tell us your name");
    EXPECT_TRUE(requests("player_data").empty());
}

TEST_F(CoverTest, AnUnknownTokenLeadsBackToTheTitleAndOnToTheAccountScreen) {
    session.becomeSeasonedPlayer();
    Settings::setString("token", "forgotten");
    session.untilScreen("Cover");
    tapToStart();
    session.wait(5);
    // The refused token must be erased, or the next start would send it again.
    EXPECT_EQ(Settings::getString("token"), "");
    run("autoplay\nuntil text Register");
}

TEST_F(CoverTest, ARetryAsksOnlyForWhatWasRefused) {
    session.becomeSeasonedPlayer();
    run("refuse skill_data");
    tapToStart();
    retry();
    session.untilScreen("Home");
    // The refused document is asked for twice, the one that had arrived just once.
    EXPECT_EQ(requests("skill_data").size(), 2u);
    EXPECT_EQ(requests("magic_data").size(), 1u);
}

TEST_F(CoverTest, AnswersFromBeforeAnOutageStillCount) {
    Settings::setFlag("isGoToLogin", true);
    run("refuse skill_data");
    tapToStart();
    session.untilText("Connection Failed");
    // The second round brings nothing, so the third must complete what the first began.
    run("network down");
    retry();
    session.untilText("Connection Failed");
    run("network up");
    retry();
    session.untilScreen("Login");
}

TEST_F(CoverTest, TheHubOpensEvenIfTheVisitorsPrizesNeverCome) {
    session.becomeSeasonedPlayer();
    // An edit serves a single answer, so a hundred are queued to outlast repeated requests.
    for (int post = 0; post < 100; ++post) {
        session.wiretap().editNext("npc_prize", [](Json::Value& answer) { answer = Json::Value(); });
    }
    tapToStart();
    session.untilScreen("Home");
    EXPECT_TRUE(cached(Document::NpcPrize).isNull());
}

TEST_F(CoverTest, AnOldVersionIsSentToTheStore) {
    session.becomeSeasonedPlayer();
    session.wiretap().editNext("appVersion", [](Json::Value& answer) {
        answer["state"] = "fail";
        answer["message"] = "update app";
        answer["android"] = "market://details?id=quillmarsh";
    });
    run("until screen Cover\nwait 3\ntap 768 300\nuntil text New version is available\nwait 1");
    // The message alone must not end the game. Pressing its button does.
    EXPECT_FALSE(Director::isEndRequested());
    run("tap ui_alert/alert-small _images/ui/btn-orange\nwait 0.2");
    EXPECT_TRUE(Director::isEndRequested());
    EXPECT_TRUE(requests("hero_data").empty());
}

}  // namespace
}  // namespace qm
