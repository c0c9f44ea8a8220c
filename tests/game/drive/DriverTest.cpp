/*
 * Tests the driver that the other game tests rely on: its messages on failure, its view of the
 * screen, autoplay, the network switch and the wiretap. Most tests put a bare screen up with
 * showAlone() and run short scripts on it. TapCounter and SlowTapper form a pair for autoplay, a
 * screen whose progress can be set and the strategy that plays it.
 */
#include <gmock/gmock.h>

#include "drive/Autoplay.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "game/GameTest.h"
#include "net/PelkoComm.h"
#include "ui/LabelStyle.h"

namespace qm {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;
using DriverTest = GameTest;

// Counts taps on its label, up to a limit, and gives way to another screen at the goal.
class TapCounter : public Layer {
public:
    // With the limit at or above the goal, the taps reach the goal and the screen changes; with a
    // lower limit, the label stops changing and the goal is out of reach.
    TapCounter(int limit, int goal) {
        Label* count = add(Label::create("0", Font::Display, 40));
        const auto onTap = [=, this](const Touch&) {
            if (taps < limit) count->setText(std::to_string(++taps));
            if (taps == goal) Director::replaceScene(Scene::create());
            return false;
        };
        listenToTouches({.began = onTap});
    }

private:
    int taps = 0;
};

// The long wait makes five rounds take 100 in all, so autoplay has to judge by what changes on
// screen, not by the time spent.
class SlowTapper : public drive::Strategy {
    void act(drive::Session& session) override {
        session.wait(20);
        session.tap({1, 1});
    }
};

// The variable exists for its initialiser, which registers the strategy before main() runs the
// tests. The name has to match the screen's class.
const bool registered = drive::playsScreen<SlowTapper>("TapCounter");

TEST_F(DriverTest, AFailureNamesItsLineAndTheScreen) {
    showAlone().addChild(Label::create("Hello", Font::Display, 40));
    // Each script is paired with a part of the message that it must fail with. The first shows
    // that comments and empty lines count as lines; the last, that a failed wait lists the screen
    // and its texts.
    const std::pair<const char*, const char*> cases[] = {
        {"# nothing\n\nwaiting 1", "line 3 (waiting 1): there is no such command"},
        {"wait", "an argument is missing"},
        {"wait soon", "\"soon\" is not a number"},
        {"tap 1 2 3", "\"3\" is one argument too many"},
        {"tap no/such slot", "0 skeletons no/such are visible"},
        {"type words", "no edit box"},
        {"player seasoned", "before the game starts"},
        {"autoplay", "no strategy for the screen Layer"},
        {"until text Goodbye  # never", "screen: Layer\ntext: Hello\n"},
    };
    for (const auto& each : cases) {
        EXPECT_THAT([&] { run(each.first); }, ThrowsMessage<drive::Failure>(HasSubstr(each.second)));
    }
}

TEST_F(DriverTest, SeesOnlyLabelsThatAreShownAndNotTransparent) {
    Node& layer = showAlone();
    const auto addLabel = [](Node& parent, const char* text) {
        return parent.add(Label::create(text, Font::Display, 40));
    };
    addLabel(layer, "plain");
    addLabel(layer, "clear")->setOpacity(0);
    Node* hidden = layer.add(Node::create());
    // The label inside is itself visible and opaque, so the search has to take its parents into
    // account.
    hidden->setVisible(false);
    addLabel(*hidden, "inside hidden");
    EXPECT_THAT(visibleTexts(), testing::ElementsAre("plain"));
}

TEST_F(DriverTest, AutoplayGoesOnWhileTheScreenChangesAndGivesUpWhenItDoesNot) {
    session.launch();
    showAlone(make<TapCounter>(5, 5));
    run("autoplay");
    EXPECT_NE(screenClass(), "TapCounter");

    // The label stops at 2, short of the goal of 5, and autoplay must give up instead of tapping
    // for ever.
    showAlone(make<TapCounter>(2, 5));
    EXPECT_THAT([&] { run("autoplay"); }, ThrowsMessage<drive::Failure>(HasSubstr("nothing has moved on")));
}

TEST_F(DriverTest, TheSeasonedPlayerIsLoggedInAndReachesTheServerOnlyWhileTheNetworkIsUp) {
    run("player seasoned\nnetwork down");
    showAlone();
    serverLink().getPlayerData();
    run("wait 1");
    EXPECT_TRUE(requests("player_data").empty());

    run("network up");
    // Sends again what failed while the network was down; the coins arriving show that the request
    // was kept.
    serverLink().retryCommand();
    EXPECT_TRUE(session.waitFor([] { return cached(Document::PlayerData)["player"]["coin"].asInt() > 0; }));
}

TEST(Driver, WhatIsMissingFailsTheRunUnlessAnAnswerWasSpoiledBefore) {
    drive::Session session({});
    reportMissing("bone", "before");
    // From here on missing art may be the result of the spoiled answer, so it no longer fails the
    // run, while what was reported earlier still does.
    session.run("garble player_data");
    reportMissing("bone", "afterwards");
    EXPECT_THAT([&] { session.checkNothingMissing(); },
                ThrowsMessage<drive::Failure>(AllOf(HasSubstr("bone before"), Not(HasSubstr("afterwards")))));
}

TEST(Driver, TheWiretapSpoilsOnlyTheNextAnswerOfAType) {
    drive::Wiretap wiretap(1);
    int carriedOut = 0;
    const auto ask = [&](const char* type) {
        return wiretap.filter()(type, {}, [&] {
            Json::Value answer;
            answer["state"] = "success";
            answer["coin"] = ++carriedOut;
            return answer;
        });
    };
    // Two spoilings of the same type wait in line: the first "buy" is refused, the second garbled,
    // and "other" passes untouched in between.
    wiretap.refuseNext("buy");
    wiretap.garbleNext("buy");
    EXPECT_EQ(ask("other")["coin"], 1);
    EXPECT_EQ(ask("buy")["state"], "fail");
    const Json::Value garbled = ask("buy");
    EXPECT_EQ(garbled["state"], "success");
    EXPECT_FALSE(garbled["coin"].isNumeric());
    // The third time that an answer is made, after "other" and the garbled "buy". The refused one
    // was not carried out, or this would be 4.
    EXPECT_EQ(ask("buy")["coin"], 3);
}

}  // namespace
}  // namespace qm
