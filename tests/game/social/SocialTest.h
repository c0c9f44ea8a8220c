// The fixture for the friend list, the inbox and the ranking. Each case starts at the hub.
#pragma once

#include "game/hub/HubTest.h"
#include "ui/SkeletonButton.h"

namespace qm {

class SocialTest : public HubTest {
protected:
    static constexpr double kAnswerTime = 3;

    void open(void (Navigator::*show)()) {
        (navigator().*show)();
        session.wait(kAnswerTime);
    }
    void press(const std::string& path, const std::string& picture, int ordinal = 1) {
        session.tap(path, "_images/ui/" + picture, ordinal);
        session.wait(kAnswerTime);
    }
    void retryOnceTheLinkGivesUp() {
        session.untilText("The connection has failed");
        run("network up");
        press("ui_alert/connecting", "btn-green");
    }
    void goBack() {
        session.tap("ui/btn-back", "_images/ui/btn-white-L");
        session.untilScreen("Home");
    }
    // Drags the only list to its end, and gives the lower edge of that row's picture there.
    float scrollDownTo(const std::string& path, int ordinal) {
        run("drag 800 400 800 1600\nwait 2");
        const Skeleton& row = skeleton(path, ordinal);
        return row.toWorld(row.slotBounds("_images/ui/inbox-user-mask").origin()).y;
    }
    float topOfBackButton() { return kBackButton.box(&skeleton("ui/btn-back")).top(); }
    bool isLoading() { return screen<UI_Manager>().isShowLoading(); }
};

}  // namespace qm
