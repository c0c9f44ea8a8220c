/*
 * Checks when actions and timers fire, in which order and how often, by stepping frames by hand.
 * Callbacks note words, and happened() hands over those noted since it was last asked, so an
 * expected string covers one stretch of frames. A plain frame lasts a sixtieth of a second, which
 * makes 60 of them one second; some tests pass a length of their own to Director::runFrame().
 */
#include <algorithm>

#include "engine/Scheduler.h"
#include "engine/StageTest.h"

namespace qm {
namespace {

using ActionTest = StageTest;
using TimerTest = StageTest;

// Calls back at each update. early_ is set in the initialiser list, before scheduleUpdate() runs
// in the body, so updatesEarly() gives the right answer from the moment the node is scheduled.
class Updater : public Node {
public:
    explicit Updater(std::function<void()> onUpdate, bool early = false) : onUpdate_(onUpdate), early_(early) {
        scheduleUpdate();
    }
    void update(float) override { onUpdate_(); }

private:
    bool updatesEarly() const override { return early_; }

    std::function<void()> onUpdate_;
    bool early_;
};

TEST_F(ActionTest, NothingRunsOnTheSpotOrInTheFrameThatStartedIt) {
    scene().runAction(act::call(noting("call")));
    scene().after(-1, noting("negative"));
    // The inner timer starts during frame 1, so even without a delay it has to wait for frame 2.
    scene().after(0, [&] { scene().after(0, noting("nested")); });
    EXPECT_EQ(happened(), "");
    frames(1);
    EXPECT_EQ(happened(), "call negative");
    frames(1);
    EXPECT_EQ(happened(), "nested");
}

// The steps take 0.2 s for two laps and 0.7 s for the longer of the joint actions, 0.9 s in all,
// so one frame of 5 s must run through the whole sequence. The null step is skipped, and the two
// frames after it show that nothing fires again.
TEST_F(ActionTest, ALongFrameFiresEveryCallBackOnceAndInOrder) {
    Node* node = scene().add(Node::create());
    Action* lap = act::sequence({act::delay(0.1f), act::call(noting("lap"))});
    node->runAction(
        act::sequence({act::call(noting("first")), nullptr, act::repeat(lap, 2),
                       act::together({act::moveTo(0.3f, {0.1f, 7}), act::fadeOut(0.7f)}), act::call(noting("last"))}));
    Director::runFrame(5);
    frames(2);
    EXPECT_EQ(happened(), "first lap lap last");
    EXPECT_EQ(node->position(), (Vec2{0.1f, 7}));
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_EQ(node->runningActionCount(), 0);
}

TEST_F(ActionTest, DelaysEndOnTheirExactFrameAndLoopsDoNotDrift) {
    int laps = 0, instantLaps = 0;
    // In 60 frames, 1 / 0.025 gives 40 laps. They come out only if the time left over in a frame
    // passes to the next lap: a lap that began on a frame's edge would take two frames, which
    // makes 30.
    scene().runAction(act::forever(act::sequence({act::delay(0.025f), act::call([&] { ++laps; })})));
    scene().runAction(act::forever(act::call([&] { ++instantLaps; })));
    scene().after(1, noting("second"));
    frames(59);
    EXPECT_EQ(happened(), "");
    frames(1);
    EXPECT_EQ(happened(), "second");
    EXPECT_EQ(laps, 40);
    EXPECT_EQ(instantLaps, 60);
}

// The short delay makes the recorded action begin between two frames. Its progress must still rise
// to exactly 1 and report that once, even when a frame of 5 s swallows it whole.
TEST_F(ActionTest, ATimedActionsLastStepIsExactlyOneHoweverTheFramesFall) {
    struct Recorder : Action {
        Recorder(float seconds, std::vector<float>& steps) : Action(seconds), steps_(steps) {}
        void update(float t) override { steps_.push_back(t); }
        std::vector<float>& steps_;
    };
    for (const float frame : {kFrame, 0.037f, 5.f}) {
        std::vector<float> steps;
        scene().runAction(act::sequence({act::delay(0.01f), make<Recorder>(0.7f, steps)}));
        for (int count = 0; count < 60; ++count) Director::runFrame(frame);
        ASSERT_FALSE(steps.empty()) << frame;
        EXPECT_EQ(steps.back(), 1.0f) << frame;
        EXPECT_EQ(std::ranges::count(steps, 1.0f), 1) << frame;
        EXPECT_TRUE(std::ranges::is_sorted(steps)) << frame;
    }
}

TEST_F(ActionTest, RelativeMovesAddUpAndTheLaterMoveToAPointStands) {
    Node* added = scene().add(Node::create());
    added->runAction(act::moveBy(0.5f, {10, 0}));
    added->runAction(act::moveBy(1, {20, 5}));
    Node* sent = scene().add(Node::create());
    sent->runAction(act::moveTo(1, {100, 0}));
    // The move begun first would end last, at frame 60, and leave the node at {100, 0}. Starting
    // this one has to end it.
    sent->runAction(act::moveTo(0.2f, {0, 50}));
    frames(70);
    EXPECT_NEAR(added->x(), 30, 0.001);
    EXPECT_NEAR(added->y(), 5, 0.001);
    EXPECT_EQ(sent->position(), (Vec2{0, 50}));
}

// Both callbacks pull away what is running them: one stops its own sequence, the other removes the
// node that runs it. The node must outlive the call and die afterwards, and the next step must not
// run.
TEST_F(ActionTest, ACallBackMayStopItsSequenceOrRemoveItsNode) {
    Ref<Action> stopped;
    stopped =
        scene().runAction(act::sequence({act::call([&] { scene().stopAction(stopped); }), act::call(noting("no"))}));
    const Weak<Node> node = scene().add(Node::create());
    const auto leave = [&] {
        node->removeFromParent();
        note(node ? "kept for the call" : "dead");
    };
    node->runAction(act::sequence({act::delay(0.03f), act::call(leave), act::call(noting("no"))}));
    frames(5);
    EXPECT_EQ(happened(), "kept for the call");
    EXPECT_FALSE(node);
    // Stopping an action that has already ended, or null, does nothing.
    scene().stopAction(stopped);
    scene().stopAction(nullptr);
}

TEST_F(ActionTest, AKeptActionRunsLaterAndAStepRunsAloneExactlyOnce) {
    const Ref<Action> step = act::call(noting("step"));
    const Ref<Action> whole = act::sequence({act::delay(1), step});
    // Time that passes before an action is started does not count towards its delay.
    frames(10);
    scene().runAction(whole);
    frames(30);
    scene().stopAction(whole);
    scene().runAction(step);
    frames(90);
    EXPECT_EQ(happened(), "step");

    // Run again after being stopped halfway, the sequence starts from its beginning: it needs all
    // 60 frames, not the 30 that were left.
    scene().runAction(whole);
    frames(59);
    EXPECT_EQ(happened(), "");
    frames(1);
    EXPECT_EQ(happened(), "step");
}

TEST_F(TimerTest, WorkWaitsOffStagePausesWithoutCleanUpAndEndsWithIt) {
    const Ref<Node> parent = Node::create();
    Node* child = parent->add(make<Updater>(noting("update")));
    parent->setVisible(false);
    child->runAction(act::forever(act::call(noting("action"))));
    child->schedule("tick", 0, noting("timer"));
    const auto nextFrame = [&] {
        frames(1);
        return happened();
    };

    EXPECT_EQ(nextFrame(), "");
    scene().addChild(parent);
    EXPECT_EQ(nextFrame(), "action update timer");
    // Passing false skips the clean-up, so the action, the update and the timer go on once the
    // parent is back. The plain removal below ends all three for good.
    parent->removeFromParent(false);
    EXPECT_EQ(nextFrame(), "");
    scene().addChild(parent);
    EXPECT_EQ(nextFrame(), "action update timer");
    parent->removeFromParent();
    parent->removeFromParent();
    EXPECT_EQ(parent->parent(), nullptr);
    scene().addChild(parent);
    EXPECT_EQ(nextFrame(), "");
}

// The early node is added last yet runs first. The child runs before its parent and removes the
// doomed node, whose turn in the same frame then never comes.
TEST_F(TimerTest, EarlyNodesThenChildrenUpdateFirstAndARemovedNodeNotAtAll) {
    Node* screen = scene().add(make<Updater>(noting("screen")));
    Node* doomed = scene().add(make<Updater>(noting("doomed")));
    screen->addChild(make<Updater>([&] {
        note("child");
        doomed->removeFromParent();
    }));
    scene().addChild(make<Updater>(noting("early"), true));
    frames(1);
    EXPECT_EQ(happened(), "early child screen");
}

// Twelve frames are 0.2 s, so a timer of 0.1 s fires twice. Scheduling "b" again replaces its
// entry but keeps its place ahead of the others. Two callbacks unschedule themselves and then go
// on using their captures, so a running callback must stay alive until it returns.
TEST_F(TimerTest, TargetsOutsideScenesTickInOrderWithOneEntryForEachKey) {
    Ref<Object> target = make<Object>();
    Scheduler::schedule(target, "b", 0.1f, noting("b"));
    Scheduler::schedule(target, "once", 0.1f, [&](float) {
        Scheduler::unschedule(target, "once");
        note("once");
    });
    std::function<void(float)> renew = [&](float) {
        Scheduler::unschedule(target, "a");
        Scheduler::schedule(target, "a", 0.1f, renew);
        note("a");
    };
    Scheduler::schedule(target, "a", 0.1f, renew);
    Scheduler::schedule(target, "b", 0.1f, noting("b"));
    frames(12);
    EXPECT_EQ(happened(), "b once a b a");
    EXPECT_FALSE(Scheduler::isScheduled(target, "once"));

    // The timers go with their target; nobody unschedules them.
    target = nullptr;
    frames(12);
    EXPECT_EQ(happened(), "");
}

}  // namespace
}  // namespace qm
