/*
 * Checks how the Director changes scenes, what it draws and in which order, and how it maps the
 * window to the design area. Reporter scenes note the steps of their lives, so the expected
 * strings give the exact order of exit, clean-up, death and entry. Changes of scene are requested
 * first and take effect in a later frame, which is why the tests run frames before they look.
 */
#include "engine/DrawList.h"
#include "engine/Scheduler.h"
#include "engine/StageTest.h"

namespace qm {
namespace {

class Reporter : public Scene {
public:
    explicit Reporter(std::function<void(const std::string&)> report) : report_(report) { scheduleUpdate(); }
    // self_ is still a member here, so this tells whether weak pointers are cleared before the
    // destructor's body runs. The tests expect a plain "dies".
    ~Reporter() override { report_(self_ ? "dies, still watched" : "dies"); }

    void onEnter() override {
        Scene::onEnter();
        report_("enters");
    }
    void onExit() override {
        Scene::onExit();
        report_("exits");
    }
    void cleanup() override {
        Scene::cleanup();
        report_("cleans");
    }
    void update(float) override {
        // Only the first update is reported, so the traces do not depend on how many frames run.
        if (!std::exchange(updated_, true)) report_("updates");
    }

private:
    std::function<void(const std::string&)> report_;
    Weak<Node> self_ = this;
    bool updated_ = false;
};

class DirectorTest : public StageTest {
protected:
    // The reporters hold a pointer to this fixture and note their own deaths, so the remaining
    // scenes have to go while the fixture's base is still there.
    ~DirectorTest() override { Director::shutDown(); }

