#include "drive/Autoplay.h"
#include "drive/Session.h"
#include "drive/Sight.h"
#include "engine/Director.h"
#include "ui/TutorialObj.h"

namespace qm::drive {
namespace {

// Opens whatever packs there are, sends their cards away and closes what they say. It buys the tutorial's pack, and
// leaves any other shop.
class PackOpener : public Strategy {
    void act(Session& session) override {
        const Vec2 centre = Director::winCentre();
        if (findSkeleton("ui_alert/alert-big-C")) return session.tap("ui_alert/alert-big-C", "_images/ui/btn-orange");
        if (findSkeleton("ui_alert/alert-small")) return session.tap("ui_alert/alert-small", "_images/ui/btn-orange");
        if (findSkeleton("ui_tutorial/alert-small") || findSkeleton("ui_card/card-detail")) return session.tap(centre);
        if (findSkeleton("ui_draw/draw_fx/UI_draw")) {
            return session.drag(centre + Vec2{-250, 560}, centre + Vec2{-250, -450});
        }
        if (!findSkeleton("ui_draw/card-tab")) return session.tap(centre);

        if (visible<TutorialObj>().empty()) return session.tap("ui/btn-back", "_images/ui/btn-white-L");
        if (findSkeleton("ui/btn-ok")) return session.tap("ui/btn-ok", "_images/ui/btn-orange-R");
        session.tap("ui_draw/card", "_images/ui/btn-cardPrize", 2);
    }
};

const bool registered = playsScreen<PackOpener>("Card_UI");

}  // namespace
}  // namespace qm::drive
