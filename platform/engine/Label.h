// Text in a TrueType, system or bitmap font. Its size and line count are right straight after any change.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Node.h"

namespace qm {

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Centre, Bottom };

// Anchored at its centre; white, left and top aligned, without a box.
class Label : public Node {
public:
    static Label* create(std::string_view text, std::string_view fontFile, float fontSize);
    static Label* createWithSystemFont(std::string_view text, std::string_view fontName, float fontSize);
    static Label* createWithBitmapFont(std::string_view text, std::string_view fntFile);

    Label();
    ~Label() override;

    // Supplies the glyphs that a label's own font lacks, and stands in for system fonts.
    static void setFallbackFont(std::string_view fontFile);

    const std::string& text() const;
    void setText(std::string_view text);
    void setFont(std::string_view fontFile, float fontSize);
    float fontSize() const;

    void setBox(Size box);  // Wraps at the width; 0 leaves that side free.
    void setAlignment(HAlign horizontal, VAlign vertical = VAlign::Top);
    void setLineHeight(float height);
    void setKerning(float extraSpacing);
    void setOutline(Color color, int width);
    Color textColor() const;
    void setTextColor(Color color);  // Multiplied by the node's colour.

    // Letters count characters, not bytes. A letter's colour multiplies the text colour and lasts until the text
    // changes.
    int letterCount() const;
    void setLetterColor(int index, Color color);

    int lineCount() const;
    Size contentSize() const override;

protected:
    void draw(DrawList& list, const Transform& toWorld) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace qm
