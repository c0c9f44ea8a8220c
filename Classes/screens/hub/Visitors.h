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
    struct Visitor {
        Ref<Skeleton> npcSkeleton;
        Ref<Skeleton> itemBubble;
        Ref<Label> itemLabel;
        std::string itemName;
        int itemQuantity = 0;
        bool isCollected = false;
    };

    void add(const char* skin, JsonView prize);
    void collect(Visitor& visitor);

    Weak<Node> screen;
    Ref<Skeleton> npcPositionSkeleton;
    std::vector<Visitor> visitors;
};

}  // namespace qm
