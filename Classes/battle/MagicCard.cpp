/*
 * Draws a magic on the shared card frame by hiding the hero parts and adding an icon, a name and a
 * description to the skeleton. init reads what it needs from the magic, then calls
 * resetCardDetailsTransform, which puts the additions at the frame's bones. That method uses the
 * icon and labels without a check, so they must exist before it runs.
 */
#include "battle/MagicCard.h"

#include <cmath>

#include "battle/actions/Magic.h"
#include "ui/LabelStyle.h"
#include "ui/TextIds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr float kIconScale = 1.5f;
constexpr Vec2 kIconOffset{0, -30};
constexpr Vec2 kTextOffset{0, -182.75f};
constexpr float kWidestName = 455;

constexpr LabelStyle kNameStyle{
    .english = {Font::Display, 66}, .chinese = {Font::Chinese, 80, 10}, .color = kDarkText, .anchor = Anchor::Left, .z = 0};
constexpr LabelStyle kDetailStyle{.english = {Font::Heavy, 40},
                                  .chinese = {.font = Font::ChineseBody, .size = 33.5f, .lineHeight = 56},
                                  .color = {108, 108, 108},
                                  .anchor = Anchor::TopLeft,
                                  .z = 0};

// A name 910 wide is twice the limit, so the size drops from 66 to 33; rounding down helps to keep
// it within the limit. Narrower names keep their size.
void shrinkToFit(Label* name) {
    const float excess = name->contentSize().width / kWidestName;
    if (excess > 1) name->setFont(kNameStyle.english.font, std::floor(kNameStyle.english.size / excess));
}

}  // namespace

MagicCard* MagicCard::create(Magic* magic) {
    MagicCard* card = make<MagicCard>();
    card->init(magic);
    return card;
}

bool MagicCard::init(Magic* magic) {
    buildFrame(magic->getStar());
    cardSkeleton->setAttachment("card-base", "card-base-magic");
    cardSkeleton->setAttachment("card-class-magic", "card-class-magic");
    // The frame is shared with hero cards, so the slots that only they fill are emptied here.
    for (const char* heroSlot : {"card-hp", "card-class", "card-class-bg", "card-base-txt-LV"})
        cardSkeleton->setAttachment(heroSlot, "");
    cardSkeleton->slot("card-base-txt-MAX").a = 0;

    iconSprite = cardSkeleton->add(Sprite::create("ui_card/png_icon/icon-" + magic->getEffectFile() + ".png"));
    iconSprite->setAnchor(Anchor::Bottom);
    nameLabel = addLabel(cardSkeleton, magic->getName(), kNameStyle);
    shrinkToFit(nameLabel);
    detailLabel = addLabel(cardSkeleton, magic->getDetail(), kDetailStyle);
    // The width is twice the bone's distance from x 0, so text that starts left of the middle ends
    // as far to its right: x -200.5 gives 400.
    detailLabel->setBox({2 * std::floor(std::abs(cardSkeleton->bone("magic-content").x)), 0});
    addClassLabel(UI_Manager::getAnyText(TextId::MagicClassName));
    resetCardDetailsTransform();
    return true;
}

void MagicCard::resetCardDetailsTransform() {
    const Pose pose = followFrame();
    pose.place(iconSprite, cardSkeleton->bone("magic").position() + kIconOffset, kIconScale);
    pose.place(nameLabel, cardSkeleton->bone("magic-name").position() + kTextOffset);
    pose.place(detailLabel, cardSkeleton->bone("magic-content").position() + kTextOffset);
    pose.placeAt(classLabel, cardSkeleton->bone("txt-class-magic").worldPosition());
}

}  // namespace qm
