/*
 * Feeds simulated touches into a vertical ScrollView and a TableView and checks where their
 * content comes to rest. A test builds its view in the running scene, drags from the fixed point
 * (200, 200) and reads the offset or the notes its callbacks left. The helpers run frames between
 * and after the touches, which gives flying on and springing back the time they need.
 */
#include "engine/ScrollView.h"

#include "engine/StageTest.h"

namespace qm {
namespace {

class ScrollViewTest : public StageTest {
protected:
    static ScrollView* addList() {
        ScrollView* view = scene().add(ScrollView::create({400, 400}));
        view->setDirection(ScrollView::Direction::Vertical);
        // A view 400 high over content 2000 high allows offsets from 400 - 2000 = -1600 up to 0.
        view->setContentSize({300, 2000});
        return view;
    }

    // Leaves the finger down.
    static Vec2 drag(Vec2 step, int steps) {
        Vec2 finger{200, 200};
        Input::touchBegan(finger);
        while (steps-- > 0) {
            Input::touchMoved(finger += step);
            frames(1);
        }
        return finger;
    }
    static void dragAndRest(Vec2 step, int steps) {
        const Vec2 finger = drag(step, steps);
        // Thirty still frames let the drag's speed fade, so the content stays where it was put
        // instead of flying on.
        frames(30);
        Input::touchEnded(finger);
        frames(120);
    }
};

TEST_F(ScrollViewTest, TheScreenHearsTheTouchTooAndOnlyADragClampsTheOffset) {
    ScrollView* view = addList();
    EXPECT_EQ(view->add(Node::create())->parent(), view->container());
    scene().listenToTouches({.began = [](const Touch&) { return true; }, .ended = noting("screen")});
    view->container()->setPosition(33, 90);
    dragAndRest({0, 2}, 1);
    EXPECT_EQ(view->contentOffset(), (Vec2{33, 90}));
    // Two units were too few to count as a drag. These clamp y to 0, while x, across the scroll
    // direction, keeps its 33.
    dragAndRest({20, 20}, 2);
    EXPECT_EQ(view->contentOffset(), (Vec2{33, 0}));
    EXPECT_EQ(happened(), "screen screen");
}

TEST_F(ScrollViewTest, FollowsTheFingerFliesOnAndStopsAtTheLimit) {
    ScrollView* view = addList();
    const Vec2 finger = drag({0, -20}, 10);
    EXPECT_EQ(view->contentOffset().y, -200);
    Input::touchEnded(finger);
    frames(240);
    EXPECT_LT(view->contentOffset().y, -400);
    EXPECT_GT(view->contentOffset().y, -1600);

    Input::touchEnded(drag({0, -100}, 5));
    frames(240);
    EXPECT_EQ(view->contentOffset().y, -1600);

    view->setBounces(false);
    drag({0, -50}, 2);
    EXPECT_EQ(view->contentOffset().y, -1600);
}

TEST_F(ScrollViewTest, TurningTouchOffDropsTheDragAndLetsTheContentSpringBack) {
    ScrollView* view = addList();
    const Vec2 finger = drag({0, 50}, 2);
    EXPECT_GT(view->contentOffset().y, 0);
    view->setTouchEnabled(false);
    view->setTouchEnabled(true);
    Input::touchMoved(finger + Vec2{0, -500});
    EXPECT_FALSE(view->isDragging());
    frames(120);
    EXPECT_EQ(view->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, ATableStartsOnTopReusesItsCellsAndTellsTapsFromDrags) {
    int count = 50;
    int made = 0;
    TableView* table = nullptr;
    const auto cellAt = [&](int) {
        if (TableCell* spare = table->dequeueCell()) return spare;
        ++made;
        return TableCell::create();
    };
    // cellAt reaches the table through this variable, so it can be called only once the assignment
    // is done.
    table =
        TableView::create({400, 450}, {.cellCount = [&] { return count; },
                                       .cellSize =
                                           [](int) {
                                               return Size{400, 100};
                                           },
                                       .cellAt = cellAt,
                                       .cellTapped = [&](TableCell* cell) { note(std::to_string(cell->index())); }});
    scene().addChild(table);
    // Cell 0 fills the heights 350 to 450, so a tap at 200 lands in cell 2. Dragging by 40 * 50 =
    // 2000 later brings cell 22 there.
    dragAndRest({}, 0);
    EXPECT_EQ(happened(), "2");

    dragAndRest({0, 40}, 50);
    EXPECT_EQ(happened(), "");
    dragAndRest({}, 0);
    EXPECT_EQ(happened(), "22");
    // A window of 450 touches at most six cells of 100.
    EXPECT_LE(made, 6);

    count = 2;
    table->reloadData();
    ASSERT_EQ(table->container()->children().size(), 2u);
    EXPECT_EQ(table->container()->children()[0]->toWorld({}), (Vec2{0, 350}));
    dragAndRest({}, 0);
    EXPECT_EQ(happened(), "") << "below the last cell";
}

}  // namespace
}  // namespace qm
