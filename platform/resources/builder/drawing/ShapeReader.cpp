/*
 * Builds the shape tree from statements. readShape reads the style that shapes have in common,
 * then lets a Tracer draw the outline on a scratch pen that never paints, and keepPath copies the
 * path and its box into the Shape. Groups and clips call back into readDrawing for their block.
 * The order in which a Tracer method takes words is the order in which a description must write
 * them, and the stroke has to be set before keepPath measures.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <sstream>

#include "drawing/Shape.h"
#include "drawing/Typeface.h"

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;
// Cairo keeps paths in 1/256 of a pixel, which would show in a small shape that is enlarged later.
constexpr double kTracingScale = 16;

// Reads the arguments of one kind of shape and traces its path.
struct Tracer {
    Arguments& arguments;
    const Palette& palette;
    Shape& shape;
    cairo_t* pen;

    double number(const std::string& meaning) { return arguments.number(arguments.word(meaning)); }
    Pair size() { return arguments.pair(arguments.word("a size")); }
    void color() { shape.color = palette.read(arguments.word("a colour"), arguments); }

    void points() {
        for (const auto& word : arguments.remainingWords()) {
            const Pair point = arguments.pair(word);
            // Without a current point the first line only moves there.
            cairo_line_to(pen, point.x, point.y);
        }
    }

    void rect() {
        const Box box = Box::around(size());
        color();
        // Held to half the shorter side: 40 by 20 with round 30 gets 10, which makes both ends
        // semicircles. Each arc is joined to the previous one by a straight edge.
        const double radius = std::min({arguments.numberOption("round", 0), box.right, box.top});
        if (box.isEmpty()) return;
        cairo_arc(pen, box.right - radius, box.top - radius, radius, 0, kPi / 2);
        cairo_arc(pen, box.left + radius, box.top - radius, radius, kPi / 2, kPi);
        cairo_arc(pen, box.left + radius, box.bottom + radius, radius, kPi, 1.5 * kPi);
        cairo_arc(pen, box.right - radius, box.bottom + radius, radius, 1.5 * kPi, 2 * kPi);
        cairo_close_path(pen);
    }

    void circle() {
        const Pair diameter = size();
        color();
        // Scaling by zero would put the pen into an error state.
        if (diameter.x <= 0 || diameter.y <= 0) return;
        cairo_save(pen);
        cairo_scale(pen, diameter.x / 2, diameter.y / 2);
        cairo_arc(pen, 0, 0, 1, 0, 2 * kPi);
        cairo_close_path(pen);
        cairo_restore(pen);
    }

    void glow() {
        // The ellipse gives setPaint the box over which it spreads the fade.
        circle();
        shape.kind = Shape::Kind::Glow;
    }

    void ring() {
        const Pair diameter = size();
        shape.kind = Shape::Kind::Stroked;
        shape.stroke = number("a thickness");
        color();
        const Pair arc = arguments.pairOption("arc", {0, 360});
        cairo_save(pen);
        // The line is centred on the path, so the path is drawn in by the thickness: size 100 with
        // thickness 10 traces 90 and reaches 100 again. The floor of 0.1 keeps the scale above
        // zero. The scale is undone before anything is stroked, so the line is equally thick all
        // round.
        cairo_scale(pen, std::max(diameter.x - shape.stroke, 0.1) / 2, std::max(diameter.y - shape.stroke, 0.1) / 2);
        cairo_arc(pen, 0, 0, 1, arc.x * kPi / 180, arc.y * kPi / 180);
        cairo_restore(pen);
    }

    void star() {
        const double radius = number("a diameter") / 2;
        color();
        // Outer and inner corners alternate: 5 points make 10 corners, 36 degrees apart. Sine for
        // x and cosine for y put the first one straight up.
        const int corners = 2 * static_cast<int>(arguments.numberOption("points", 5));
        const double inner = arguments.numberOption("inner", 0.5);
        for (int i = 0; i < corners; ++i) {
            const double reach = i % 2 ? radius * inner : radius;
            cairo_line_to(pen, reach * std::sin(2 * kPi * i / corners), reach * std::cos(2 * kPi * i / corners));
        }
        closeBlunted();
    }

    void poly() {
        color();
        points();
        closeBlunted();
    }

    void closeBlunted() {
        cairo_close_path(pen);
        // With round 3 the stroke is 6, so the shape grows by 3 on each side and its corners turn
        // with that radius.
        shape.stroke = 2 * arguments.numberOption("round", 0);
    }

    void line() {
        color();
        shape.kind = Shape::Kind::Stroked;
        shape.stroke = number("a width");
        points();
    }

    // Traces commands such as "M0,0L10,5Z". With a width above 0 the path becomes an open line,
    // otherwise a closed, filled shape.
    void path() {
        color();
        std::string spaced;
        for (const char c : arguments.word("its commands")) {
            // Spaces around letters and in place of commas let the stream read plain numbers. An
            // exponent as in 1e5 would be split too, and its e taken for a command.
            spaced += std::isalpha(static_cast<unsigned char>(c)) ? std::string{' ', c, ' '} : std::string{c};
        }
        std::ranges::replace(spaced, ',', ' ');
        std::istringstream commands(spaced);
        char command = 'L';
        while (!(commands >> std::ws).eof()) {
            // Without a new letter the last command is repeated.
            if (std::isalpha(commands.peek())) commands >> command;
            segment(command, commands);
            // Further numbers after M or Z are lines. This also keeps the loop moving: Z takes no
            // numbers, so repeating it on a leftover one would never end.
            if (command == 'M' || command == 'Z') command = 'L';
        }
        const double width = arguments.numberOption("width", 0);
        if (width <= 0) return closeBlunted();
        shape.kind = Shape::Kind::Stroked;
        shape.stroke = width;
    }

    void segment(char command, std::istream& numbers) {
        // The position in the string is the number of points a command needs: Z 0, L 1, Q 2, C 3;
        // M counts as L.
        const size_t count = std::string("ZLQC").find(command == 'M' ? 'L' : command);
        if (count == std::string::npos) arguments.fail(std::string("knows M, L, Q, C and Z, but not ") + command);
        Pair p[3];
        for (size_t i = 0; i < count; ++i) {
            if (!(numbers >> p[i].x >> p[i].y)) arguments.fail(std::string("a number is missing after ") + command);
        }
        Pair from;
        cairo_get_current_point(pen, &from.x, &from.y);
        switch (command) {
            case 'M': return cairo_move_to(pen, p[0].x, p[0].y);
            case 'L': return cairo_line_to(pen, p[0].x, p[0].y);
            case 'C': return cairo_curve_to(pen, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
            case 'Q':
                // Cairo has only cubic curves, whose controls lie two thirds of the way to the
                // quadratic one. From 0, 0 by 3, 6 to 6, 0 they are 2, 4 and 4, 4.
                return cairo_curve_to(pen, (from.x + 2 * p[0].x) / 3, (from.y + 2 * p[0].y) / 3,
                                      (p[1].x + 2 * p[0].x) / 3, (p[1].y + 2 * p[0].y) / 3, p[1].x, p[1].y);
            default: return cairo_close_path(pen);
        }
    }

    void text(const std::string& letters) {
        const double size = number("a size");
        color();
        // Chinese characters take three bytes, the first of which is at least 0xe3.
        const bool chinese = std::ranges::any_of(letters, [](unsigned char byte) { return byte >= 0xe3; });
        const std::string font = arguments.option("font").value_or("display");
        const std::string align = arguments.option("align").value_or("centre");
        const double fit = arguments.numberOption("fit", 1e9);
        if (size <= 0 || fit <= 0) arguments.fail("needs a size and a fit above 0");

        cairo_save(pen);
        // Glyphs are laid out with y pointing down, while drawings have it pointing up.
        cairo_scale(pen, 1, -1);
        cairo_set_font_face(pen, typeface(chinese ? "chinese" : font, arguments));
        cairo_set_font_size(pen, size);
        // Only ever shrinks: a text 200 wide at size 40 with fit 100 is set at 20.
        if (const double width = measure(letters).x_advance; width > fit) cairo_set_font_size(pen, size * fit / width);
        // One capital sets the height for any text, so descenders do not shift the baseline. A
        // capital 20 high puts the baseline 10 below the middle. The width is measured again below
        // because the size may have changed.
        const auto capital = measure(chinese ? "國" : "H");
        const double share = align == "left" ? 0 : align == "right" ? 1 : 0.5;
        cairo_move_to(pen, -share * measure(letters).x_advance, -capital.y_bearing - capital.height / 2);
        cairo_text_path(pen, letters.c_str());
        cairo_restore(pen);
        // The Chinese font has only a light weight.
        if (chinese) shape.stroke = size / 40;
    }

    cairo_text_extents_t measure(const std::string& letters) const {
        cairo_text_extents_t extents;
        cairo_text_extents(pen, letters.c_str(), &extents);
        return extents;
    }
};

// Text is missing here because its tracer takes a parameter, and groups and clips because they
// have no path.
const std::map<std::string, void (Tracer::*)()> kTracers{
    {"rect", &Tracer::rect}, {"circle", &Tracer::circle}, {"glow", &Tracer::glow}, {"ring", &Tracer::ring},
    {"star", &Tracer::star}, {"poly", &Tracer::poly},     {"line", &Tracer::line}, {"path", &Tracer::path}};

void readStyle(Arguments& arguments, const Palette& palette, Shape& shape) {
    shape.shadow = arguments.flag("shadow");
    shape.erases = arguments.flag("erase");
    shape.gradientAcross = arguments.flag("across");
    shape.alpha = arguments.numberOption("alpha", 1);
    shape.matrix = placement(arguments.pairOption("at", {}), arguments.numberOption("rotate", 0),
                             arguments.pairOption("scale", {1, 1}));
    if (const auto end = arguments.option("to")) shape.gradientEnd = palette.read(*end, arguments);
    if (const auto outline = arguments.option("outline")) {
        // Splits "ink,3" into the colour ink and the width 3.
        const size_t comma = outline->find(',');
        if (comma == std::string::npos) arguments.fail("an outline is COLOUR,WIDTH");
        shape.outlineColor = palette.read(outline->substr(0, comma), arguments);
        shape.outline = arguments.number(outline->substr(comma + 1));
    }
}

void keepPath(cairo_t* pen, Shape& shape) {
    // Cairo hands the path back in the user's units, so the tracing scale drops out of it.
    shape.path.reset(cairo_copy_path(pen), cairo_path_destroy);
    // The box stays empty, and paintPath then draws nothing.
    if (shape.path->num_data == 0) return;
    Box box;
    cairo_path_extents(pen, &box.left, &box.bottom, &box.right, &box.top);
    const double half = shape.stroke / 2;
    // The extents ignore the line's width. A level line from 0 to 10 has no height, but with width
    // 4 its box becomes -2 to 12 by -2 to 2 and is painted.
    shape.pathBox = {box.left - half, box.bottom - half, box.right + half, box.top + half};
}

Shape readShape(const Statement& statement, const Palette& palette) {
    if (!isShape(statement.keyword)) statement.fail("is neither a shape nor a template");
    Arguments arguments(statement);
    const std::string letters = statement.keyword == "text" ? arguments.word("a text") : "";
    const bool mirrored = arguments.flag("mirror");
    Shape shape;
    readStyle(arguments, palette, shape);

    if (statement.keyword == "group" || statement.keyword == "clip") {
        shape.kind = statement.keyword == "clip" ? Shape::Kind::Clip : Shape::Kind::Group;
        shape.children = readDrawing(statement.block, palette).children;
    } else {
        if (!statement.block.empty()) statement.fail("takes no block");
        // Only carries a path, so one pixel is enough.
        const Canvas scratch(1, 1);
        cairo_scale(scratch.pen(), kTracingScale, kTracingScale);
        // The default, which some tracers replace with Stroked or Glow.
        shape.kind = Shape::Kind::Filled;
        Tracer tracer{arguments, palette, shape, scratch.pen()};
        statement.keyword == "text" ? tracer.text(letters) : (tracer.*kTracers.at(statement.keyword))();
        keepPath(scratch.pen(), shape);
    }
    arguments.finish();
    if (!mirrored) return shape;

    // Inside the new group an erasing shape would cut only that group's own canvas, so the outer
    // group erases instead. The copy is flipped about the parent's origin: a shape at 30, 0 gets a
    // twin at -30, 0.
    const bool erases = std::exchange(shape.erases, false);
    return {.children = {shape, {.matrix = placement({}, 0, {-1, 1}), .children = {shape}}}, .erases = erases};
}

}  // namespace

// Has to agree with readShape, which looks a keyword up in kTracers without a further check.
bool isShape(const std::string& keyword) {
    return kTracers.contains(keyword) || keyword == "text" || keyword == "group" || keyword == "clip";
}

// The result is a plain group without placement; its children keep the order of the statements, so
// later ones are painted over earlier ones.
Shape readDrawing(const Block& block, const Palette& palette) {
    Shape drawing;
    for (const Statement& statement : block) drawing.children.push_back(readShape(statement, palette));
    return drawing;
}

}  // namespace art