    Scene* reporter(const std::string& name) {
        return make<Reporter>([this, name](const std::string& event) { note(name + "." + event); });
    }
    void startWith(const std::string& name) {
        Director::replaceScene(reporter(name));
        frames(1);
        // Drops the notes on entering, so that a test's trace begins with its own steps.
        happened();
    }
};

// Of two requests in one frame the later wins. The loser is cleaned and dies without having
// entered. The old scene is gone before the new one enters, and work queued for the main thread
// after the request waits until the new scene has updated once.
TEST_F(DirectorTest, TheOldSceneDiesBeforeTheNewOneEntersAndAnswersWaitForItsFirstUpdate) {
    startWith("old");
    Scheduler::runOnMainThread([&] {
        Director::replaceScene(reporter("loser"));
        Director::replaceScene(reporter("new"));
        note("asked");
    });
    Scheduler::runOnMainThread(noting("answer"));
    frames(1);
    EXPECT_EQ(happened(), "asked old.exits old.cleans loser.cleans old.dies new.enters loser.dies new.updates answer");
}

TEST_F(DirectorTest, APushPausesTheLowerSceneAndAPopResumesIt) {
    startWith("lower");
    // Due after 6 frames, but the 30 frames under the upper scene do not count. The lower scene
    // exits without clean-up, so its timer survives and fires after the pop.
    scene().after(0.1f, noting("resumed"));
    Director::pushScene(reporter("upper"));
    frames(30);
    EXPECT_EQ(happened(), "lower.exits upper.enters upper.updates");
    Director::popScene();
    frames(30);
    EXPECT_EQ(happened(), "upper.exits upper.cleans upper.dies lower.enters resumed");
}

// The lower scene is cleaned and dies but does not enter, though the pop alone would have brought
// it back.
TEST_F(DirectorTest, APopWithAReplacementRemovesBothWithoutEnteringTheLowerScene) {
    startWith("lower");
    Director::pushScene(reporter("upper"));
    frames(1);
    happened();
    Director::popScene();
    Director::replaceScene(reporter("next"));
    frames(1);
    EXPECT_EQ(happened(), "upper.exits upper.cleans lower.cleans upper.dies lower.dies next.enters next.updates");
}

TEST_F(DirectorTest, AFadeEntersTheNewSceneOnceInTheDark) {
    startWith("old");
    Director::replaceSceneWithFade(reporter("new"), 1);
    // The scenes change at the middle of the fade, around frame 30 of 60. At frame 28 a steady
    // fade has covered 28 / 30 of 255, about 238, while the old scene is still untouched.
    frames(28);
    EXPECT_EQ(happened(), "");
    DrawList list;
    Director::collect(list);
    EXPECT_GT(list.items().back().quad.color.a, 230);
    frames(40);
    EXPECT_EQ(happened(), "old.exits old.cleans old.dies new.enters new.updates");
    EXPECT_FALSE(Director::isChangingScene());
}

// The child adds a sibling while its parent is still entering its children. The newcomer must be
// entered once, neither skipped nor entered twice.
TEST_F(DirectorTest, ChildrenAddedDuringEntryAreEnteredOnce) {
    Scene* next = Scene::create();
    next->addChild(make<Reporter>([&](const std::string& event) {
        if (event == "enters") next->addChild(reporter("late"));
    }));
    Director::replaceScene(next);
    frames(1);
    EXPECT_EQ(happened(), "late.enters late.updates");
}

TEST_F(DirectorTest, AutoreleasedObjectsLiveToTheEndOfTheFrame) {
    Weak<Node> loose;
    // Nothing but the weak pointer refers to the node, yet a second callback in the same frame
    // still finds it.
    scene().after(0, [&] { loose = Node::create(); });
    scene().scheduleOnce("look", 0, [&] { note(loose ? "alive" : "dead"); });
    frames(1);
    EXPECT_EQ(happened(), "alive");
    EXPECT_FALSE(loose);
}

// Each layer carries its expected place in its red channel. Global z comes first, so 6 is drawn
// last in spite of its local -5, and even the largest local z leaves 5 below it. A child with a
// negative z goes under its parent, as 1 under 2, and a hidden node takes its children with it.
TEST_F(DirectorTest, DrawsByGlobalZThenTheTree) {
    const auto addLayer = [](Node& parent, std::uint8_t id, int z) { return parent.add(ColorLayer::create({id}), z); };
    addLayer(scene(), 6, -5)->setGlobalZ(0.1f);
    addLayer(scene(), 5, 2147483647);
    Node* parent = addLayer(scene(), 2, 0);
    addLayer(*parent, 3, 0);
    addLayer(*parent, 1, -1);
    addLayer(scene(), 4, 0);
    Node* hidden = addLayer(scene(), 99, 0);
    hidden->setVisible(false);
    addLayer(*hidden, 98, 0);

    DrawList list;
    Director::collect(list);
    list.sortByGlobalZ();
    for (const auto& item : list.items()) note(std::to_string(item.quad.color.r));
    EXPECT_EQ(happened(), "1 2 3 4 5 6");
}

TEST_F(DirectorTest, OpacityPassesToChildrenOnlyWhenAsked) {
    Node* parent = scene().add(ColorLayer::create({1, 1, 1, 128}));
    parent->addChild(ColorLayer::create({2, 2, 2, 255}));
    const auto alphas = [] {
        DrawList list;
        Director::collect(list);
        std::string seen;
        for (const auto& item : list.items()) seen += std::to_string(item.quad.color.a) + " ";
        return seen;
    };
    EXPECT_EQ(alphas(), "128 255 ");
    parent->setCascadesOpacity(true);
    // The child's 255 is scaled by its parent's 128 out of 255, which gives 128.
    EXPECT_EQ(alphas(), "128 128 ");
}

TEST_F(DirectorTest, TheWindowIsTheDesignSizeAndALayerFillsIt) {
    Director::setFrameSize({576, 1024});
    Director::setDesignSizeWithoutBorder({1536, 2048});
    EXPECT_EQ(Director::winSize(), (Size{1536, 2048}));
    EXPECT_EQ(Director::frameSize(), (Size{576, 1024}));
    EXPECT_EQ(Layer::create()->contentSize(), Director::winSize());
}

TEST_F(DirectorTest, LayersScaleAboutTheirMiddleAndChildrenCountFromTheCorner) {
    Node* layer = scene().add(ColorLayer::create(kBlack, {200, 100}));
    layer->setPosition(10, 20);
    layer->setScale(2);
    // The position is the corner here, so the middle lies at (110, 70). Twice the size about it
    // spans 400 x 200 from (110 - 200, 70 - 100).
    EXPECT_EQ(layer->boundingBox(), (Rect{-90, -30, 400, 200}));
    // From here on the position is the middle. The corner lies (-200, -100) from it after scaling,
    // a quarter turn clockwise makes that (-100, 200), and adding (10, 20) gives (-90, 220).
    layer->setIgnoresAnchorForPosition(false);
    layer->setRotation(90);
    const Vec2 corner = layer->toWorld({0, 0});
    EXPECT_NEAR((corner - Vec2{-90, 220}).length(), 0, 0.001);
    EXPECT_NEAR(layer->toLocal(corner).length(), 0, 0.001);
}

TEST_F(DirectorTest, ALockedVisibleAreaIsLetterboxed) {
    Director::setFrameSize({576, 1024});
    Director::setDesignSizeWithoutBorder({1536, 2048});
    // The scale is the larger of 576 / 1536 and 1024 / 2048, so 0.5, and 1152 x 2048 points are
    // visible. Locked, that area is fitted into the new frame at 512 / 2048 = 0.25: 288 pixels
    // wide, with (1000 - 288) / 2 = 356 on either side.
    Director::lockVisibleArea();
    Director::setFrameSize({1000, 512});
    EXPECT_EQ(Director::visibleSize(), (Size{1152, 2048}));
    EXPECT_EQ(Director::viewport(), (Rect{356, 0, 288, 512}));
    // The viewport's left edge is where the visible part of the design begins, (1536 - 1152) / 2 =
    // 192. Frame coordinates count down from the top, design coordinates up from the bottom.
    EXPECT_EQ(Director::frameToDesign({356, 0}), (Vec2{192, 2048}));
    Director::setFrameSize({576, 1024});
}

}  // namespace
}  // namespace qm
