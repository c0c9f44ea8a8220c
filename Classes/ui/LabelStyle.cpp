/*
 * Turns a LabelStyle into a label: restyle() sets what depends on the language and can be run
 * again on a live label, while addLabel() also sets the rest once.
 */
#include "ui/LabelStyle.h"

#include "core/Settings.h"
#include "ui/UI_Manager.h"

namespace qm {

// A Chinese face counts only if it names a font; a size or colour without one is ignored.
const Face& LabelStyle::face() const {
    return chinese.font && isChinese() ? chinese : english;
}

void restyle(Label* label, const LabelStyle& style) {
    const Face& face = style.face();
    label->setFont(face.font, face.size);
    label->setKerning(face.kerning);
    label->setOutline(face.outline.color, face.outline.width);
    label->setLineHeight(face.lineHeight);
    label->setTextColor(face.color.value_or(style.color));
}

Label* addLabel(Node* parent, std::string_view text, const LabelStyle& style, Vec2 position) {
    Label* label = Label::create(text, style.face().font, style.face().size);
    restyle(label, style);
    label->setBox(style.box);
    label->setAlignment(style.align, style.verticalAlign);
    label->setAnchor(style.anchor);
    label->setPosition(position);
    label->setGlobalZ(style.globalZ);
    label->setVisible(!style.hidden);
    return parent->add(label, style.z);
}

Label* addLabel(Node* parent, int textId, const LabelStyle& style, Vec2 position) {
    return addLabel(parent, UI_Manager::getTextByID(textId), style, position);
}

std::string groupDigits(int number) {
    std::string text = std::to_string(number);
    const int firstDigit = number < 0 ? 1 : 0;
    // Works from the right: 1234567 becomes 1234,567 and then 1,234,567. Stopping at firstDigit
    // keeps -123456 from becoming -,123,456.
    for (int comma = static_cast<int>(text.size()) - 3; comma > firstDigit; comma -= 3) text.insert(comma, 1, ',');
    return text;
}

}  // namespace qm
