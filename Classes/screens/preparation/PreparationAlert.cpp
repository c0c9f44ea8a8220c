/*
 * Builds a pop-up on one of two skeletons and keeps its labels and gift picture in step with the
 * animation. The constructor picks the artwork, message and buttons by kind. The screen then
 * drives it: open() starts the entrance, buttonAt() turns a touch into one of the static buttons,
 * and close() takes that button to play its press and then the exit. Both return seconds, so that
 * the caller can wait for the motion to end.
 */
#include "screens/preparation/PreparationAlert.h"

#include "engine/Director.h"
#include "screens/preparation/PreparationKit.h"
#include "ui/BoneFollowers.h"
#include "ui/Sounds.h"
#include "ui/TextIds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr Size kButtonSize{320, 132};

// Lines sit 8 closer than the font size: 112 gives a line height of 104, and 90 gives 82.
constexpr LabelStyle messageStyle(float englishSize) {
    return {.english = {.font = Font::Display, .size = englishSize, .lineHeight = englishSize - 8},
            .chinese = {Font::Chinese, 60, 5},
            .color = kDarkText,
            .box = {900, 400},
            .align = HAlign::Centre,
            .verticalAlign = VAlign::Centre};
}
constexpr LabelStyle kCaption{.english = {Font::Display, 112}, .chinese = {Font::Chinese, 60, 10}};
constexpr LabelStyle kQuantity{.english = {Font::Display, 112}, .color = kDarkText};

}  // namespace

using Button = PreparationAlert::Button;
// A position counts from the pop-up's centre and places both the label and the touch box.
// buttonAt() returns the address of one of these constants, so callers can compare it with, say,
// &kCancel.
const Button PreparationAlert::kNoticeOk{"btn-centre",         {0, -154}, TextId::Ok, kDarkText,
                                         "btn-centre-onPress", Sound::Ok};
const Button PreparationAlert::kGiftOk{"btn-centre", {0, -412}, TextId::Ok, kDarkText, "btn-centre-onPress", Sound::Ok};
const Button PreparationAlert::kCancel{"btn-left", {-306, -154},       TextId::Back,
                                       kGreyText,  "btn-left-onPress", Sound::Back};
const Button PreparationAlert::kConfirm{"btn-right", {306, -154},         TextId::Ok,
                                        kDarkText,   "btn-right-onPress", Sound::Ok};

PreparationAlert* PreparationAlert::create(Kind kind, const std::string& message) {
    return make<PreparationAlert>(kind, message);
}

PreparationAlert::PreparationAlert(Kind kind, const std::string& message)
    : Skeleton(kind == Kind::Gift ? "ui_alert/alert-big-B" : "ui_alert/alert-small") {
    neverSleep();  // Its labels and items follow it in every frame.
    setPosition(Director::winCentre());
    setVisible(false);
    if (kind == Kind::Gift) {
        itemSkeleton = add(Skeleton::create("ui_alert/alert-big-item"));
        addScaledLabel("txt-content", message, messageStyle(112), {0, 286});
        addButton(kGiftOk);
        return;
    }

    const bool asks = kind == Kind::Question;
    kCentreButton.setShown(this, !asks);
    kLeftButton.setShown(this, asks);
    kRightButton.setShown(this, asks);
    addScaledLabel("txt-content", message, messageStyle(asks ? 90 : 112), {0, 32});
    if (asks) addButton(kCancel);
    addButton(asks ? kConfirm : kNoticeOk);
}

void PreparationAlert::addButton(const Button& button) {
    buttons.push_back(&button);
    addScaledLabel(button.bone, UI_Manager::getTextByID(button.textId), kCaption.colored(button.color),
                   button.position);
}

void PreparationAlert::addScaledLabel(const char* bone, const std::string& text, const LabelStyle& style,
                                      Vec2 position) {
    scaledLabels.emplace_back(addLabel(this, text, style, position), bone);
}

// Needs a Gift pop-up, since the other kinds have no itemSkeleton.
void PreparationAlert::setGift(const char* picture, int quantity) {
    itemSkeleton->removeAllChildren();
    UI_Manager::loadImg(itemSkeleton, picture, Vec2{})->setScale(1.5f);
    addLabel(itemSkeleton, std::to_string(quantity), kQuantity, {0, -256});
}

float PreparationAlert::open() {
    playUnlessMuted(Sound::PopUp);
    enterWith(this);
    return duration("in");
}

float PreparationAlert::close(const Button& pressed) {
    playUnlessMuted(pressed.sound);
    playUnlessMuted(Sound::PopAway);
    const float pressLength = play(0, pressed.pressAnimation);
    // The exit is queued behind the press, so the delay before hiding covers both: a press of 0.2
    // s and an exit of 0.3 s would give 0.5 s.
    const float length = pressLength + queue(0, "out");
    runAction(act::sequence({act::delay(length), act::hide()}));
    return length;
}

// Tests places and not visibility, so the caller must ask the pop-up that is up. The boxes of a
// question do not meet: Back spans x from -466 to -146 and OK from 146 to 466.
const Button* PreparationAlert::buttonAt(Vec2 point) const {
    for (const Button* button : buttons) {
        if (boxAround(position() + button->position, kButtonSize).contains(point)) return button;
    }
    return nullptr;
}

void PreparationAlert::update(float dt) {
    // The skeleton moves first, so that the labels take their scale from this frame's pose.
    Skeleton::update(dt);
    for (const auto& [label, name] : scaledLabels) label->setScale(bone(name).worldScaleX, bone(name).worldScaleY);
    if (!itemSkeleton) return;
    for (const Ref<Node>& item : itemSkeleton->children()) fadeWithSlot(item, this, "_images/ui/rect-round");
}

}  // namespace qm
