#include "engine/StageTest.h"

namespace qm {
namespace {

class EventsTest : public StageTest {
protected:
    Listener* listen(Node* node, const std::string& name, bool claims = false, bool swallows = true) {
        const auto began = [=, this](const Touch&) {
            note(name);
            return claims;
        };
        return node->listenToTouches(
            {.swallow = swallows, .began = began, .moved = noting(name + ".moved"), .ended = noting(name + ".ended")});
    }

    std::string swipe() {
        Input::touchBegan({1, 1});
        Input::touchMoved({2, 2});
        Input::touchEnded({2, 2});
        return happened();
    }
};

TEST_F(EventsTest, ListenersAreAskedFrontToBack) {
    Node* parent = scene().add(Node::create());
    listen(parent, "parent1");
    listen(parent, "parent2");
    listen(parent->add(Node::create(), 1), "above");
    listen(parent->add(Node::create(), -1), "behind");
    listen(parent->add(Node::create()), "older");
    listen(parent->add(Node::create()), "newer");
    Node* lifted = scene().add(Node::create(), -9);
    lifted->setGlobalZ(1);
    lifted->setVisible(false);
    listen(lifted, "lifted");
    listen(Node::create(), "offStage");
    EXPECT_EQ(swipe(), "lifted above newer older parent1 parent2 behind");
}

TEST_F(EventsTest, OnlyAClaimSwallowsAndOnlyClaimantsFollowTheTouch) {
    listen(scene().add(Node::create()), "covered", true);
    listen(scene().add(Node::create()), "screen", true);
    listen(scene().add(Node::create()), "scroller", true, false);
    listen(scene().add(Node::create()), "declines");
    EXPECT_EQ(swipe(), "declines scroller screen scroller.moved screen.moved scroller.ended screen.ended");
}

TEST_F(EventsTest, AMoveReportsItsOwnStep) {
    Touch last;
    scene().listenToTouches({.began = [](const Touch&) { return true; }, .moved = [&](const Touch& t) { last = t; }});
    Input::touchBegan({10, 10});
    Input::touchMoved({15, 30});
    Input::touchMoved({18, 26});
    EXPECT_EQ(last.delta(), (Vec2{3, -4}));
    EXPECT_EQ(last.start, (Vec2{10, 10}));
}

TEST_F(EventsTest, ListenersComeAndGoDuringADispatch) {
    const Ref<Listener> removed = listen(&scene(), "removed");
    Node* doomed = scene().add(Node::create());
    const Ref<Listener> orphan = listen(doomed, "orphan");
    Node* front = scene().add(Node::create());
    const auto rearrange = [&](const Touch&) {
        removed->remove();
        doomed->removeFromParent();
        front->removeFromParent();
        listen(&scene(), "added");
        return true;
    };
    front->listenToTouches({.swallow = false, .began = rearrange, .ended = noting("gone")});
    frames(1);

    EXPECT_EQ(swipe(), "");
    removed->remove();
    orphan->remove();
    Events::remove(nullptr);
    EXPECT_EQ(swipe(), "added");
}

TEST_F(EventsTest, CustomEventsAreSynchronousByRisingPriorityAndEndWithTheirOwner) {
    Ref<Object> owner = make<Object>();
    Listener* last = Events::listen(&scene(), "news", 3, noting("last"));
    Events::listen(owner, "news", 2, [&](const std::string& payload) { note(payload); });
    Events::listen(&scene(), "news", -1, noting("first"));
    Events::listen(&scene(), "other", 0, noting("other"));
    frames(1);
    Events::dispatch("news", "payload");
    EXPECT_EQ(happened(), "first payload last");

    owner = nullptr;
    Events::listen(&scene(), "news", 0, [&](const std::string&) { last->remove(); });
    Events::dispatch("news", "payload");
    EXPECT_EQ(happened(), "first");
}

}  // namespace
}  // namespace qm
