// A clipped window onto a larger container that the finger drags and flings, and the table built on it.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/Node.h"

namespace qm {

// It never swallows a touch. Its children go into the container, and its content size is the container's.
class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };

    static ScrollView* create(Size viewSize, Node* container = nullptr);
    explicit ScrollView(Size viewSize, Node* container = nullptr);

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

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(DrawList& list, const Transform& parentToWorld) override;

protected:
    bool updatesEarly() const override { return true; }
    virtual void scrolled();
    virtual void tapped(Vec2 pointInContainer);
    Vec2 clamped(Vec2 offset) const;

private:
    enum class Finger { Up, Down, Dragging };

    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void dropTouch();
    Vec2 alongDirection(Vec2 step) const;
    void dragBy(Vec2 step);
    void coast(float dt);
    void stopMoving();
    void noticeScrolling();

    Ref<Node> container_;
    Size viewSize_;
    Direction direction_ = Direction::Both;
    bool bounces_ = true;
    bool clips_ = true;
    bool touchEnabled_ = true;
    std::function<void()> scrollListener_;

    Finger finger_ = Finger::Up;
    bool coasting_ = false;  // After a drag, until the content rests within its limits.
    Vec2 velocity_;
    Vec2 draggedThisFrame_;
    Vec2 noticedOffset_;
    Weak<Action> glide_;
};

class TableCell : public Node {
public:
    static TableCell* create();
    int index() const { return index_; }

private:
    friend class TableView;
    int index_ = -1;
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
    TableView(Size viewSize, Source source);

    void reloadData();         // Keeps the distance from the top. The source is first asked here, or on entry.
    TableCell* dequeueCell();  // Null when there is none to reuse.

    void onEnter() override;

protected:
    void scrolled() override;
    void tapped(Vec2 pointInContainer) override;

private:
    int indexAt(float y) const;
    void showCellsInSight();
    void retireCellsOutside(int first, int last);

    Source source_;
    bool loaded_ = false;
    std::vector<float> cellEnds_;  // Each cell's lower edge, measured from the top.
    std::map<int, Ref<TableCell>> shownCells_;
    std::vector<Ref<TableCell>> spareCells_;
    Ref<TableCell> dequeued_;  // Kept while the source refills it.
};

}  // namespace qm
