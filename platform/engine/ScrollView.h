// A clipped window onto a larger container that the finger drags and flings, and the table built on it.
#pragma once

#include <functional>

#include "engine/Node.h"

namespace qm {

// It never swallows a touch. Its children go into the container, and its content size is the container's.
class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };

    static ScrollView* create(Size viewSize, Node* container = nullptr);

    Node* container() const;
    void setContainer(Node* container);
    Size viewSize() const;
    void setViewSize(Size size);
    Size contentSize() const override;
    void setContentSize(Size size) override;
    using Node::addChild;
    void addChild(Node* child, int localZ) override;

    void setDirection(Direction direction);
    void setBounces(bool bounces);
    void setClips(bool clips);
    bool isTouchEnabled() const;
    void setTouchEnabled(bool enabled);
    bool isDragging() const;

    // The container's position. It is not clamped until the player drags.
    Vec2 contentOffset() const;
    void setContentOffset(Vec2 offset);
    void scrollTo(Vec2 offset, float seconds);
    Vec2 minOffset() const;
    Vec2 maxOffset() const;

    void onScroll(std::function<void()> listener);

    void visit(DrawList& list, const Transform& parentToWorld) override;
};

class TableCell : public Node {
public:
    static TableCell* create();
    int index() const;
};

// A vertical list, cell 0 on top, that keeps only the cells in sight.
class TableView : public ScrollView {
public:
    struct Source {
        std::function<int()> cellCount;
        std::function<Size(int index)> cellSize;
        std::function<TableCell*(int index)> cellAt;  // May refill what dequeueCell() gives.
        std::function<void(TableCell*)> cellTapped;
    };

    static TableView* create(Size viewSize, Source source);

    void reloadData();
    TableCell* dequeueCell();  // Null when there is none to reuse.
};

}  // namespace qm
