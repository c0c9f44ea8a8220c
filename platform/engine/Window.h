// The desktop window with its OpenGL ES context: it draws the director's scene and feeds the mouse and keys in.
#pragma once

#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Texture.h"

namespace qm {

class Window {
public:
    struct Options {
        Size size;  // In pixels. Empty: a 9:16 portrait that fits the display.
        bool offscreen = false;
    };

    // Null, with the reason in `error`, when there is no display or no OpenGL ES.
    // Gives the director its frame size. A later resize keeps what is visible, and letterboxes it.
    static std::unique_ptr<Window> open(const Options& options, std::string& error);
    ~Window();

    // Hands on input, resizing and minimising. False once the window has been closed.
    bool pumpEvents();
    void drawFrame();     // Both of the next two.
    void collectFrame();  // Lists what the scene shows, without OpenGL.
    void rasteriseFrame();
    void present();      // Does not wait for the display: the host paces the frames.
    void finishFrame();  // Waits until the renderer has carried out what it was handed, as a shown frame needs.
    Image readPixels();  // Between drawFrame() and present().

private:
    struct State;

    Window();

    std::unique_ptr<State> state_;
};

}  // namespace qm
