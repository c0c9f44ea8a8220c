// The friends who offer their leader as a sixth hero: a panel for each, and a frame around the chosen one.
#pragma once

#include <string>
#include <vector>

#include "core/JsonView.h"
#include "ui/BoneFollowers.h"

namespace qm {

class HelperList {
public:
    static constexpr int kPlaces = 3;

    void build(Skeleton* mainSkeleton);
    void update() { followers.update(); }
    void playIn();
    void playOut();

    // A place without a helper has no id and shows no picture.
    std::string socialIdAt(int place) const;
    void showPicture(int place, const std::string& path);

    bool chooseAt(Vec2 point);  // In the screen's space. False when no panel is there.
    int chosen() const { return friendIdx; }

private:
    struct Helper {
        Ref<Skeleton> panel;
        std::string socialId;
    };

    void addHelper(JsonView helper);
    void addLeader(Skeleton* panel, JsonView leader);
    void addStarOverlay(Skeleton* panel);
    Skeleton* addPiece(Node* parent, const char* path, Vec2 position, int z = 0);

    Ref<Skeleton> board;
    Ref<Skeleton> selector;
    std::vector<Helper> helpers;
    std::vector<Ref<Skeleton>> pieces;  // All that plays "in" and "out".
    BoneFollowers followers;
    int friendIdx = 0;
};

}  // namespace qm
