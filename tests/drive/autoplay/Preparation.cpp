// Both steps before a battle are passed as they stand. The first taps on OK also dismiss the lesson, and a lost
// connection is retried.
#include "drive/Autoplay.h"
#include "drive/Session.h"
#include "drive/Sight.h"
#include "ui/SkeletonButton.h"
#include "ui/UI_Manager.h"

namespace qm::drive {
namespace {

class PressOk : public Strategy {
    void act(Session& session) override {
        const UI_Manager& ui = *UI_Manager::getInstance();
        if (ui.isShowFailed()) return session.tap(middleOf(*ui.connectionFailRetryLabel));
        if (findSkeleton("ui/btn-ok")) session.tap("ui/btn-ok", kOkButton.slot);
    }
};

const bool registered = playsScreen<PressOk>("Preparation") && playsScreen<PressOk>("Preparation2");

}  // namespace
}  // namespace qm::drive
