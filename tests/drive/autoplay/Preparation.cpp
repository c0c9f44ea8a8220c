// Both steps before a battle are passed as they stand. The first taps on OK also dismiss the lesson.
#include "drive/Autoplay.h"
#include "drive/Session.h"
#include "drive/Sight.h"
#include "ui/SkeletonButton.h"

namespace qm::drive {
namespace {

class PressOk : public Strategy {
    void act(Session& session) override {
        if (findSkeleton("ui/btn-ok")) session.tap("ui/btn-ok", kOkButton.slot);
    }
};

const bool registered = playsScreen<PressOk>("Preparation") && playsScreen<PressOk>("Preparation2");

}  // namespace
}  // namespace qm::drive
