// The notes that explain a screen on the player's first visit. They dim all but a few holes, and leave at a tap once
// their hint blinks.
#pragma once

#include <vector>

#include "engine/Label.h"
#include "engine/Skeleton.h"

namespace qm {

class FirstVisitOverlay : public Node {
public:
    struct Looks {
        const char* seenKey;      // The stored flag that the dismissal sets.
        const char* notes;        // A skeleton with the skins "eng" and "chin".
        std::vector<Rect> holes;  // From the middle of the window.
        float dimZ;               // Global, as are the next two.
        float notesZ;
        float hintZ;
        Vec2 hintAt;  // From the middle of the window, clear of what the notes explain. The notes' bone "hint"
                      // carries its backing there.
    };

    // Adds it hidden; null when it has been seen. Keep it in a Weak, which clears on the dismissal.
    static FirstVisitOverlay* addUnlessSeen(Node* screen, const Looks& looks);
    explicit FirstVisitOverlay(const Looks& looks);

    void reveal(float delay = 0);
    // Does nothing until the hint shows.
    void tap();

    Skeleton* notesSkeleton() const { return notes; }
    Label* hintLabel() const { return hint; }

private:
    void addShade(const Looks& looks);

    const char* seenKey;
    Ref<Skeleton> notes;
    Ref<Label> hint;
};

}  // namespace qm
