/*
 * Builds a hero's card on top of the frame that Card provides, and lays out its parts by the bones
 * of the card's skeleton. init() copies texts, skin and numbers out of the character once, so the
 * card does not follow later changes. Creating the parts and placing them are separate steps:
 * init() ends with resetCardDetailsTransform(), which can be called again whenever the frame or
 * the level's pulse has moved. Skills are numbered from 1 when asked of the character, but from 0
 * in the label arrays and bone tables.
 */
#include "battle/CharacterCard.h"

#include "battle/Character.h"
#include "battle/actions/Skill.h"
#include "ui/LabelStyle.h"
#include "ui/TextIds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

// By attribute and by class, from 1.
constexpr std::array kBases{"card-base-green", "card-base-red", "card-base-blue"};
// Indexed by class minus CLASS_WARRIOR, so the order has to match the enum. A new class needs an
// entry here, a text beside the other class names, and a wider range in isKnown().
constexpr std::array kClassEmblems{"card-class-warrior", "card-class-bandit",  "card-class-marksman", "card-class-sage",
                                   "card-class-cleric",  "card-class-monster", "card-class-mixed"};

constexpr float kPortraitScale = 1.42f;
constexpr float kLevelScale = 0.75f;
constexpr Vec2 kNameOffset{0, -178};
constexpr Vec2 kLevelPosition{-220, 400};
constexpr Vec2 kHealthPosition{-248, 190};

constexpr LabelStyle kNameStyle{.english = {Font::Display, 85},
                                .chinese = {Font::Chinese, 68, 10},
                                .color = kDarkText,
                                .anchor = Anchor::Left,
                                .z = 0};
constexpr LabelStyle kHealthStyle{.english = {Font::Display, 62}, .color = kDarkText, .z = 0};
constexpr LabelStyle kSkillNameStyle{
    .english = {Font::Display, 62},
    .chinese = {.font = Font::Chinese, .size = 45, .kerning = 10, .color = Color{29, 29, 29}},
    .color = kDarkText,
    .anchor = Anchor::Left,
    .z = 0};
// The box fixes the width at 450 and leaves the height open, so long text wraps and the label
// grows. placeSkill() depends on this when it counts the lines.
constexpr LabelStyle kSkillDetailStyle{
    .english = {Font::Heavy, 24},
    .chinese = {.font = Font::ChineseBody, .size = 24.5f, .color = Color{52, 52, 52}},
    .color = {108, 108, 108},
    .anchor = Anchor::Left,
    .box = {450, 0},
    .z = 0};

// Each skill has bones for a description of one line, and for a longer one.
struct SkillBones {
    const char* name;
    const char* detail;
};
constexpr SkillBones kOneLineBones[kSkillCount]{{"char-skill1-1A", "char-skill1-1B"},
                                                {"char-skill1-1A2", "char-skill1-1B2"},
                                                {"char-skill1-1A3", "char-skill1-1B3"},
                                                {"char-skill1-1A4", "char-skill1-1B4"}};
// Indexed like the one-line table: skill 3 uses entry 2 in both.
constexpr SkillBones kWrappedBones[kSkillCount]{{"char-skill1-2A", "char-skill1-2B"},
                                                {"char-skill1-2A2", "char-skill1-2B2"},
                                                {"char-skill1-2A3", "char-skill1-2B3"},
                                                {"char-skill1-2A4", "char-skill1-2B4"}};

// Guards the emblem table and the text lookup alike, since both subtract CLASS_WARRIOR and would
// otherwise reach past their entries.
bool isKnown(_classTypes type) {
    return type >= CLASS_WARRIOR && type <= CLASS_MIXED;
}

// Each row stands beside its die face, so a skill that the hero lacks leaves its own row empty.
std::string nameOfSkill(const Character& character, int number) {
    const Skill* skill = character.getSpecificSkill(number);
    return skill ? skill->getName() : "";
}

std::string detailOfSkill(const Character& character, int number) {
    const Skill* skill = character.getSpecificSkill(number);
    return skill ? skill->getDetail() : "";
}

std::string nameOf(_classTypes type) {
    // Class names must have consecutive text ids in enum order: the warrior takes FirstClassName,
    // the class after it FirstClassName + 1.
    return isKnown(type) ? UI_Manager::getAnyText(TextId::FirstClassName + type - CLASS_WARRIOR) : "";
}

}  // namespace

CharacterCard* CharacterCard::create(Character* character) {
    CharacterCard* card = make<CharacterCard>();
    card->init(character);
    return card;
}

