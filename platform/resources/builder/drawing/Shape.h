// A drawing: a tree of flat shapes, read from statements and painted at any resolution.
#pragma once

#include "drawing/Canvas.h"

namespace art {

struct Box {
    double left = 1e9;
    double bottom = 1e9;
    double right = -1e9;
    double top = -1e9;

    static Box around(Pair size) { return {-size.x / 2, -size.y / 2, size.x / 2, size.y / 2}; }
    bool isEmpty() const { return right <= left || top <= bottom; }
    Pair size() const { return {right - left, top - bottom}; }
    Pair centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
    Box grown(double by) const { return isEmpty() ? *this : Box{left - by, bottom - by, right + by, top + by}; }
    Box transformed(const cairo_matrix_t& matrix) const;
    void include(const Box& other);
};

struct Shape {
    enum class Kind { Filled, Stroked, Glow, Group, Clip };

    Kind kind = Kind::Group;
    cairo_matrix_t matrix{1, 0, 0, 1, 0, 0};
    std::shared_ptr<cairo_path_t> path;
    Box pathBox;
    // The width of a line, or twice what a filled shape is grown by to blunt its corners.
    double stroke = 0;
    std::vector<Shape> children;

    Color color;
    std::optional<Color> gradientEnd;
    bool gradientAcross = false;
    Color outlineColor;
    double outline = 0;
    double alpha = 1;
    bool shadow = false;
    bool erases = false;

    // What it covers, in its parent's space.
    Box bounds() const;
    void paint(cairo_t* pen) const;
    // Paints the part within `view` on a new canvas.
    Canvas render(const Box& view, int width, int height) const;
};

bool isShape(const std::string& keyword);
Shape readDrawing(const Block& block, const Palette& palette);

// Moves by `position`, after turning by `degrees`, after scaling.
cairo_matrix_t placement(Pair position, double degrees, Pair scale);

}  // namespace art
