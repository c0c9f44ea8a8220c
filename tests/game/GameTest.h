// The fixture for tests of the running game. A case fails if the game asks for a resource that does not exist.
#pragma once

#include <gtest/gtest.h>

#include "drive/Session.h"
#include "drive/Sight.h"
#include "support/TemporaryFolder.h"

namespace qm {

using drive::boundsOf;
using drive::findLabel;
using drive::findSkeleton;
using drive::middleOf;
using drive::screenClass;
using drive::visibleSkeletons;
using drive::visibleTexts;

// Switches the debug log on and keeps what it writes, while it lives.
class VerboseLog {
public:
    VerboseLog();
    ~VerboseLog();
    VerboseLog(const VerboseLog&) = delete;
    VerboseLog& operator=(const VerboseLog&) = delete;

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

class GameTest : public testing::Test {
protected:
    explicit GameTest(const drive::Session::Options& options = {}) : session(options) {}
    void TearDown() override;

    void run(const std::string& script) { session.run(script); }

    // Takes the seasoned player through the title screen to a hub that has finished opening.
    void startAtHub();
    // Takes a newcomer who has seen the tutorials through registering and naming, by touch, until the hub runs.
    void registerNewcomer(const std::string& user, const std::string& password, const std::string& playerName);
    // The first half of that: to the account screen, and the registration sent.
    void submitRegistration(const std::string& user, const std::string& password);
    // Once the server can be reached again: takes the retry of the pop-up that a give-up of the link may have left, and
    // waits until no request of that type is pending. False if one still is after 45 s.
    bool retryUntilAnswered(const std::string& type);
    // Replaces whatever runs with a scene that holds this node, or an empty layer, and runs its first frame.
    // The node must be made after session.launch().
    Node& showAlone(Node* node = nullptr);

    // These throw, and so end the case, where the find functions would give null.
    template <class Screen>
    Screen& screen() {
        auto* running = dynamic_cast<Screen*>(drive::runningScreen());
        if (!running) throw drive::Failure("another screen is running\n" + drive::describeScreen());
        return *running;
    }
    Label& label(const std::string& containedText);
    // The visible texts, but that of `except`, whose labels reach into the area (in window coordinates).
    static std::vector<std::string> textsWithin(const Rect& area, const Label* except = nullptr);
    // Waits for the first-visit notes' hint to tap, and expects it and its backing clear of every other text and
    // note, whatever the stored language.
    void expectTapHintClearOfTheNotes(const std::string& notesPath);
    Skeleton& skeleton(const std::string& path, int ordinal = 1);
    void fillField(const std::string& panel, const std::string& field, const std::string& text);

    server::GameServer& server() { return session.server(); }
    std::vector<Json::Value> requests(const std::string& type) { return session.wiretap().requests(type); }

    drive::Session session;
};

// A game played on a data folder before a case's own, which is then its restart on the same phone. A process launches
// the game only once, so the earlier game runs in a process of its own, and checks there what it expects.
class EarlierGame : public GameTest {
public:
    using Play = void (*)(EarlierGame&);

    // Whether the earlier game ran through and all that it expected held.
    static bool playOn(const std::string& dataFolder, Play play);

    using GameTest::registerNewcomer;
    using GameTest::requests;
    using GameTest::run;
    using GameTest::session;
    using GameTest::startAtHub;
    using GameTest::submitRegistration;

private:
    explicit EarlierGame(const std::string& dataFolder) : GameTest({.dataFolder = dataFolder}) {}
    void TestBody() override {}
    static int playHere(const std::string& dataFolder, Play play);
};

class EarlierGameFolder {
protected:
    explicit EarlierGameFolder(EarlierGame::Play play) : earlierGameHeld(EarlierGame::playOn(folder.path(), play)) {}

    TemporaryFolder folder;
    const bool earlierGameHeld;
};

// A case that begins with a restart, after `earlier` has played on the same data folder:
// struct AfterRegistering : RestartedGameTest { AfterRegistering() : RestartedGameTest(registerSomehow) {} };
class RestartedGameTest : protected EarlierGameFolder, public GameTest {
protected:
    explicit RestartedGameTest(EarlierGame::Play earlier)
        : EarlierGameFolder(earlier), GameTest({.dataFolder = folder.path()}) {}
};

// The window shapes that the game is looked at in: a tall phone shows the strip alone, a tablet more at its sides.
struct WindowShape {
    const char* name;
    Size size;
};
inline constexpr WindowShape kWindowShapes[] = {{"Phone", {576, 1024}}, {"Tablet", {768, 1024}}};
inline std::string nameOfShape(const testing::TestParamInfo<WindowShape>& info) {
    return info.param.name;
}

// A case that runs once in each window shape:
// INSTANTIATE_TEST_SUITE_P(InEachShape, SomeTest, testing::ValuesIn(kWindowShapes), nameOfShape).
class ShapedGameTest : public GameTest, public testing::WithParamInterface<WindowShape> {
protected:
    ShapedGameTest() : GameTest({.size = GetParam().size}) {}
};

}  // namespace qm
