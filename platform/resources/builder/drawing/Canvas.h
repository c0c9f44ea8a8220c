// A picture in memory, with the means to draw on it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

#include "drawing/Palette.h"

namespace art {

// Copies share their pixels.
class Canvas {
public:
    Canvas(int width, int height);

    cairo_t* pen() const { return pen_.get(); }
    cairo_surface_t* surface() const { return cairo_get_target(pen()); }
    int width() const { return cairo_image_surface_get_width(surface()); }
    int height() const { return cairo_image_surface_get_height(surface()); }

    // Premultiplied ARGB, row by row from the top.
    uint32_t* pixels() const;
    bool isOneColor() const;

    // Copies another canvas to x, y, and repeats its edge `margin` pixels outwards.
    void paste(const Canvas& other, int x, int y, int margin = 0);
    // A blurred copy of the alpha channel.
    Canvas blurred(int radius) const;

    void savePng(const std::string& file) const;

private:
    std::shared_ptr<cairo_t> pen_;
};

void setColor(cairo_t* pen, const Color& color);

}  // namespace art
