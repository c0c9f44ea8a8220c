#include "drive/Monkey.h"

#include "drive/ProgressWatch.h"
#include "drive/Session.h"
#include "drive/Sight.h"
#include "engine/Director.h"
#include "engine/EditBox.h"

namespace qm::drive {
namespace {

enum Gesture { Tap, DoubleTap, Hold, Drag };

float between(Session& session, float low, float high) {
    return std::uniform_real_distribution(low, high)(session.random());
}

Vec2 anywhere(Session& session) {
    const Size size = Director::visibleSize();
    return Director::visibleOrigin() + Vec2{between(session, 0, size.width), between(session, 0, size.height)};
}

void makeGesture(Session& session) {
    std::discrete_distribution<int> gestures{65, 15, 5, 15};
    const Vec2 point = anywhere(session);
    switch (gestures(session.random())) {
        case DoubleTap: session.tap(point); [[fallthrough]];
        case Tap: return session.tap(point);
        case Hold: return session.hold(point, between(session, 0.3f, 1.5f));
        case Drag: {
            const Vec2 end = anywhere(session);
            return session.drag(point, end, between(session, 0.05f, 0.6f));
        }
    }
}

// A player at a keyboard types now and then, from a few words, so that two fields sometimes agree.
void typeIfAsked(Session& session) {
    static const char* const kWords[] = {"marsh7", "quill", "ab12cd", "Fen"};
    if (!EditBox::focused() || between(session, 0, 1) < 0.2f) return;
    session.type(kWords[session.random()() % std::size(kWords)]);
}

}  // namespace

// A screen that shows nothing new for this long under random touches is dead: the player could not get away.
constexpr double kLongestStandstill = 600;

void monkey(Session& session, double seconds) {
    constexpr float kLongestPause = 0.3f;
    session.launch();
    ProgressWatch watch(session.now(), kLongestStandstill);
    for (const double end = session.now() + seconds; session.now() < end && !Director::isEndRequested();) {
        makeGesture(session);
        typeIfAsked(session);
        session.wait(between(session, 0, kLongestPause));
        if (!watch.check(session.now())) {
            throw Failure("the screen " + screenClass() + " has shown nothing new for ten minutes of touches");
        }
    }
}

}  // namespace qm::drive
