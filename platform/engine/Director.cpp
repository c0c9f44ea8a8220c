/*
 * Keeps the scene stack, the fade and the window's sizes in one Stage, and plays the game frame by
 * frame. Calls that push, pop or replace a scene only edit the stack and mark a change as waiting;
 * runFrame() later makes the top of the stack the running scene, at the darkest point if there is
 * a fade. The visible area, the viewport and the mapping of touches are worked out from the frame
 * and design sizes on each call.
 */
#include "engine/Director.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Listeners.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "engine/Ticking.h"

namespace qm {
namespace {

Application* currentApplication = nullptr;

// The old scene darkens for the first half; the new one is entered in the dark.
struct Fade {
    float half = 0;
    float elapsed = 0;

    bool isDarkening() const { return elapsed < half; }
    bool isOver() const { return elapsed >= 2 * half; }
    // Rises from 0 to 1 at `half` and falls again: with a half of 0.5, an elapsed time of 0.25 or
    // 0.75 gives 0.5. `half` is never 0, as replaceSceneWithFade() makes no fade for 0 seconds.
    float darkness() const { return std::clamp(1 - std::abs(elapsed - half) / half, 0.0f, 1.0f); }
};

struct Stage {
    std::vector<Ref<Scene>> stack;  // As it will be after the next frame boundary.
    std::vector<Ref<Scene>> dropped;
    Ref<Scene> running;
    std::optional<Fade> fade;
    bool changeWaits = false;

    std::optional<std::string> viewTitle;
    Size frame{576, 1024};
    std::optional<Size> design;
    std::optional<Size> lockedVisible;

