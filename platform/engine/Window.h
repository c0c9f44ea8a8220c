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
    static std::unique_ptr<Window> open(const Options& options, std::string& error);
    ~Window();

    // Hands on input, resizing and minimising. False once the window has been closed.
    bool pumpEvents();
    void drawFrame();
    void present();
    Image readPixels();
};

}  // namespace qm
