/*
 * Turns one of three font names into a Cairo font face, opening its file on the first request and
 * answering later ones from a map kept for the whole run.
 */
#include "drawing/Typeface.h"

#include <cairo-ft.h>

#include <map>

namespace art {

std::string typefaceFile(const std::string& name, const Arguments& arguments) {
    if (name == "display") return DISPLAY_FONT;
    if (name == "heavy") return HEAVY_FONT;
    if (name == "chinese") return CHINESE_FONT;
    arguments.fail("\"" + name + "\" is not display, heavy or chinese");
}

cairo_font_face_t* typeface(const std::string& name, const Arguments& arguments) {
    // Cairo's caches refer to a face until the program ends, so none is ever closed.
    static FT_Library library = nullptr;
    static auto& faces = *new std::map<std::string, cairo_font_face_t*>;
    // A new name gets a null entry here, which the return statement fills through the reference. A
    // failure leaves it null.
    auto& face = faces[name];
    if (face) return face;

    const std::string file = typefaceFile(name, arguments);
    FT_Face opened = nullptr;
    if ((!library && FT_Init_FreeType(&library) != 0) || FT_New_Face(library, file.c_str(), 0, &opened) != 0) {
        arguments.fail(file + " cannot be opened");
    }
    return face = cairo_ft_font_face_create_for_ft_face(opened, FT_LOAD_NO_HINTING);
}

}  // namespace art
