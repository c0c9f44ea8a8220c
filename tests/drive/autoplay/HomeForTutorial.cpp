#include "drive/Autoplay.h"
#include "drive/Session.h"
#include "drive/Sight.h"

namespace qm::drive {
namespace {

// Any tap turns the guide's page, and the only thing that he asks for is the card button.
class CardButtonTapper : public Strategy {
    void act(Session& session) override {
        if (findSkeleton("ui_home/home")) session.tap("ui_home/home", "_images/ui/btn_card");
    }
};

const bool registered = playsScreen<CardButtonTapper>("HomeForTutorial");

}  // namespace
}  // namespace qm::drive
