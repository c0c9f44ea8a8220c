#include "game/GameTest.h"

#include "engine/Director.h"

namespace qm {

void GameTest::TearDown() {
    EXPECT_NO_THROW(session.checkNothingMissing());
}

void GameTest::startAtHub() {
    constexpr double kHubOpening = 4;
    session.becomeSeasonedPlayer();
    session.untilScreen("Cover");
    run("autoplay");
    session.untilScreen("Home");
    session.wait(kHubOpening);
}

Node& GameTest::showAlone(Node* node) {
    const Ref<Node> held = node;
    session.launch();
    Scene* scene = Scene::create();
    Node* shown = scene->add(node ? node : Layer::create());
    Director::replaceScene(scene);
    session.frame();
    return *shown;
}

Label& GameTest::label(const std::string& containedText) {
    if (Label* found = findLabel(containedText)) return *found;
    throw drive::Failure("no visible label shows \"" + containedText + "\"\n" + drive::describeScreen());
}

Skeleton& GameTest::skeleton(const std::string& path, int ordinal) {
    if (Skeleton* found = findSkeleton(path, ordinal)) return *found;
    throw drive::Failure("too few skeletons " + path + " are visible\n" + drive::describeScreen());
}

}  // namespace qm
