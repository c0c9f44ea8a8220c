#include "drive/Autoplay.h"
#include "drive/Session.h"
#include "drive/Sight.h"
#include "engine/Director.h"

namespace qm::drive {
namespace {

constexpr const char* kChestSlot = "_images/ui/treasure-chest";

// Opens chests for as long as keys pay for them, declines to spend gems, and leaves.
class ChestOpener : public Strategy {
    void act(Session& session) override {
        const bool canLeave = findSkeleton("ui/btn-ok");
        // Only a tutorial lets a chest be opened before it offers the way out, which then comes after the last pick.
        if (!canLeave && findSkeleton("ui_treasure/effect_treasure")) leavesWhenOffered = true;

        Skeleton* chest = shutChest();
        if (findSkeleton("ui_tutorial/alert-small")) {
            session.tap(Director::winCentre());
        } else if (findSkeleton("ui_treasure/alert-big-A")) {
            leavesWhenOffered = true;
            session.tap("ui/btn-back", "_images/ui/btn-white-L");
        } else if (canLeave && (leavesWhenOffered || !chest)) {
            session.tap("ui/btn-ok", "_images/ui/btn-orange-R");
        } else if (chest) {
            session.tap(middleOf(*chest, kChestSlot));
        }
    }

    static Skeleton* shutChest() {
        for (Skeleton* chest : visibleSkeletons("ui_treasure/treasure")) {
            const Attachment* look = chest->slot(kChestSlot).attachment;
            if (look && look->name.ends_with("-close")) return chest;
        }
        return nullptr;
    }

    bool leavesWhenOffered = false;
};

const bool registered = playsScreen<ChestOpener>("Treasure");

}  // namespace
}  // namespace qm::drive
