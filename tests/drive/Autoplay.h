// Plays a screen by touch until another one runs. How each screen is played is a Strategy in autoplay/.
#pragma once

#include <memory>
#include <string>

namespace qm::drive {

class Session;

// One is made for each visit of its screen.
class Strategy {
public:
    virtual ~Strategy() = default;

    // Called a few times a second: looks at the screen and makes one move, or none. A move runs frames, in which the
    // screen may die.
    virtual void act(Session& session) = 0;

    // The game has moved on when it shows texts and skeletons that it has not shown together before. A screen that can
    // move on without that describes its state here.
    virtual std::string progress() { return {}; }
};

using StrategyMaker = std::unique_ptr<Strategy> (*)();
bool addStrategy(const std::string& screenClass, StrategyMaker make);
bool hasStrategy(const std::string& screenClass);

// At namespace scope: const bool registered = playsScreen<ChestOpener>("Treasure");
template <class T>
bool playsScreen(const std::string& screenClass) {
    return addStrategy(screenClass, []() -> std::unique_ptr<Strategy> { return std::make_unique<T>(); });
}

void autoplay(Session& session);

}  // namespace qm::drive