    double frameInterval = 1.0 / 60;
    bool animating = true;
    bool endRequested = false;
};

Stage& stage() {
    // Allocated and never destroyed, so no scene is released while the program's other statics are
    // being torn down.
    static auto& instance = *new Stage;
    return instance;
}

bool changeWaits() {
    return stage().changeWaits;
}

void dropTopScene() {
    if (stage().stack.empty()) return;
    // The reference moves to `dropped` and is held until the frame boundary, so a scene can
    // replace itself from its own code without being freed under it.
    stage().dropped.push_back(std::move(stage().stack.back()));
    stage().stack.pop_back();
}

void requestChange() {
    stage().changeWaits = true;
    // This cancels a fade under way, so a new fade has to be set after the change is requested.
    stage().fade.reset();
}

void leaveOldScenes(const Scene* next) {
    if (stage().running && stage().running != next) stage().running->onExit();
    // Taken out first: a scene that cleanup() causes to be dropped goes on a fresh list for the
    // next boundary, not on the one being walked.
    const std::vector<Ref<Scene>> dropped = std::exchange(stage().dropped, {});
    for (Scene* scene : dropped) {
        // A scene can be dropped and pushed again before the boundary, for instance when it
        // replaces itself. It is then still in use and must not be cleaned up.
        if (std::ranges::count(stage().stack, scene, &Ref<Scene>::get) == 0) scene->cleanup();
    }
    stage().running = nullptr;
}

void changeScene() {
    // Cleared before any scene code runs, so a change that onExit() or onEnter() asks for is kept
    // for a later frame.
    stage().changeWaits = false;
    const Ref<Scene> next = stage().stack.empty() ? nullptr : stage().stack.back();
    leaveOldScenes(next);
    // Set before onEnter(), where runningScene() must already give the new scene.
    stage().running = next;
    if (!next) {
        // Popping the last scene ends the game.
        Director::requestEnd();
    } else if (!next->isRunning()) {
        next->onEnter();
    }
    Object::drainAutoreleasePool();
    Texture::trimCache();
}

bool isChangeDue() {
    return changeWaits() && !(stage().fade && stage().fade->isDarkening());
}

void advanceFade(float dt) {
    if (!stage().fade) return;
    stage().fade->elapsed += dt;
    // If one long frame outlasts the whole fade, the fade goes here, and isChangeDue() then lets
    // the change through without it.
    if (stage().fade->isOver()) stage().fade.reset();
}

void drawFade(DrawList& list) {
    const auto [width, height] = Director::winSize();
    const auto alpha = static_cast<std::uint8_t>(255 * stage().fade->darkness());
    // The largest global z keeps the black quad above all else after sorting.
    list.addQuad({.corners = {{{0, 0}, {width, 0}, {width, height}, {0, height}}}, .color = {0, 0, 0, alpha}}, {},
                 std::numeric_limits<float>::max());
}

}  // namespace

Application::Application() {
    currentApplication = this;
}

Application::~Application() {
    // When a newer application has taken over, the destruction of an older one leaves it in place.
    if (currentApplication == this) currentApplication = nullptr;
}

Application* Application::current() {
    return currentApplication;
}

namespace Director {

void runWithScene(Scene* scene) {
    replaceScene(scene);
}

void replaceScene(Scene* scene) {
    if (!scene) return;
    dropTopScene();
    pushScene(scene);
}

void replaceSceneWithFade(Scene* scene, float seconds) {
    if (!scene) return;
    // Read before replaceScene(), which resets the fade. The new fade starts where it is as dark
    // as the old one was, so the screen does not flash: at a darkness of 0.5, a fade of 1 s starts
    // at 0.25 s.
    const float darkness = stage().fade ? stage().fade->darkness() : 0;
    replaceScene(scene);
    if (seconds > 0) stage().fade = Fade{.half = seconds / 2, .elapsed = darkness * seconds / 2};
}

void pushScene(Scene* scene) {
    if (!scene) return;
    stage().stack.emplace_back(scene);
    requestChange();
}

void popScene() {
    dropTopScene();
    requestChange();
}

Scene* runningScene() {
    return stage().running;
}

bool isChangingScene() {
    return changeWaits() || stage().fade;
}

bool hasView() {
    return stage().viewTitle.has_value();
}

void createView(const std::string& title) {
    stage().viewTitle = title;
}

const std::string& viewTitle() {
    static const std::string none;
    return hasView() ? *stage().viewTitle : none;
}

void setDesignSizeWithoutBorder(Size size) {
    stage().design = size;
}

Size winSize() {
    return stage().design.value_or(stage().frame);
}

Vec2 winCentre() {
    return winSize().centre();
}

Size visibleSize() {
    if (stage().lockedVisible) return *stage().lockedVisible;
    const Size frame = frameSize(), design = winSize();
    // True when the frame is wider in shape than the design, which then shows its full width and
    // loses height. Otherwise it loses width: a 640 x 960 design in a 576 x 1024 frame shows 540 x
    // 960, from x = 50.
    if (frame.width * design.height > design.width * frame.height) {
        return {design.width, design.width * frame.height / frame.width};
    }
    return {design.height * frame.width / frame.height, design.height};
}

Vec2 visibleOrigin() {
    return winCentre() - visibleSize().centre();
}

Size frameSize() {
    return stage().frame;
}

void setFrameInterval(double seconds) {
    stage().frameInterval = seconds;
}

double frameInterval() {
    return stage().frameInterval;
}

void stopAnimation() {
    stage().animating = false;
}

void startAnimation() {
    stage().animating = true;
}

bool isAnimating() {
    return stage().animating;
}

void setFrameSize(Size pixels) {
    // An empty size is ignored, because the visible size and the viewport divide by these numbers.
    if (pixels.width > 0 && pixels.height > 0) stage().frame = pixels;
}

void lockVisibleArea() {
    stage().lockedVisible = visibleSize();
}

Rect viewport() {
    const Size frame = frameSize(), visible = visibleSize();
    // Without a lock both ratios agree and the viewport fills the frame. With a visible area
    // locked at 540 x 960, a frame of 1080 x 960 gives min(2, 1) = 1, so 540 pixels in the middle
    // and a bar of 270 on each side.
    const float scale = std::min(frame.width / visible.width, frame.height / visible.height);
    const float width = std::max(1.0f, std::round(visible.width * scale));
    const float height = std::max(1.0f, std::round(visible.height * scale));
    return {std::floor((frame.width - width) / 2), std::floor((frame.height - height) / 2), width, height};
}

Vec2 frameToDesign(Vec2 pixel) {
    const Rect area = viewport();
    const Size visible = visibleSize();
    // Frame pixels count down from the top and design points up from the bottom, hence the
    // subtraction from the frame's height. A pixel on a bar gives a point outside the visible
    // area.
    return visibleOrigin() + Vec2{(pixel.x - area.x) * visible.width / area.width,
                                  (frameSize().height - pixel.y - area.y) * visible.height / area.height};
}

// Tasks carry the server's answers. They are held back from the moment a change of scene is asked for until the new
// scene has had its first update, so that an answer never finds two screens, or one that is not ready.
void runFrame(float dt) {
    if (!isAnimating()) return;
    MainThreadTasks::runUntil(changeWaits);
    advanceFade(dt);
    const bool changes = isChangeDue();
    if (changes) changeScene();

    // Counted before actions and updates run, since these may add timers of their own.
    const std::size_t timers = Timers::count();
    ActionRun::advanceAll(dt);
    UpdateList::run(dt);
    Timers::run(dt, timers);

    // Delivers what was held back during the change, unless the new scene has already asked for
    // another one.
    if (changes) MainThreadTasks::runUntil(changeWaits);
    Texture::trimCache();
    // What a waiting scene has made, but not yet added, is still there when it is entered.
    if (!changeWaits()) Object::drainAutoreleasePool();
}

void collect(DrawList& list) {
    if (stage().running) stage().running->visit(list, {});
    if (stage().fade) drawFade(list);
}

void requestEnd() {
    stage().endRequested = true;
}

bool isEndRequested() {
    return stage().endRequested;
}

void shutDown() {
    while (!stage().stack.empty()) dropTopScene();
    // With the stack empty and no next scene, the running scene exits and every dropped one is
    // cleaned up.
    leaveOldScenes(nullptr);
    MainThreadTasks::clear();
    ActionRun::stopAll();
    Timers::clear();
    forgetListeners();
    Object::drainAutoreleasePool();
    // Only the frame size carries over to a new run; the view, design size, lock and frame
    // interval return to their defaults.
    stage() = Stage{.frame = stage().frame};
}

}  // namespace Director
}  // namespace qm
