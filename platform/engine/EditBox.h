// A single line of text that the player types.
#pragma once

#include <string>
#include <string_view>

#include "engine/Node.h"

namespace qm {

class EditBox;
class Label;
class NineSliceSprite;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string& /*text*/) {}
    virtual void editBoxReturn(EditBox*) {}
};

// Anchored at its centre. A tap gives it the keyboard; Return or a tap elsewhere takes it away.
class EditBox : public Node {
public:
    // All but Password are hints for an on-screen keyboard and leave the text alone.
    enum class InputFlag { Plain, Password, CapitaliseWords, CapitaliseAll };
    enum class ReturnKey { Default, Done, Send, Search };

    static EditBox* create(Size size, std::string_view backgroundImage);
    EditBox();

    const std::string& text() const;
    void setText(std::string_view text);
    void setFont(std::string_view fontFile, float fontSize);
    void setTextColor(Color color);
    void setPlaceholder(std::string_view text, std::string_view fontFile, float fontSize, Color color);
    void setMaxLength(int characters);
    void setInputFlag(InputFlag flag);
    void setReturnKey(ReturnKey key);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    // The delegate is the box's screen, and hears nothing while the box is off stage.
    void setDelegate(EditBoxDelegate* delegate);

    void setContentSize(Size size) override;
    void onExit() override;
    void visit(DrawList& list, const Transform& parentToWorld) override;

    // The host's side.
    static EditBox* focused();
    void insertText(std::string_view utf8);
    void deleteBackward();
    void pressReturn();
    ReturnKey returnKey() const { return returnKey_; }

private:
    bool takesTouchAt(Vec2 location) const;
    void beginEditing();
    void endEditing();
    void typed(std::string_view text);
    void showText();
    EditBoxDelegate* audience() const;

    NineSliceSprite* background_;
    Label* label_;
    Label* placeholder_;
    ColorLayer* caret_;
    std::string text_;
    int maxLength_ = 0;
    InputFlag inputFlag_ = InputFlag::Plain;
    ReturnKey returnKey_ = ReturnKey::Default;
    bool enabled_ = true;
    EditBoxDelegate* delegate_ = nullptr;
};

}  // namespace qm
