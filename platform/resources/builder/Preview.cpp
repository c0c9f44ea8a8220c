/*
 * Lays the pictures and skeletons of a description out as a grid of captioned cells on one canvas.
 * contactSheet walks the statements in order, so a palette entry serves only what follows it, and
 * addCells turns pictures and skeletons into cells holding a caption, bounds and a paint function.
 * Painting waits until the cells are counted, because their number decides how large a cell is.
 * paintCell then fits the bounds into its square and calls the function with y pointing up.
 */
#include "Preview.h"

#include <cmath>
#include <functional>

#include "Makers.h"
#include "skeleton/Skeleton.h"

namespace art {
namespace {

constexpr double kSheetWidth = 1800;
constexpr double kLargestCell = 1100;
constexpr double kSmallestCell = 180;
constexpr double kCaptionHeight = 20;
constexpr Color kPaper{0.47, 0.51, 0.56};
constexpr Color kMark{1, 0, 0.8};

struct Cell {
    std::string caption;
    Box bounds;
    // Runs after the function that built the cell has returned, so it must own copies of what it
    // draws.
    std::function<void(cairo_t*)> paint;
};

// An image where a pose has put it.
struct Sprite {
    Canvas canvas;
    cairo_matrix_t matrix;
    Pair size;
    Color tint;
    bool additive = false;
};

void applyPose(Skeleton& skeleton, const std::string& pose) {
    const size_t at = pose.find('@');
    const Animation* animation = findNamed(skeleton.animations, pose.substr(0, at));
    if (!animation) return;
    const double time = at == std::string::npos ? 1e9 : toNumber(pose.substr(at + 1)).value_or(0);
    for (const Timeline& timeline : animation->timelines) {
        const auto key = timeline.valueAt(time);
        if (!key) continue;
        if (!timeline.movesBone()) {
            Slot& slot = *findNamed(skeleton.slots, timeline.target);
            if (timeline.kind == Timeline::Kind::Color) slot.color = key->color;
            if (timeline.kind == Timeline::Kind::Attachment) slot.shown = key->image;
            continue;
        }
        // Keys are relative to the placement the bone already has: offsets and angles are added,
        // scales multiplied. Applying a pose twice would count it twice.
        auto& [position, rotation, scale] = findNamed(skeleton.bones, timeline.target)->placement;
        const auto [x, y] = key->value;
        if (timeline.kind == Timeline::Kind::Translate) position = {position.x + x, position.y + y};
        if (timeline.kind == Timeline::Kind::Rotate) rotation += x;
        if (timeline.kind == Timeline::Kind::Scale) scale = {scale.x * x, scale.y * y};
    }
}

// Carries a matrix from a bone's space up to the skeleton's. cairo_matrix_multiply applies its
// first operand first, so each round puts the next bone's placement after those gathered so far.
// The walk ends at a parent name that no bone has.
cairo_matrix_t inSkeleton(const Skeleton& skeleton, const std::string& boneName, cairo_matrix_t matrix) {
    for (auto* bone = findNamed(skeleton.bones, boneName); bone; bone = findNamed(skeleton.bones, bone->parent)) {
        const cairo_matrix_t parent = bone->placement.matrix();
        cairo_matrix_multiply(&matrix, &matrix, &parent);
    }
    return matrix;
}

const Image* shownImage(const Skeleton& skeleton, const Slot& slot, const std::string& skin) {
    for (const Image& image : skeleton.images) {
        if (image.skin == skin && image.slot == slot.name && image.name == slot.shown) return &image;
    }
    // A skin need hold only the images it changes, as the rest come from "default". Stopping once
    // the skin is "default" ends the recursion.
    return skin == "default" ? nullptr : shownImage(skeleton, slot, "default");
}

// Scales the colour channels and leaves alpha alone; paintSprite applies the tint's alpha. The
// result needs a new canvas because copies share their pixels. Factors must lie between 0 and 1:
// 0x80 times 0.5 gives 0x40, but a product above 255 would spill into the next channel.
Canvas tinted(const Canvas& canvas, const Color& tint) {
    Canvas copy(canvas.width(), canvas.height());
    const uint32_t* from = canvas.pixels();
    std::transform(from, from + canvas.width() * canvas.height(), copy.pixels(), [&](uint32_t pixel) {
        const auto channel = [&](int shift, double by) { return uint32_t((pixel >> shift & 0xff) * by) << shift; };
        return channel(24, 1) | channel(16, tint.red) | channel(8, tint.green) | channel(0, tint.blue);
    });
    cairo_surface_mark_dirty(copy.surface());
    return copy;
}

void paintSprite(cairo_t* pen, const Sprite& sprite, bool boxed) {
    const Canvas canvas = tinted(sprite.canvas, sprite.tint);
    cairo_save(pen);
    cairo_transform(pen, &sprite.matrix);
    // Image rows run downwards while y points up here, hence the negative height.
    cairo_scale(pen, sprite.size.x / canvas.width(), -sprite.size.y / canvas.height());
    cairo_translate(pen, -canvas.width() / 2.0, -canvas.height() / 2.0);
    cairo_rectangle(pen, 0, 0, canvas.width(), canvas.height());
    cairo_clip_preserve(pen);
    cairo_set_source_surface(pen, canvas.surface(), 0, 0);
    // Filtering at the rim then meets repeated edge pixels instead of transparent ones, and the
    // clip cuts off the surplus.
    cairo_pattern_set_extend(cairo_get_source(pen), CAIRO_EXTEND_PAD);
    if (sprite.additive) cairo_set_operator(pen, CAIRO_OPERATOR_ADD);
    cairo_paint_with_alpha(pen, sprite.tint.alpha);
    // The path is already fixed in device space, so the reset only keeps the frame equally thin at
    // any scale. Without boxes the stroke is invisible, but it must still run to clear the path,
    // which cairo_restore leaves in place.
    cairo_identity_matrix(pen);
    cairo_set_operator(pen, CAIRO_OPERATOR_OVER);
    setColor(pen, kMark.withAlpha(boxed ? 0.6 : 0));
    cairo_stroke(pen);
    cairo_restore(pen);
}

void markBone(cairo_t* pen, const std::string& name, Pair position) {
    cairo_save(pen);
    // Only the position follows the cell's scale; the square and the name keep their size and are
    // not mirrored.
    cairo_user_to_device(pen, &position.x, &position.y);
    cairo_identity_matrix(pen);
    setColor(pen, kMark);
    cairo_rectangle(pen, position.x - 2, position.y - 2, 4, 4);
    cairo_fill(pen);
    cairo_move_to(pen, position.x + 4, position.y - 3);
    cairo_show_text(pen, name.c_str());
    cairo_restore(pen);
}

Cell skeletonCell(const Skeleton& skeleton, const std::string& skin, bool boxes) {
    Cell cell;
    std::vector<Sprite> sprites;
    for (const Slot& slot : skeleton.slots) {
        const Image* image = shownImage(skeleton, slot, skin);
        if (!image) continue;
        const cairo_matrix_t matrix = inSkeleton(skeleton, slot.bone, image->placement.matrix());
        // A flattened image shows nothing, and its matrix would put the pen into an error state
        // that stops later drawing.
        if (std::abs(matrix.xx * matrix.yy - matrix.xy * matrix.yx) < 1e-6) continue;
        sprites.push_back({skeleton.regions[image->region], matrix, image->size, slot.color, slot.additive});
        cell.bounds.include(Box::around(image->size).transformed(matrix));
    }
    std::map<std::string, Pair> marks;
    for (const Bone& bone : boxes ? skeleton.bones : std::vector<Bone>()) {
        const cairo_matrix_t matrix = inSkeleton(skeleton, bone.name, Placement().matrix());
        marks[bone.name] = {matrix.x0, matrix.y0};
        cell.bounds.include(Box{matrix.x0 - 20, matrix.y0 - 20, matrix.x0 + 20, matrix.y0 + 20});
    }
    cell.paint = [=](cairo_t* pen) {
        for (const Sprite& sprite : sprites) paintSprite(pen, sprite, boxes);
        for (const auto& [name, position] : marks) markBone(pen, name, position);
    };
    return cell;
}

void addCells(const Statement& statement, const Palette& palette, const PreviewOptions& options,
              std::vector<Cell>& cells) {
    const std::string path = statement.words.empty() ? "" : statement.words.front();
    const auto wanted = [&](const std::string& caption) { return caption.find(options.only) != std::string::npos; };
    if (statement.keyword == "picture" && wanted(path)) {
        const Canvas canvas = drawPicture(statement, palette);
        const Sprite sprite{canvas, Placement().matrix(), {1.0 * canvas.width(), 1.0 * canvas.height()}};
        cells.push_back(
            {path, Box::around(sprite.size), [=](cairo_t* pen) { paintSprite(pen, sprite, options.boxes); }});
    } else if (statement.keyword == "skeleton") {
        Skeleton skeleton = readSkeleton(statement.block, palette);
        applyPose(skeleton, options.pose);
        for (const auto& skin : skeleton.skins) {
            // The images of "default" already show through the other skins, so it gets a cell only
            // when it is the sole skin.
            if (skin == "default" && skeleton.skins.size() > 1) continue;
            const std::string caption = skin == "default" ? path : path + " " + skin;
            if (wanted(caption)) cells.emplace_back(skeletonCell(skeleton, skin, options.boxes)).caption = caption;
        }
    }
}

void paintCell(cairo_t* pen, const Cell& cell, double side) {
    setColor(pen, kPaper);
    cairo_rectangle(pen, 1, 1, side - 2, side + kCaptionHeight - 2);
    cairo_fill_preserve(pen);
    cairo_clip(pen);
    setColor(pen, {});
    cairo_text_extents_t caption;
    cairo_text_extents(pen, cell.caption.c_str(), &caption);
    // A caption that is too long starts left of the cell so that its end stays readable: 300 wide
    // in a side of 180, it starts at -124 and ends at 176.
    cairo_move_to(pen, std::min(4.0, side - 4 - caption.x_advance), side + kCaptionHeight - 7);
    cairo_show_text(pen, cell.caption.c_str());
    cairo_new_path(pen);
    if (cell.bounds.isEmpty()) return;
    // Shrinks but never enlarges: in a side of 180, bounds 344 wide get 172 / 344 = 0.5.
    const double scale = std::min(1.0, (side - 8) / std::max(cell.bounds.size().x, cell.bounds.size().y));
    cairo_translate(pen, side / 2, side / 2);
    cairo_scale(pen, scale, -scale);
    cairo_translate(pen, -cell.bounds.centre().x, -cell.bounds.centre().y);
    cell.paint(pen);
}

}  // namespace

Canvas contactSheet(const Block& statements, const PreviewOptions& options) {
    Palette palette;
    std::vector<Cell> cells;
    for (const Statement& statement : statements) {
        if (statement.keyword == "palette") palette.define(statement);
        addCells(statement, palette, options, cells);
    }
    if (cells.empty()) throw std::runtime_error("there is no picture or skeleton to show");

    // Near a square, with at most 1800 / 180 = 10 columns. Seven cells give 3 columns, 3 rows and
    // a side of 600; a single cell is held to 1100.
    const int columns = std::min(std::ceil(std::sqrt(cells.size())), kSheetWidth / kSmallestCell);
    const int rows = (cells.size() + columns - 1) / columns;
    const double side = std::floor(std::min(kLargestCell, kSheetWidth / columns));
    const Canvas sheet(columns * side, rows * (side + kCaptionHeight));
    cairo_paint(sheet.pen());
    cairo_set_font_size(sheet.pen(), 13);
    for (size_t i = 0; i < cells.size(); ++i) {
        cairo_save(sheet.pen());
        cairo_translate(sheet.pen(), i % columns * side, i / columns * (side + kCaptionHeight));
        paintCell(sheet.pen(), cells[i], side);
        cairo_restore(sheet.pen());
    }
    return sheet;
}

}  // namespace art
