/*
 * Builds a skeleton from its description and draws its images. Blocks are walked recursively with
 * a Context that says which bone, skin and slot a statement belongs to, and a bone or slot named
 * again is changed rather than doubled. Each image is rendered into a region, which equal drawings
 * share. Animation statements are only collected on the way and read at the end, so they can use
 * anything in the description. Pointers to statements are kept until then, so the block must
 * outlive the reading.
 */
#include <cmath>

#include "skeleton/Skeleton.h"

namespace art {
namespace {

// A window rarely has more than one pixel for two design points, so large flat images lose nothing at that rate.
constexpr double kFullDetailArea = 200 * 200;
// Detail is the number of pixels for one design point.
constexpr double kMostDetail = 0.8;
constexpr double kUsualDetail = 0.5;
constexpr double kMostPixels = 640 * 640;
constexpr int kOneColorPixels = 4;

const std::map<std::string, Pair> kAnchors{{"centre", {0.5, 0.5}}, {"center", {0.5, 0.5}}, {"left", {0, 0.5}},
                                           {"right", {1, 0.5}},    {"top", {0.5, 1}},      {"bottom", {0.5, 0}}};

// Small images get the most detail, and it falls as the area grows. 100 by 100 gives 0.8, 300 by
// 300 gives 200 / 300 or about 0.67, and 2000 by 2000 would get 0.5, but the limit on pixels
// lowers it to 640 / 2000 = 0.32.
double detailFor(Pair size) {
    const double area = size.x * size.y;
    const double detail = std::clamp(std::sqrt(kFullDetailArea / area), kUsualDetail, kMostDetail);
    return std::min(detail, std::sqrt(kMostPixels / area));
}

// Equal drawings have equal fingerprints.
std::string fingerprint(const Block& block) {
    // The place of a statement in its file is left out, so the same shapes written elsewhere
    // match.
    std::string text;
    for (const Statement& statement : block) {
        text += statement.keyword;
        // The tabs keep "ab" "c" apart from "a" "bc", and the braces below keep a nested statement
        // apart from one that follows.
        for (const auto& word : statement.words) text += '\t' + word;
        for (const auto& [name, value] : statement.options) text += '\t' + name + '=' + value;
        text += '{' + fingerprint(statement.block) + '}';
    }
    return text;
}

// Where in the skeleton a statement stands.
struct Context {
    std::string bone = "root";
    std::string skin = "default";
    // Empty outside a slot.
    std::string slot;
};

class SkeletonReader {
public:
    explicit SkeletonReader(const Palette& palette) : palette_(palette) {}

    // The order matters: animations look up slots and images and store slot indices, so all blocks
    // are read first. The skeleton is moved out, so a reader serves once.
    Skeleton read(const Block& block) {
        readBlock(block, {});
        for (Slot& slot : skeleton_.slots) settleShownImage(slot);
        for (const Statement* animation : animations_) readAnimation(*animation, palette_, skeleton_);
        return std::move(skeleton_);
    }

private:
    // Shapes in the block make an image named like the slot.
    void readBlock(const Block& block, const Context& context) {
        Block shapes;
        std::ranges::copy_if(block, back_inserter(shapes), isShape, &Statement::keyword);
        if (!shapes.empty()) {
            if (context.slot.empty()) shapes.front().failMisplaced("stands outside a slot");
            // Wraps the loose shapes in a statement of their own. It is read before the images in
            // the same block, so in a new slot it comes first and is shown by default.
            readImage({shapes.front().where, "slot", {context.slot}, {}, shapes}, context);
        }
        for (const Statement& statement : block) {
            if (statement.keyword == "bone") {
                readBone(statement, context);
            } else if (statement.keyword == "slot") {
                readSlot(statement, context);
            } else if (statement.keyword == "skin") {
                readSkin(statement, context);
            } else if (statement.keyword == "image") {
                readImage(statement, context);
            } else if (statement.keyword == "animation") {
                animations_.push_back(&statement);
            } else if (!isShape(statement.keyword)) {
                statement.fail("is neither a template nor something that a skeleton has");
            }
        }
    }

