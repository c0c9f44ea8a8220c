/*
 * Feeds SDL events to an offscreen window and checks what the game hears of them. The fixture is
 * both stage and application: its callbacks write into the diary that touch listeners can use too,
 * so one string shows the order of touch and lifecycle calls. Events wait in SDL's queue until
 * pumpEvents() hands them on, and its result turns false once a quit event is met.
 */
#include "engine/Window.h"

#include <SDL.h>

#include "engine/StageTest.h"

namespace qm {
namespace {

// What the host's window tells the game: the mouse is the finger, minimising is the background, closing is the end.
class WindowTest : public StageTest, Application {
protected:
    void SetUp() override {
        std::string error;
        window = Window::open({.size = {100, 200}, .offscreen = true}, error);
        ASSERT_TRUE(window) << error;
        // Window and design have the same size, so a mouse position turns into points by flipping
        // y alone: 20 from the top becomes 200 - 20 = 180.
        Director::setDesignSizeWithoutBorder({100, 200});
    }

    bool didFinishLaunching() override { return true; }
    void didEnterBackground() override { note("background"); }
    void willEnterForeground() override { note("foreground"); }

    static void windowEvent(SDL_WindowEventID change) {
        SDL_Event event{};
        event.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(change)};
        // SDL copies the event into its queue, so the local one may end here.
        SDL_PushEvent(&event);
    }
    static void button(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.button = {
            .type = type, .button = SDL_BUTTON_LEFT, .state = Uint8(type == SDL_MOUSEBUTTONDOWN), .x = x, .y = y};
        SDL_PushEvent(&event);
    }
    static void motion(int x, int y) {
        SDL_Event event{};
        event.motion = {.type = SDL_MOUSEMOTION, .x = x, .y = y};
        SDL_PushEvent(&event);
    }

    // Destroyed before StageTest's destructor shuts the director down.
    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, OnlyMinimisingGoesToTheBackgroundAndItLiftsTheFinger) {
    scene().listenToTouches(
        {.began = [](const Touch&) { return true; }, .ended = noting("ended"), .cancelled = noting("cancelled")});
    // Never released, so the finger is still down when the window is minimised.
    button(SDL_MOUSEBUTTONDOWN, 10, 10);
    const auto after = [&](std::initializer_list<SDL_WindowEventID> changes) {
        for (const auto change : changes) windowEvent(change);
        EXPECT_TRUE(window->pumpEvents());
        return happened();
    };
    EXPECT_EQ(after({SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_LEAVE, SDL_WINDOWEVENT_FOCUS_GAINED}), "");
    // A second event of the same kind must not be told again, here or for restoring below.
    EXPECT_EQ(after({SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED,
                     SDL_WINDOWEVENT_MINIMIZED}),
              "cancelled background");
    EXPECT_EQ(after({SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_RESTORED}), "foreground");
}

TEST_F(WindowTest, TheMouseIsTheFingerInDesignPointsWithYUp) {
    Vec2 began, moved, ended;
    scene().listenToTouches({.began = [&](const Touch& touch) { return began = touch.location, true; },
                             .moved = [&](const Touch& touch) { moved = touch.location; },
                             .ended = [&](const Touch& touch) { ended = touch.location; }});
    button(SDL_MOUSEBUTTONDOWN, 10, 20);
    motion(30, 40);
    button(SDL_MOUSEBUTTONUP, 50, 60);
    // Comes after the release, so it must leave `moved` at the earlier position.
    motion(70, 80);
    window->pumpEvents();
    EXPECT_EQ(began, (Vec2{10, 180}));
    EXPECT_EQ(moved, (Vec2{30, 160}));
    EXPECT_EQ(ended, (Vec2{50, 140}));
}

TEST_F(WindowTest, ClosingEndsThePumping) {
    EXPECT_TRUE(window->pumpEvents());
    SDL_Event quit{.type = SDL_QUIT};
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->pumpEvents());
    EXPECT_EQ(happened(), "") << "closing is not the background";
}

}  // namespace
}  // namespace qm
