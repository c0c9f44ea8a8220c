#include "game/GameTest.h"

#include <gmock/gmock.h>

#include "engine/Director.h"
#include "ui/TextIds.h"
#include "ui/UI_Manager.h"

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

std::vector<std::string> GameTest::textsWithin(const Rect& area, const Label* except) {
    std::vector<std::string> texts;
    for (Label* shown : drive::visible<Label>()) {
        if (shown != except && !shown->text().empty() && boundsOf(*shown).intersects(area)) {
            texts.push_back(shown->text());
        }
    }
    return texts;
}

void GameTest::expectTapHintClearOfTheNotes(const std::string& notesPath) {
    const std::string hintText = UI_Manager::getTextByID(TextId::TapToContinue);
    session.untilText(hintText);
    const Label& hint = label(hintText);
    const Skeleton& notes = skeleton(notesPath);
    const Rect backing = boundsOf(notes, "hint");
    EXPECT_TRUE(backing.contains(middleOf(hint)));
    for (const Rect& area : {boundsOf(hint), backing}) {
        EXPECT_THAT(textsWithin(area, &hint), testing::IsEmpty());
        for (const std::string& slot : notes.slotNames()) {
            if (slot == "hint") continue;
            EXPECT_FALSE(boundsOf(notes, slot).intersects(area)) << slot;
        }
    }
}

Skeleton& GameTest::skeleton(const std::string& path, int ordinal) {
    if (Skeleton* found = findSkeleton(path, ordinal)) return *found;
    throw drive::Failure("too few skeletons " + path + " are visible\n" + drive::describeScreen());
}

}  // namespace qm
