// Takes the seasoned player to the steps before a duel.
#pragma once

#include "core/Navigator.h"
#include "game/GameTest.h"

namespace qm {

class PreparationTest : public GameTest {
protected:
    static constexpr const char* kLoading = "ui_preparation/loading";
    static constexpr Vec2 kBack{333, 136};
    static constexpr Vec2 kOk{1203, 136};

    void SetUp() override { startAtHub(); }

    void openFirstStep() {
        navigator().showPreparation(0);
        arriveAt("Preparation");
    }
    void goToSecondStep() {
        session.tap(kOk);
        arriveAt("Preparation2");
    }
    // A screen counts as reached when its loading sign has gone, plus half a second for it to
    // settle. A failed assertion here ends this helper alone, and the calling test runs on.
    void arriveAt(const std::string& screenName) {
        session.untilScreen(screenName);
        ASSERT_TRUE(session.waitFor([] { return !findSkeleton(kLoading); }));
        session.wait(0.5);
    }
    void tapAndSettle(Vec2 point) {
        session.tap(point);
        session.wait(1);
    }
    // Waits for the pop-up first, so it can be called straight after the action that fails.
    void retry() {
        session.untilText("Retry");
        session.tap("ui_alert/connecting", "_images/ui/btn-green");
    }
};

}  // namespace qm