bool CharacterCard::init(Character* character) {
    // Draws nothing and only carries a scale. It must exist before the layout at the end of init()
    // reads it.
    levelScaleNode = add(Node::create());
    buildFrame(character->getStar());
    showEmblems(*character);

    iconSkeleton = cardSkeleton->add(Skeleton::create("char/icon-char"));
    // The portrait takes the skin of the character's body, so that body must have been created
    // before the card.
    iconSkeleton->setSkin(character->body->skin());
    nameLabel = addLabel(cardSkeleton, character->getCharacterName(), kNameStyle);
    addClassLabel(nameOf(character->getClassType()));
    addLevel(character->getLv());
    hpLabel = addLabel(cardSkeleton, std::to_string(character->getHP()), kHealthStyle);
    // Takes the label members by reference and fills them. A missing skill still gets labels, with
    // empty text, so the layout never meets a null one.
    const auto addSkill = [&](int number, Ref<Label>& name, Ref<Label>& detail) {
        name = addLabel(cardSkeleton, nameOfSkill(*character, number), kSkillNameStyle);
        detail = addLabel(cardSkeleton, detailOfSkill(*character, number), kSkillDetailStyle);
    };
    addSkill(1, skillNameLabel1, skillDetailLabel1);
    addSkill(2, skillNameLabel2, skillDetailLabel2);
    addSkill(3, skillNameLabel3, skillDetailLabel3);
    addSkill(4, skillNameLabel4, skillDetailLabel4);
    // Comes last because it places every label made above and needs the wrapped line counts of the
    // skill details.
    resetCardDetailsTransform();
    return true;
}

void CharacterCard::showEmblems(const Character& character) {
    attributeType = character.getAttritbuteType();
    // An attribute outside this range has no entry in kBases, so the frame keeps the base it came
    // with.
    if (attributeType >= ATTRIBUTE_GREEN && attributeType <= ATTRIBUTE_BLUE)
        cardSkeleton->setAttachment("card-base", kBases[attributeType - ATTRIBUTE_GREEN]);
    if (isKnown(character.getClassType()))
        cardSkeleton->setAttachment("card-class", kClassEmblems[character.getClassType() - CLASS_WARRIOR]);
    cardSkeleton->setAttachment("card-class-magic", "");
}

void CharacterCard::addLevel(int level) {
    const bool isTop = level >= kTopCardLevel;
    levelLabel = cardSkeleton->add(Label::createWithBitmapFont(std::to_string(level), "fonts/fnt/card-level-char.fnt"));
    // At the top level the number is hidden rather than left out, because the layout scales
    // levelLabel without checking for null. The skeleton's MAX slot is shown in its stead.
    levelLabel->setVisible(!isTop);
    cardSkeleton->slot("card-base-txt-MAX").a = isTop ? 1 : 0;
    if (isTop) cardSkeleton->setAttachment("card-base-txt-LV", "");
}

void CharacterCard::resetCardDetailsTransform() {
    const Pose pose = followFrame();
    // place() is given positions within the card's skeleton, while placeAt() is given world
    // positions of bones. Swapping the two would put a part in the wrong spot.
    pose.place(iconSkeleton, cardSkeleton->bone("char").position(), kPortraitScale);
    pose.place(nameLabel, cardSkeleton->bone("char-name").position() + kNameOffset);
    pose.placeAt(classLabel, cardSkeleton->bone("txt-class").worldPosition());
    pose.place(levelLabel, kLevelPosition, kLevelScale);
    // Multiplied after place() has applied the base scale. With a pulse of 1.2 the level stands at
    // 0.75 * 1.2 = 0.9, before any scale of the frame. An action on levelScaleNode shows only when
    // this layout runs again.
    levelLabel->setScale(levelLabel->scaleX() * levelScaleNode->scaleX(),
                         levelLabel->scaleY() * levelScaleNode->scaleY());
    pose.place(hpLabel, kHealthPosition);
    for (int index = 0; index < kSkillCount; ++index) placeSkill(index, pose);
}

void CharacterCard::placeSkill(int index, const Pose& pose) {
    Label* detail = skillDetailLabels()[index];
    // Read from the label at each layout, so the choice of bones follows the text it holds at that
    // moment.
    const bool wraps = detail->lineCount() > 1;
    const SkillBones& bones = wraps ? kWrappedBones[index] : kOneLineBones[index];
    // A wrapped detail moves down by a quarter of its height, so a block 60 high drops by 15. The
    // skill's name does not move with it.
    const Vec2 drop{0, wraps ? detail->contentSize().height / 4 : 0};
    pose.placeAt(skillNameLabels()[index], cardSkeleton->bone(bones.name).worldPosition());
    pose.placeAt(detail, cardSkeleton->bone(bones.detail).worldPosition() - drop);
}

}  // namespace qm
