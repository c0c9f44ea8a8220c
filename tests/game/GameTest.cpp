/*
 * Gives the cases of the running game their common steps: reaching the hub, registering, finding
 * what is shown, and playing an earlier game on the same data folder. The steps work through the
 * session, partly by direct calls and partly by scripts passed to run(), and wait for a screen or
 * text where the next touch needs it. The earlier game runs in a forked child, whose exit status
 * is all that playOn() learns of it.
 */
#include "game/GameTest.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "core/Settings.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "net/PelkoComm.h"
#include "ui/TextIds.h"
#include "ui/UI_Manager.h"

namespace qm {

void GameTest::TearDown() {
    // checkNothingMissing() reports by throwing; caught here, that counts as a failure of the
    // case.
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

bool GameTest::retryUntilAnswered(const std::string& type) {
    constexpr double kPatience = 45;
    if (UI_Manager::getInstance()->isShowFailed()) run("tap ui_alert/connecting _images/ui/btn-green\nwait 0.5");
    return session.waitFor([&type] { return !serverLink().isPending(type); }, kPatience);
}

void GameTest::registerNewcomer(const std::string& user, const std::string& password, const std::string& playerName) {
    submitRegistration(user, password);
    run("until text Tell us your name\nwait 1");
    fillField("ui_login/register-name", "field-user", playerName);
    session.tap("ui/btn-ok", "_images/ui/btn-orange-R");
    session.untilScreen("Home");
}

void GameTest::submitRegistration(const std::string& user, const std::string& password) {
    for (const char* seen : {"isGoToLogin", "tutorial_home", "tutorial_team", "tutorial_preparation"}) {
        Settings::setFlag(seen, true);
    }
    run("until screen Cover\nautoplay\nuntil screen Login\nwait 1");
    fillField("ui_login/register", "field-user", user);
    fillField("ui_login/register", "field-password", password);
    fillField("ui_login/register", "field-passwordConfirm", password);
    session.tap("ui_login/register", "_images/ui/btn-orange");
}

void GameTest::fillField(const std::string& panel, const std::string& field, const std::string& text) {
    session.tap(panel, field);
    session.type(text);
}

bool EarlierGame::playOn(const std::string& dataFolder, Play play) {
    const pid_t child = ::fork();
    // _exit() ends the child at once: returning would let it carry on with the parent's remaining
    // tests, and exit() would run the parent's exit handlers in the child as well.
    if (child == 0) ::_exit(playHere(dataFolder, play));
    int status = 0;
    // A failed fork gives -1 and a child killed by a signal has no exit status, so both count as a
    // game that did not hold.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Failures are reported in the child's own output, and its exit status tells the case of them.
int EarlierGame::playHere(const std::string& dataFolder, Play play) {
    try {
        EarlierGame game(dataFolder);
        play(game);
        // This game is made by hand and not by the test runner, so TearDown() is not called and
        // its check is made here.
        game.session.checkNothingMissing();
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what();
    }
    // _exit() does not flush stdio, so the report of a failure could be lost without this.
    std::fflush(nullptr);
    return HasFailure() ? 1 : 0;
}

VerboseLog::VerboseLog() {
    logging::setVerbose(true);
    // The sink captures `this`, so the object must stay where it is, and the destructor has to
    // take the sink away before `text_` goes.
    logging::setSink([this](std::string_view line) { (text_ += line) += '\n'; });
}

VerboseLog::~VerboseLog() {
    logging::setVerbose(false);
    logging::setSink(nullptr);
}

Node& GameTest::showAlone(Node* node) {
    // Holds the node while the session launches and the scene is made, so it cannot die before the
    // new scene has it.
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
            // The backing is this slot's own area, so it would always meet itself.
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
