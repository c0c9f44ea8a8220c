#include "drive/Monkey.h"

#include "drive/Session.h"
#include "engine/Director.h"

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

}  // namespace

void monkey(Session& session, double seconds) {
    constexpr float kLongestPause = 0.3f;
    session.launch();
    for (const double end = session.now() + seconds; session.now() < end;) {
        makeGesture(session);
        session.wait(between(session, 0, kLongestPause));
    }
}

}  // namespace qm::drive
