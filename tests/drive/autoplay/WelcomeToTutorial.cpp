/*
 * Passes the tutorial's welcome by tapping the middle of the window at each call of act().
 */
#include "drive/Autoplay.h"
#include "drive/Session.h"
#include "engine/Director.h"

namespace qm::drive {
namespace {

class Reader : public Strategy {
    void act(Session& session) override { session.tap(Director::winCentre()); }
};

const bool registered = playsScreen<Reader>("WelcomeToTutorial");

}  // namespace
}  // namespace qm::drive
