/*
 * Paints a tree of shapes and works out what it covers. Shape::paint applies a shape's matrix,
 * then either draws straight onto the pen or goes through paintThroughLayer, which builds the
 * shape on its own canvas before blending it in once. Groups and clips call paint again for their
 * children. ownBounds sizes those canvases, so whatever an effect adds around a shape has to be
 * counted there too.
 */
#include "drawing/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {
namespace {

constexpr double kShadowDrop = 8;
constexpr double kShadowBlur = 7;
// 8 down plus two blur passes of 7 each, 22 in all.
constexpr double kShadowReach = kShadowDrop + 2 * kShadowBlur;
constexpr Color kShadowColor{0.08, 0.06, 0.16, 0.35};
constexpr int kOutlineStamps = 16;

using Kind = Shape::Kind;

bool hasChildren(const Shape& shape) {
    return shape.kind == Kind::Group || shape.kind == Kind::Clip;
}

bool isTranslucent(const Shape& shape) {
    return shape.color.alpha < 1 || (shape.gradientEnd && shape.gradientEnd->alpha < 1);
}

// Whether the shape must be put together on a canvas of its own before it meets what lies below.
bool needsLayer(const Shape& shape) {
    // A translucent fill and the stroke or outline over it would blend twice where they overlap.
    // An erasing child needs its group on a separate canvas, so that it cuts only that group and
    // not what lies below.
    if (shape.alpha < 1 || shape.shadow || shape.erases || shape.kind == Kind::Clip) return true;
    if (shape.kind == Kind::Group) return shape.outline > 0 || std::ranges::any_of(shape.children, &Shape::erases);
    return isTranslucent(shape) && (shape.outline > 0 || (shape.kind == Kind::Filled && shape.stroke > 0));
}

Box ownBounds(const Shape& shape) {
    Box box = shape.pathBox;
    for (const Shape& child : shape.children) {
        // Erasing adds nothing to the area, and in a clip the first child bounds the rest, hence
        // the break.
        if (!child.erases) box.include(child.bounds());
        if (shape.kind == Kind::Clip) break;
    }
    return box.grown(shape.outline + (shape.shadow ? kShadowReach : 0));
}

void addStop(cairo_pattern_t* pattern, double at, const Color& color) {
    cairo_pattern_add_color_stop_rgba(pattern, at, color.red, color.green, color.blue, color.alpha);
}

void setPaint(cairo_t* pen, const Shape& shape) {
    const Box& box = shape.pathBox;
    cairo_pattern_t* pattern = nullptr;
    if (shape.kind == Kind::Glow) {
        pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        // The steps of 0.125 are exact in binary, so the loop does reach 1. Opacity follows a
        // smooth curve: full in the middle, half at 0.5, none at the rim.
        for (double at = 0; at <= 1; at += 0.125) {
            addStop(pattern, at, shape.color.withAlpha(shape.color.alpha * (1 - at * at * (3 - 2 * at))));
        }
        // A pattern's matrix leads from the drawing to the pattern. A glow is centred on the
        // origin, so right and top are its radii and the path's edge lands on the unit circle.
        const cairo_matrix_t toUnit = placement({}, 0, {1 / box.right, 1 / box.top});
        cairo_pattern_set_matrix(pattern, &toUnit);
    } else if (shape.gradientEnd) {
        pattern = shape.gradientAcross ? cairo_pattern_create_linear(box.left, 0, box.right, 0)
                                       : cairo_pattern_create_linear(0, box.top, 0, box.bottom);
        // A fade to or from nothing keeps the hue of its other end.
        const Color& end = *shape.gradientEnd;
        addStop(pattern, 0, shape.color.alpha > 0 ? shape.color : end.withAlpha(0));
        addStop(pattern, 1, end.alpha > 0 ? end : shape.color.withAlpha(0));
    } else {
        return setColor(pen, shape.color);
    }
    cairo_set_source(pen, pattern);
    cairo_pattern_destroy(pattern);
}

// Keeps the path, since paintPath may use it twice. A stroke on a filled shape grows it and rounds
// its corners.
void cover(cairo_t* pen, const Shape& shape, double stroke) {
    if (shape.kind != Kind::Stroked) cairo_fill_preserve(pen);
    cairo_set_line_width(pen, stroke);
    if (stroke > 0) cairo_stroke_preserve(pen);
}

void paintPath(cairo_t* pen, const Shape& shape) {
    if (shape.pathBox.isEmpty()) return;
    // On its own canvas each coat replaces the one beneath, so overlaps do not add up. Straight on
    // the pen this would wipe out the picture below, so there the coats blend.
    if (needsLayer(shape)) cairo_set_operator(pen, CAIRO_OPERATOR_SOURCE);
    cairo_set_line_cap(pen, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(pen, CAIRO_LINE_JOIN_ROUND);
    cairo_append_path(pen, shape.path.get());
    if (shape.outline > 0) {
        setColor(pen, shape.outlineColor);
        // Half of a stroke lies outside the path: a stroke of 4 with an outline of 3 is painted 10
        // wide, which leaves 3 showing on each side.
        cover(pen, shape, shape.stroke + 2 * shape.outline);
    }
    setPaint(pen, shape);
    cover(pen, shape, shape.stroke);
    cairo_new_path(pen);
}

// Paints the first child as it is, then the others only where its silhouette lies.
void paintClip(cairo_t* pen, const Shape& clip) {
    if (clip.children.empty()) return;
    clip.children.front().paint(pen);
    Shape mask = clip.children.front();
    // The mask counts by its alpha alone, so a translucent or fading colour must not weaken it,
    // and outline and shadow must not widen it.
    mask.color = {};
    mask.gradientEnd.reset();
    mask.outline = 0;
    mask.shadow = false;
    cairo_push_group(pen);
    mask.paint(pen);
    cairo_pattern_t* inside = cairo_pop_group(pen);
    cairo_push_group(pen);
    for (size_t i = 1; i < clip.children.size(); ++i) clip.children[i].paint(pen);
    cairo_pop_group_to_source(pen);
    cairo_mask(pen, inside);
    cairo_pattern_destroy(inside);
}

void paintBody(cairo_t* pen, const Shape& shape) {
    if (shape.kind == Kind::Clip) return paintClip(pen, shape);
    if (shape.kind != Kind::Group) return paintPath(pen, shape);
    for (const Shape& child : shape.children) child.paint(pen);
}

// Stamps the silhouette in a circle around itself.
Canvas outlined(const Canvas& layer, const Color& color, double width) {
    Canvas rim(layer.width(), layer.height());
    // The stamps overlap, so they are opaque here; the colour's own alpha is applied once, below.
    setColor(rim.pen(), color.withAlpha(1));
    for (int i = 0; i < kOutlineStamps; ++i) {
        const double angle = 2 * std::numbers::pi * i / kOutlineStamps;
        cairo_mask_surface(rim.pen(), layer.surface(), width * std::cos(angle), width * std::sin(angle));
    }
    Canvas result(layer.width(), layer.height());
    setColor(result.pen(), color);
    cairo_mask_surface(result.pen(), rim.surface(), 0, 0);
    result.paste(layer, 0, 0);
    return result;
}

Canvas shadowed(const Canvas& layer, double pixelsPerPoint) {
    Canvas result(layer.width(), layer.height());
    // Lengths are in the shape's units: at 2 pixels per point the radius is 14 and the drop 16.
    const Canvas shadow = layer.blurred(std::max(1, static_cast<int>(kShadowBlur * pixelsPerPoint)));
    setColor(result.pen(), kShadowColor);
    cairo_mask_surface(result.pen(), shadow.surface(), 0, std::floor(kShadowDrop * pixelsPerPoint));
    result.paste(layer, 0, 0);
    return result;
}

// The pen must already carry the shape's matrix. It is left with another matrix and perhaps
// another operator, which Shape::paint restores.
void paintThroughLayer(cairo_t* pen, const Shape& shape) {
    cairo_matrix_t toPixels;
    cairo_get_matrix(pen, &toPixels);
    // The mean scale, from the change in area: 4 across and 9 down count as 6.
    const double pixelsPerPoint = std::sqrt(std::abs(toPixels.xx * toPixels.yy - toPixels.xy * toPixels.yx));
    const Box area = ownBounds(shape).transformed(toPixels).grown(1);
    if (area.isEmpty()) return;
    // A whole pixel, so that the layer is put back without resampling. Pixel rows run downwards,
    // so here the smallest y, called bottom, is the upper edge.
    const Pair corner{std::floor(area.left), std::floor(area.bottom)};

    Canvas layer(std::ceil(area.right - corner.x), std::ceil(area.top - corner.y));
    cairo_translate(layer.pen(), -corner.x, -corner.y);
    cairo_transform(layer.pen(), &toPixels);
    paintBody(layer.pen(), shape);
    // Other shapes have drawn their outline in paintPath. The shadow comes after, so that it
    // includes the outline.
    if (hasChildren(shape) && shape.outline > 0) {
        layer = outlined(layer, shape.outlineColor, shape.outline * pixelsPerPoint);
    }
    if (shape.shadow) layer = shadowed(layer, pixelsPerPoint);

    cairo_identity_matrix(pen);
    if (shape.erases) cairo_set_operator(pen, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source_surface(pen, layer.surface(), corner.x, corner.y);
    // Alpha is applied to the finished layer, so overlapping parts do not show through one
    // another.
    cairo_paint_with_alpha(pen, shape.alpha);
}

}  // namespace

void Box::include(const Box& other) {
    *this = {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
             std::max(top, other.top)};
}

Box Box::transformed(const cairo_matrix_t& matrix) const {
    Box result;
    if (isEmpty()) return result;
    // A turn can make any corner the outermost, so all four are carried over.
    for (Pair corner : {Pair{left, bottom}, Pair{left, top}, Pair{right, bottom}, Pair{right, top}}) {
        cairo_matrix_transform_point(&matrix, &corner.x, &corner.y);
        result.include({corner.x, corner.y, corner.x, corner.y});
    }
    return result;
}

Box Shape::bounds() const {
    return ownBounds(*this).transformed(matrix);
}

void Shape::paint(cairo_t* pen) const {
    // Cairo refuses all further drawing after a matrix that flattens everything.
    if (matrix.xx * matrix.yy == matrix.xy * matrix.yx) return;
    cairo_save(pen);
    cairo_transform(pen, &matrix);
    if (needsLayer(*this)) {
        paintThroughLayer(pen, *this);
    } else {
        paintBody(pen, *this);
    }
    cairo_restore(pen);
}

Canvas Shape::render(const Box& view, int width, int height) const {
    Canvas canvas(width, height);
    if (view.isEmpty()) return canvas;
    // Uses the canvas's size, which is at least 1. A view from -50 to 50 both ways on 200 by 200
    // scales by 2 and -2: its top left corner lands on 0, 0 and the origin on 100, 100.
    cairo_scale(canvas.pen(), canvas.width() / view.size().x, -canvas.height() / view.size().y);
    cairo_translate(canvas.pen(), -view.left, -view.top);
    paint(canvas.pen());
    return canvas;
}

cairo_matrix_t placement(Pair position, double degrees, Pair scale) {
    cairo_matrix_t matrix;
    // Each later call acts on a point before the earlier ones. With position 10, 0, a turn of 90
    // and scale 2, the point 1, 0 goes to 2, 0, then 0, 2, then 10, 2.
    cairo_matrix_init_translate(&matrix, position.x, position.y);
    cairo_matrix_rotate(&matrix, degrees * std::numbers::pi / 180);
    cairo_matrix_scale(&matrix, scale.x, scale.y);
    return matrix;
}

}  // namespace art
