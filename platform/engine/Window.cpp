/*
 * Opens an SDL window with an OpenGL ES 2 context and joins it to the director. In each frame
 * pumpEvents() turns SDL's events into touches, typing and changes of the application's state;
 * then collectFrame() fills the draw list from the scene and rasteriseFrame() hands that list to
 * the renderer. State owns the SDL objects and the renderer, so a failure halfway through open()
 * is undone by its destructor. Positions pass from window to design coordinates before they reach
 * the scene.
 */
#include "engine/Window.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/EditBox.h"
#include "engine/render/Renderer.h"

namespace qm {
namespace {

constexpr Size kUsualSize{540, 960};
constexpr float kShareOfDisplay = 0.9f;

// Takes the largest whole unit, so that the sides are exactly 9 to 16. A usable area of 1920 by
// 1080 gives min(213.3, 67.5) * 0.9 = 60.75, so 60, and a window of 540 by 960.
Size portraitThatFits() {
    SDL_Rect display;
    if (SDL_GetDisplayUsableBounds(0, &display) != 0) return kUsualSize;
    const float unit = std::floor(kShareOfDisplay * std::min(display.w / 9.f, display.h / 16.f));
    return {9 * unit, 16 * unit};
}

// Without a display SDL falls back on a driver that shows nothing. That will do only when it was asked for.
bool fellBackToNoDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

// Looking for a display where none can be makes the system's libraries print complaints of their own.
bool mayHaveDisplay() {
    return SDL_GetHint(SDL_HINT_VIDEODRIVER) || SDL_getenv("DISPLAY") || SDL_getenv("XDG_RUNTIME_DIR");
}

// SDL reads these attributes when it creates the window and the context, so they must be set
// before both. The renderer keeps its masks in the eight stencil bits; it uses no depth buffer.
void requestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

Rect visibleArea() {
    const Vec2 origin = Director::visibleOrigin();
    const Size size = Director::visibleSize();
    return {origin.x, origin.y, size.width, size.height};
}

Vec2 toDesign(int x, int y) {
    return Director::frameToDesign({static_cast<float>(x), static_cast<float>(y)});
}

// SDL reports these keys as key events and not as text, so they are handled apart from
// SDL_TEXTINPUT. The Ref keeps the box alive if its own reaction takes it off the scene.
void pressKey(SDL_Keycode key) {
    const Ref<EditBox> box = EditBox::focused();
    if (box && key == SDLK_BACKSPACE) box->deleteBackward();
    if (box && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) box->pressReturn();
}

// An input method should compose only while there is a box to type into.
void offerTextInput() {
    const bool wanted = EditBox::focused() != nullptr;
    // Called after every round of events, so it acts only on a change and does not start the input
    // method anew each time.
    if (wanted != static_cast<bool>(SDL_IsTextInputActive())) wanted ? SDL_StartTextInput() : SDL_StopTextInput();
}

}  // namespace

struct Window::State {
    // The renderer deletes its OpenGL objects, which needs the context, and the context needs its
    // window; hence this order. Each step is guarded because open() may have stopped before it.
    ~State() {
        renderer.reset();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Size pixels() const {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        return {static_cast<float>(width), static_cast<float>(height)};
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: closed = true; break;
            case SDL_WINDOWEVENT: handleWindowChange(event.window.event); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: handleButton(event.button); break;
            case SDL_MOUSEMOTION:
                if (fingerDown) Input::touchMoved(toDesign(event.motion.x, event.motion.y));
                break;
            case SDL_KEYDOWN: pressKey(event.key.keysym.sym); break;
            case SDL_TEXTINPUT:
                if (const Ref<EditBox> box = EditBox::focused()) box->insertText(event.text.text);
                break;
        }
    }

    // A press counts only while no finger is down, and a release only while one is. So a press on
    // the bars leaves fingerDown false and its release is ignored too, while a touch that began on
    // the picture ends wherever the button is let go.
    void handleButton(const SDL_MouseButtonEvent& event) {
        const bool pressed = event.state == SDL_PRESSED;
        if (event.button != SDL_BUTTON_LEFT || pressed == fingerDown) return;
        // The bars beside the picture are no part of the screen.
        if (pressed && !visibleArea().contains(toDesign(event.x, event.y))) return;
        fingerDown = pressed;
        (pressed ? Input::touchBegan : Input::touchEnded)(toDesign(event.x, event.y));
    }