    // Only bones already read count, so in the list a parent stands before its children.
    std::string knownBone(const std::string& name, const Arguments& arguments) const {
        if (!findNamed(skeleton_.bones, name)) arguments.fail("there is no bone \"" + name + "\" above");
        return name;
    }

    void readBone(const Statement& statement, Context context) {
        Arguments arguments(statement);
        const std::string name = arguments.word("a name");
        const std::string parent = knownBone(arguments.option("parent").value_or(context.bone), arguments);
        Bone* bone = findNamed(skeleton_.bones, name);
        // The parent is set only here. A bone named again keeps it, along with each part of its
        // placement that is not given anew.
        if (!bone) bone = &skeleton_.bones.emplace_back(Bone{name, parent});
        Placement& placement = bone->placement;
        if (arguments.hasWord()) placement.position = arguments.pair(arguments.word("a position"));
        placement.position = arguments.pairOption("at", placement.position);
        placement.rotation = arguments.numberOption("rotate", placement.rotation);
        placement.scale = arguments.pairOption("scale", placement.scale);
        arguments.finish();
        // The slot is dropped from the context, so shapes directly inside a bone are rejected even
        // if the bone stands in a slot.
        readBlock(statement.block, {name, context.skin});
    }

    void readSlot(const Statement& statement, Context context) {
        Arguments arguments(statement);
        context.slot = arguments.word("a name");
        Slot* slot = findNamed(skeleton_.slots, context.slot);
        if (!slot) slot = &skeleton_.slots.emplace_back(Slot{context.slot, context.bone});
        // A slot named again stays on its bone unless the option moves it.
        slot->bone = knownBone(arguments.option("bone").value_or(slot->bone), arguments);
        // Naming the slot again can switch these flags but never switch them back.
        slot->additive |= arguments.flag("additive");
        slot->fades &= !arguments.flag("nofade");
        slot->color = palette_.option("color", slot->color, arguments);
        slot->color.alpha = arguments.numberOption("alpha", slot->color.alpha);
        if (const auto shown = arguments.option("show")) {
            // "none" is stored as empty text, which differs from unset: unset later picks the
            // first image.
            slot->shown = *shown == "none" ? "" : *shown;
            // Kept so that a missing image, noticed only after everything is read, is reported at
            // the statement that asked for it.
            showers_[slot->name] = &statement;
        }
        bool sized = false;
        for (const std::string name : {"size", "anchor", "at", "rotate", "scale", "detail"}) {
            const auto value = arguments.option(name);
            // These stay with the slot and so also reach images read later, in other skins too.
            // They must be stored before the block is read.
            if (value) slot->imageOptions.emplace_back(name, *value);
            sized |= value && name == "size";
        }
        arguments.finish();
        // Nested slots may grow the list and move its elements, so the slot pointer is not used
        // after this.
        readBlock(statement.block, context);
        // A size without a block makes an image without shapes.
        if (sized && statement.block.empty()) readImage({statement.where, "slot", {context.slot}}, context);
    }

    void readSkin(const Statement& statement, Context context) {
        Arguments arguments(statement);
        if (!arguments.hasWord()) arguments.fail("needs a name");
        // The block is read again for each name, but equal drawings share their regions, so they
        // are rendered once.
        for (const auto& name : arguments.remainingWords()) {
            context.skin = name;
            if (std::ranges::count(skeleton_.skins, name) == 0) skeleton_.skins.push_back(name);
            readBlock(statement.block, context);
        }
        arguments.finish();
    }

