// The story characters who drop in on the hub, each with a prize in a speech bubble. The server decides the prizes;
// how many are offered on this visit, and by whom, is drawn here.
#pragma once

#include <string>
#include <vector>

#include "core/JsonView.h"
#include "engine/Label.h"
#include "engine/Skeleton.h"

namespace qm {

class Visitors {
public:
    void build(Node* screen);
    void arrive();
    void update();

    // Each collects the prize that the point is on.
    bool tapBubble(Vec2 point);
    void tapCharacters(Vec2 point);

private:
    void add(const char* skin, JsonView prize);
    void collect(std::size_t visitor);

    Weak<Node> screen;
    Ref<Skeleton> npcPositionSkeleton;

    // One entry per visitor, in the order of arrival.
    std::vector<Ref<Skeleton>> npcSkeletons;
    std::vector<Ref<Skeleton>> itemBubbles;
    std::vector<Ref<Label>> itemLabels;  // "+qty", which fades with its bubble once the prize is taken.
    std::vector<std::string> itemNames;
    std::vector<int> itemQuantities;
    // Set at the tap, and never cleared: the visitor stays on a little while the bubble has gone.
    std::vector<bool> itemBubbleFades;
};

}  // namespace qm
