/*
 * A one-line text field made of a background, two labels and a caret, all child nodes. A touch
 * gives a box the focus, which `editing` records for all boxes together. Typed and deleted
 * characters pass through typed() to setText(), which filters them, and on to showText(), which
 * lays out the line. The delegate hears of typing and of focus, but not of a direct setText().
 */
#include "engine/EditBox.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/text/Utf8.h"

namespace qm {
namespace {

constexpr float kMargin = 10;
constexpr float kCaretWidth = 4;
constexpr float kDefaultFontSize = 40;
constexpr float kBlinkSeconds = 0.5f;
constexpr std::string_view kBlinkTimer = "blink";
constexpr char32_t kPasswordDot = U'•';

// At most one box is edited at a time. The weak reference does not keep a removed box alive.
Weak<EditBox> editing;

Label* createLine() {
    Label* label = Label::createWithSystemFont("", "", kDefaultFontSize);
    label->setAnchor(Anchor::Left);
    return label;
}

}  // namespace

EditBox* EditBox::create(Size size, std::string_view backgroundImage) {
    auto* box = make<EditBox>();
    if (!backgroundImage.empty()) box->background_->setImage(backgroundImage);
    box->setContentSize(size);
    return box;
}

EditBox::EditBox()
    : background_(add(make<NineSliceSprite>())),
      label_(add(createLine())),
      placeholder_(add(createLine())),
      caret_(add(ColorLayer::create(kWhite, {}))) {
    setAnchor(Anchor::Centre);
    setCascadesOpacity(true);
    background_->setAnchor(Anchor::BottomLeft);
    caret_->setVisible(false);
    // Editing starts only when a touch both begins and ends on the box. A touch that begins
    // elsewhere ends it.
    listenToTouches({.began =
                         [this](const Touch& touch) {
                             if (takesTouchAt(touch.location)) return true;
                             endEditing();
                             return false;
                         },
                     .ended =
                         [this](const Touch& touch) {
                             if (takesTouchAt(touch.location)) beginEditing();
                         }});
}

const std::string& EditBox::text() const {
    return text_;
}

void EditBox::setText(std::string_view text) {
    std::u32string characters = decodeUtf8(text);
    // Drops control characters such as line breaks and tabs, so pasted text stays on one line.
    std::erase_if(characters, [](char32_t character) { return character < ' '; });
    // Counts characters, not bytes: with a limit of 3, "añbc" becomes "añb" and no character is
    // split. A limit of 0 or less means none.
    if (maxLength_ > 0 && std::ssize(characters) > maxLength_) characters.resize(maxLength_);
    text_ = encodeUtf8(characters);
    showText();
}

void EditBox::setFont(std::string_view fontFile, float fontSize) {
    label_->setFont(fontFile, fontSize);
    showText();
}

void EditBox::setTextColor(Color color) {
    label_->setTextColor(color);
    caret_->setColor(color);
}

void EditBox::setPlaceholder(std::string_view text, std::string_view fontFile, float fontSize, Color color) {
    placeholder_->setText(text);
    placeholder_->setFont(fontFile, fontSize);
    placeholder_->setTextColor(color);
}

void EditBox::setMaxLength(int characters) {
    maxLength_ = characters;
    // Cuts a text that is now too long. Passing the member itself works because setText() decodes
    // it before assigning to it.
    setText(text_);
}

void EditBox::setInputFlag(InputFlag flag) {
    inputFlag_ = flag;
    showText();
}

void EditBox::setReturnKey(ReturnKey key) {
    returnKey_ = key;
}

bool EditBox::isEnabled() const {
    return enabled_;
}

void EditBox::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) endEditing();
}

void EditBox::setDelegate(EditBoxDelegate* delegate) {
    delegate_ = delegate;
}

void EditBox::setContentSize(Size size) {
    // Comes first, because showText() reads the new size back through contentSize().
    Node::setContentSize(size);
    background_->setContentSize(size);
    for (Label* line : {label_, placeholder_}) line->setPosition(kMargin, size.height / 2);
    showText();
}

