/*
 * Wraps a Cairo image surface and its pen, and adds the pixel work that Cairo lacks: comparing,
 * blurring and writing PNG files. The pen owns the surface, so a shared pointer to the pen keeps
 * both alive for every copy of a Canvas. Code that writes through pixels() must mark the surface
 * dirty before Cairo draws with it again.
 */
#include "drawing/Canvas.h"

#include <png.h>

#include <algorithm>

namespace art {
namespace {

// Replaces each value of a row or a column by the mean of those around it.
void blurLine(uint32_t* line, int count, int stride, int radius) {
    // Running sums make the cost independent of the radius and let the line be overwritten in
    // place. Values beyond the ends count as 0, so alphas 0, 255, 0 with radius 1 become 85, 85,
    // 85.
    std::vector<uint32_t> sums(count + 1);
    for (int i = 0; i < count; ++i) sums[i + 1] = sums[i] + (line[i * stride] >> 24);
    for (int i = 0; i < count; ++i) {
        const uint32_t sum = sums[std::min(i + radius + 1, count)] - sums[std::max(i - radius, 0)];
        line[i * stride] = sum / (2 * radius + 1) << 24;
    }
}

}  // namespace

Canvas::Canvas(int width, int height) {
    // At least one pixel each way, so that an empty picture still has a valid surface.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1));
    pen_.reset(cairo_create(surface), cairo_destroy);
    cairo_surface_destroy(surface);
    // A surface that could not be created passes its error on to the pen, so one check covers
    // both.
    if (cairo_status(pen()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("a picture is too large to draw");
}

uint32_t* Canvas::pixels() const {
    // Finishes pending drawing first. ARGB32 rows have no padding, which lets callers treat the
    // data as one run of width times height values.
    cairo_surface_flush(surface());
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface()));
}

bool Canvas::isOneColor() const {
    const uint32_t* first = pixels();
    return std::all_of(first, first + width() * height(), [&](uint32_t pixel) { return pixel == *first; });
}

void Canvas::paste(const Canvas& other, int x, int y, int margin) {
    cairo_save(pen());
    cairo_set_source_surface(pen(), other.surface(), x, y);
    cairo_pattern_set_extend(cairo_get_source(pen()), CAIRO_EXTEND_PAD);
    cairo_rectangle(pen(), x - margin, y - margin, other.width() + 2 * margin, other.height() + 2 * margin);
    cairo_fill(pen());
    cairo_restore(pen());
}

Canvas Canvas::blurred(int radius) const {
    const int columns = width();
    const int rows = height();
    Canvas copy(columns, rows);
    uint32_t* values = copy.pixels();
    std::copy_n(pixels(), columns * rows, values);
    // A second pass turns the flat box into a softer slope and doubles the reach to twice the
    // radius.
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < rows; ++y) blurLine(values + y * columns, columns, 1, radius);
        for (int x = 0; x < columns; ++x) blurLine(values + x, rows, columns, radius);
    }
    cairo_surface_mark_dirty(copy.surface());
    return copy;
}

void Canvas::savePng(const std::string& file) const {
    std::vector<uint8_t> straight(4 * width() * height());
    const uint32_t* pixel = pixels();
    for (size_t at = 0; at < straight.size(); at += 4, ++pixel) {
        const uint32_t alpha = *pixel >> 24;
        // Stays transparent black, and avoids dividing by zero below.
        if (alpha == 0) continue;
        for (int channel = 0; channel < 3; ++channel) {
            const uint32_t value = *pixel >> (16 - 8 * channel) & 0xff;
            // PNG wants colours that are not multiplied by alpha: 64 at alpha 128 becomes (64 *
            // 255 + 64) / 128 = 128.
            straight[at + channel] = alpha == 255 ? value : (value * 255 + alpha / 2) / alpha;
        }
        straight[at + 3] = alpha;
    }
    png_image image{.version = PNG_IMAGE_VERSION, .format = PNG_FORMAT_RGBA, .flags = PNG_IMAGE_FLAG_FAST};
    image.width = width();
    image.height = height();
    if (!png_image_write_to_file(&image, file.c_str(), 0, straight.data(), 0, nullptr)) {
        throw Error(file, image.message);
    }
}

void setColor(cairo_t* pen, const Color& color) {
    cairo_set_source_rgba(pen, color.red, color.green, color.blue, color.alpha);
}

}  // namespace art
