#include "drive/Autoplay.h"
#include "drive/Session.h"
#include "engine/Director.h"

namespace qm::drive {
namespace {

// The title screen starts on a tap anywhere, once it has opened.
class StartTapper : public Strategy {
    void act(Session& session) override { session.tap(Director::winCentre()); }
};

const bool registered = playsScreen<StartTapper>("Cover");

}  // namespace
}  // namespace qm::drive
