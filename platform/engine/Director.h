// The director runs one scene at a time, frame by frame, and maps the design area onto the window.
#pragma once

#include <string>

#include "engine/Geometry.h"

namespace qm {

class DrawList;
class Scene;

// The game's side of the life cycle. Constructing one makes it the current application.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* current();

    virtual bool didFinishLaunching() = 0;
    virtual void didEnterBackground() = 0;
    virtual void willEnterForeground() = 0;
};

namespace Director {

// Scene changes take effect at the frame boundary.
void runWithScene(Scene* scene);
void replaceScene(Scene* scene);
void replaceSceneWithFade(Scene* scene, float seconds);  // Through black.
void pushScene(Scene* scene);
void popScene();
Scene* runningScene();
bool isChangingScene();  // A change is waiting or fading; no new touch is taken meanwhile.

// The view is the game's claim on the host's window.
bool hasView();
void createView(const std::string& title);
const std::string& viewTitle();

// Scales the design area until it covers the frame; what does not fit is cut off at two opposite edges.
void setDesignSizeWithoutBorder(Size size);
Size winSize();  // The design size.
Vec2 winCentre();
Size visibleSize();
Vec2 visibleOrigin();
Size frameSize();  // In pixels.

void setFrameInterval(double seconds);
double frameInterval();
void stopAnimation();
void startAnimation();
bool isAnimating();

// The host's side.
void setFrameSize(Size pixels);
void lockVisibleArea();          // From now on, a frame of another shape gets bars in place of another cut.
Rect viewport();                 // The pixels that show the visible area: the whole frame, less the bars.
Vec2 frameToDesign(Vec2 pixel);  // From the frame's top left corner.
void runFrame(float dt);         // Main-thread tasks, the scene change, actions, updates, timers, the pool.
void collect(DrawList& list);    // What the running scene shows now.
void requestEnd();
bool isEndRequested();
void shutDown();  // Frees every scene, timer and listener; a new run may follow.

}  // namespace Director
}  // namespace qm