void EditBox::onExit() {
    Node::onExit();
    // Gives up the focus and stops the blinking. Since audience() is null for a box that is not
    // running, the delegate is not called on a scene that has been left.
    endEditing();
}

void EditBox::visit(DrawList& list, const Transform& parentToWorld) {
    // Repeated at each drawing, so the parts follow the box when its global z changes and are not
    // sorted away from it.
    for (const auto& part : children()) part->setGlobalZ(globalZ());
    Node::visit(list, parentToWorld);
}

EditBox* EditBox::focused() {
    // A hidden box gets no keys but stays the edited one, and has the focus again once it is
    // shown.
    return editing && editing->isShown() ? editing.get() : nullptr;
}

void EditBox::insertText(std::string_view utf8) {
    typed(text_ + std::string(utf8));
}

void EditBox::deleteBackward() {
    std::u32string characters = decodeUtf8(text_);
    // Removes one code point, so an accent stored as a separate character goes before its letter.
    if (!characters.empty()) characters.pop_back();
    typed(encodeUtf8(characters));
}

void EditBox::pressReturn() {
    // The delegate may remove the box when it hears that editing has ended; this reference keeps
    // it alive for the second call.
    const Ref<EditBox> held = this;
    endEditing();
    if (auto* delegate = audience()) delegate->editBoxReturn(this);
}

bool EditBox::takesTouchAt(Vec2 location) const {
    const Size size = contentSize();
    return enabled_ && isShown() && Rect{0, 0, size.width, size.height}.contains(toLocal(location));
}

void EditBox::beginEditing() {
    if (editing == this) return;
    // The other box finishes first, so its delegate hears the end before this one's hears the
    // beginning.
    if (editing) editing->endEditing();
    editing = this;
    caret_->setVisible(true);
    schedule(kBlinkTimer, kBlinkSeconds, [this](float) { caret_->setVisible(!caret_->isVisible()); });
    if (auto* delegate = audience()) delegate->editBoxEditingDidBegin(this);
}

void EditBox::endEditing() {
    if (editing != this) return;
    // Cleared before the delegate is told: a nested endEditing() then returns at once, and a box
    // that the delegate starts editing keeps the focus.
    editing = nullptr;
    caret_->setVisible(false);
    unschedule(kBlinkTimer);
    if (auto* delegate = audience()) delegate->editBoxEditingDidEnd(this);
}

void EditBox::typed(std::string_view text) {
    const std::string before = text_;
    setText(text);
    // Compared after filtering, so a key that the maximum length rejects is not reported. The
    // delegate gets a copy, as it may call setText() while it still reads the argument.
    if (text_ != before && audience()) audience()->editBoxTextChanged(this, std::string(text_));
}

void EditBox::showText() {
    const Size size = contentSize();
    std::u32string shown = decodeUtf8(text_);
    // One dot for each character, in the shown copy only; `text_` keeps the real password.
    if (inputFlag_ == InputFlag::Password) std::ranges::fill(shown, kPasswordDot);

    // Of a text that is too long, the end stays in sight.
    label_->setText(encodeUtf8(shown));
    // Takes characters off the front until the line fits between the margins: a box 300 wide
    // leaves 280. Stopping at an empty text ends the loop even when the box is narrower than its
    // margins.
    while (!shown.empty() && label_->contentSize().width > size.width - 2 * kMargin) {
        label_->setText(encodeUtf8(shown.erase(0, 1)));
    }
    placeholder_->setVisible(text_.empty());
    caret_->setContentSize({kCaretWidth, label_->fontSize()});
    // The caret stands right after the visible text, so this must follow the shortening.
    caret_->setPosition(kMargin + label_->contentSize().width, (size.height - label_->fontSize()) / 2);
}

EditBoxDelegate* EditBox::audience() const {
    return isRunning() ? delegate_ : nullptr;
}

}  // namespace qm
