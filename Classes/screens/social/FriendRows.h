// The friend screen's scrolling list. A row shows a friend, their leader card, and a key or a remove button.
#pragma once

#include <string>
#include <vector>

#include "core/JsonView.h"
#include "screens/social/RowList.h"

namespace qm {

class RoundPhoto;
struct SkeletonButton;

class FriendRows : public RowList {
public:
    struct Row {
        int friendId = 0;
        std::string name;
        bool canSendKey = false;
        Ref<Skeleton> keySkeleton;
        Ref<Skeleton> removeSkeleton;
        Ref<RoundPhoto> photo;

        void setCanSendKey(bool can);
    };

    static FriendRows* create(JsonView friends, bool showKeys);
    FriendRows(JsonView friends, bool showKeys);

    void showKeyButtons(bool keys);  // Or else the remove buttons.
    void updatePosition() { placeRowsInSight(); }
    void outAnimation();

    // The row whose button is in sight at that point of the screen, or null.
    Row* keyButtonAt(Vec2 point);
    Row* removeButtonAt(Vec2 point);

    Row* rowOf(int friendId);
    int countAwaitingKey() const;
    void markAllKeysSent();

private:
    void addRow(JsonView entry, float bottom);
    void addLeader(JsonView leader, Skeleton* card, BoneFollowers& followers);
    Skeleton* addPiece(Node* row, const char* path, Vec2 position, int z = 0);
    Row* buttonAt(Ref<Skeleton> Row::*skeleton, const SkeletonButton& button, Vec2 point);

    std::vector<Row> rows;
    std::vector<Ref<Skeleton>> pieces;
};

}  // namespace qm
