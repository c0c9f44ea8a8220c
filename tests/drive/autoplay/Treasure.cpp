/*
 * Picks one tap for each call of act() from what the treasure screen shows, with messages taking
 * precedence over leaving and over chests. What is remembered between calls, the last chest and
 * the count of repeated taps on it, decides when to give up.
 */
#include "drive/Autoplay.h"
#include "drive/Session.h"
#include "drive/Sight.h"
#include "engine/Director.h"

namespace qm::drive {
namespace {

constexpr const char* kChestSlot = "_images/ui/treasure-chest";
// With the OK button in sight, the first tap on a chest counts 0 and the eighth repeat sets
// isDone, so a chest gets nine taps before the next call leaves.
constexpr int kPatience = 8;

// Opens chests for as long as keys pay for them, declines to spend gems, and leaves.
class ChestOpener : public Strategy {
    void act(Session& session) override {
        if (findSkeleton("ui_preparation/loading")) return;
        Skeleton* chest = shutChest();
        const bool canLeave = findSkeleton("ui/btn-ok");
        if (findSkeleton("ui_tutorial/alert-small")) {
            session.tap(Director::winCentre());
        } else if (findSkeleton("ui_treasure/alert-big-A")) {
            isDone = true;
            session.tap("ui/btn-back", "_images/ui/btn-white-L");
        } else if (canLeave && (isDone || !chest)) {
            session.tap("ui/btn-ok", "_images/ui/btn-orange-R");
        } else if (chest) {
            // After the tutorial's last pick, the chests no longer answer.
            vainTaps = canLeave && chest == lastChest ? vainTaps + 1 : 0;
            isDone = vainTaps >= kPatience;
            lastChest = chest;
            session.tap(middleOf(*chest, kChestSlot));
        }
    }

    static Skeleton* shutChest() {
        for (Skeleton* chest : visibleSkeletons("ui_treasure/treasure")) {
            // The slot may hold no attachment, so that is tested before the name.
            const Attachment* look = chest->slot(kChestSlot).attachment;
            if (look && look->name.ends_with("-close")) return chest;
        }
        return nullptr;
    }

    const Skeleton* lastChest = nullptr;
    int vainTaps = 0;
    bool isDone = false;
};

const bool registered = playsScreen<ChestOpener>("Treasure");

}  // namespace
}  // namespace qm::drive