    void handleWindowChange(int change) {
        if (change == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Screens read the visible size once, so it must stay what it was.
            Director::lockVisibleArea();
            Director::setFrameSize(pixels());
        }
        if (change == SDL_WINDOWEVENT_MINIMIZED) setMinimised(true);
        if (change == SDL_WINDOWEVENT_RESTORED || change == SDL_WINDOWEVENT_MAXIMIZED) setMinimised(false);
    }

    // Does nothing when the state is already the one reported, as when a window is maximised
    // without having been minimised. A touch in progress is cancelled before the application hears
    // of the background, and its later release is then ignored.
    void setMinimised(bool now) {
        if (std::exchange(minimised, now) == now) return;
        if (std::exchange(fingerDown, false)) Input::touchCancelled();
        if (auto* application = Application::current()) {
            minimised ? application->didEnterBackground() : application->willEnterForeground();
        }
    }

    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<Renderer> renderer;
    DrawList list;
    bool fingerDown = false;
    bool minimised = false;
    bool closed = false;
};

std::unique_ptr<Window> Window::open(const Options& options, std::string& error) {
    std::unique_ptr<Window> self(new Window);
    State& state = *self->state_;
    if (options.offscreen) {
        // The override priority beats a driver named in the environment. The hint also counts as
        // having asked for this driver, which lets both display checks below pass.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Otherwise SDL would turn an interrupt or termination signal into an SDL_QUIT event.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The check comes first, so that SDL does not even try where no display can be.
    state.videoStarted = mayHaveDisplay() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!state.videoStarted || fellBackToNoDisplay()) {
        error = "there is no display to open a window on";
        return nullptr;
    }

    const bool sizeGiven = options.size.width > 0 && options.size.height > 0;
    const Size size = sizeGiven ? options.size : options.offscreen ? kUsualSize : portraitThatFits();
    requestContext();
    state.window = SDL_CreateWindow(Director::viewTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    size.width, size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (state.window) state.context = SDL_GL_CreateContext(state.window);
    // A window that could not be created leaves the context null as well, so one check covers both
    // failures.
    if (!state.context) {
        error = std::string("OpenGL ES 2 is not available: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(0);
    // Creating the context also made it current, which the renderer's constructor relies on.
    state.renderer = std::make_unique<Renderer>();
    Director::setFrameSize(size);
    return self;
}

Window::Window() : state_(std::make_unique<State>()) {}

Window::~Window() = default;

bool Window::pumpEvents() {
    const std::string& title = Director::viewTitle();
    if (title != SDL_GetWindowTitle(state_->window)) SDL_SetWindowTitle(state_->window, title.c_str());
    for (SDL_Event event; SDL_PollEvent(&event);) state_->handle(event);
    // This comes after the events, since any of them may have moved the focus.
    offerTextInput();
    return !state_->closed;
}

void Window::drawFrame() {
    collectFrame();
    rasteriseFrame();
}

void Window::collectFrame() {
    const Rect area = visibleArea(), viewport = Director::viewport();
    DrawList& list = state_->list;
    list.clear();
    // The second argument is the number of pixels to a design unit: a viewport 960 high that shows
    // an area 1920 high gives 0.5.
    list.setView(area, viewport.height / area.height);
    Director::collect(list);
    list.sortByGlobalZ();
}

// Reads the area and the viewport afresh, so the frame size must not change between collectFrame()
// and this.
void Window::rasteriseFrame() {
    state_->renderer->draw(state_->list, visibleArea(), Director::viewport());
}

void Window::present() {
    SDL_GL_SwapWindow(state_->window);
}

void Window::finishFrame() {
    glFinish();
}

Image Window::readPixels() {
    const Size size = state_->pixels();
    Image image{static_cast<int>(size.width), static_cast<int>(size.height)};
    const int rowBytes = image.width * 4;
    image.pixels.resize(rowBytes * image.height);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());

    // OpenGL gives the bottom row first.
    const auto row = [&](int y) { return image.pixels.begin() + y * rowBytes; };
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 and rows 1 and 3 change
    // places, and row 2 stays.
    for (int y = 0; y < image.height / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(image.height - 1 - y));
    return image;
}

}  // namespace qm