    void readImage(Statement statement, const Context& context) {
        const Slot* slot = findNamed(skeleton_.slots, context.slot);
        if (!slot) statement.fail("stands outside a slot");
        // The statement is a copy, so the slot's options can go in front of the image's own.
        statement.options.insert(statement.options.begin(), slot->imageOptions.begin(), slot->imageOptions.end());
        Arguments arguments(statement);
        Image image{context.skin, slot->name, arguments.word("a name")};
        image.placement = {arguments.pairOption("at", {}), arguments.numberOption("rotate", 0),
                           arguments.pairOption("scale", {1, 1})};

        const Shape drawing = readDrawing(statement.block, palette_);
        const auto size = arguments.option("size");
        Box view = size ? Box::around(arguments.pair(*size)) : drawing.bounds().grown(2);
        // Without a size or any shapes there is still something to render, and detailFor has an
        // area to divide by.
        if (view.isEmpty()) view = Box::around({2, 2});
        image.size = view.size();

        const std::string anchorName = arguments.option("anchor").value_or("centre");
        const Pair anchor = kAnchors.contains(anchorName) ? kAnchors.at(anchorName) : arguments.pair(anchorName);
        // With a size, the anchor is the point of the image that lies on the origin: 100 by 40 at
        // "left" (0, 0.5) puts the centre at (50, 0). Without one the image stays where its shapes
        // were drawn, and the anchor has no effect.
        const Pair centre =
            size ? Pair{(0.5 - anchor.x) * image.size.x, (0.5 - anchor.y) * image.size.y} : view.centre();
        // Taken before the position is overwritten. The centre then goes through the whole
        // placement, so rotation and scale work about the origin and not about the image's centre.
        const cairo_matrix_t matrix = image.placement.matrix();
        image.placement.position = centre;
        cairo_matrix_transform_point(&matrix, &image.placement.position.x, &image.placement.position.y);

        const double detail = arguments.numberOption("detail", detailFor(image.size));
        arguments.finish();
        // Placement and anchor are not part of the identity, so one drawing put in several places
        // shares a region.
        image.region = regionFor(drawing, view, detail, size.value_or("") + fingerprint(statement.block));
        add(std::move(image));
    }

    size_t regionFor(const Shape& drawing, const Box& view, double detail, const std::string& identity) {
        // The size before adding is the index of the new canvas, so exactly one push_back must
        // follow for each new entry.
        const auto [entry, isNew] = regions_.emplace(toText(detail) + " " + identity, skeleton_.regions.size());
        if (!isNew) return entry->second;
        // Rounded up so that a part of a pixel is not cut off: 33 points at 0.8 make 27 pixels.
        Canvas canvas = drawing.render(view, std::ceil(view.size().x * detail), std::ceil(view.size().y * detail));
        // A single colour needs few pixels, since the size to show is kept in image.size and not
        // taken from the canvas.
        if (canvas.isOneColor()) {
            Canvas small(kOneColorPixels, kOneColorPixels);
            small.paste(canvas, 0, 0, kOneColorPixels);
            canvas = small;
        }
        skeleton_.regions.push_back(canvas);
        return entry->second;
    }

    // A later image of the same name takes the place of the earlier one.
    void add(Image image) {
        for (Image& other : skeleton_.images) {
            if (other.skin != image.skin || other.slot != image.slot || other.name != image.name) continue;
            // The new image takes over the old one's position in the list. The old region stays,
            // perhaps with no image using it.
            other = std::move(image);
            return;
        }
        skeleton_.images.push_back(std::move(image));
    }

    void settleShownImage(Slot& slot) const {
        if (slot.shown == "") return;
        for (const Image& image : skeleton_.images) {
            // With shown unset, value_or compares the name with itself, so the slot's first image
            // in any skin matches.
            if (image.slot != slot.name || image.name != slot.shown.value_or(image.name)) continue;
            slot.shown = image.name;
            return;
        }
        // Reached with shown set only if no image has that name. A slot without images ends up
        // with empty text, so shown is set for every slot afterwards.
        if (slot.shown) showers_.at(slot.name)->fail("has no image \"" + *slot.shown + "\" to show");
        slot.shown = "";
    }

    const Palette& palette_;
    Skeleton skeleton_;
    // Maps detail, size and fingerprint to the index in the skeleton's regions.
    std::map<std::string, size_t> regions_;
    std::map<std::string, const Statement*> showers_;
    std::vector<const Statement*> animations_;
};

}  // namespace

Skeleton readSkeleton(const Block& block, const Palette& palette) {
    return SkeletonReader(palette).read(block);
}

}  // namespace art
