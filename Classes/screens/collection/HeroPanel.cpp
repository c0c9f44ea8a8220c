/*
 * Shows one hero's details by filling a fixed set of labels and moving them onto skeleton bones.
 * build has to come first, since it makes the skeletons and labels that the other methods use, and
 * update must run every frame to keep the labels on their bones. showFigure and showAbilities fill
 * separate halves, so a hero's picture can be shown while the skills stay hidden.
 */
#include "screens/collection/HeroPanel.h"

#include <iterator>

#include "core/Settings.h"
#include "engine/Director.h"
#include "ui/LabelStyle.h"
#include "ui/TextIds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr int kLabelZ = 10;
constexpr LabelStyle kLevel{.english = {Font::Display, 86}, .anchor = Anchor::Left, .z = kLabelZ};
constexpr LabelStyle kHitPoints = kLevel.colored({250, 227, 121});
constexpr LabelStyle kName{
    .english = {Font::Display, 80}, .chinese = {Font::Chinese, 72, 10}, .color = kDarkText, .z = kLabelZ};
constexpr LabelStyle kClass{
    .english = {Font::Display, 50}, .chinese = {Font::ChineseBody, 36}, .anchor = {0, 0.7f}, .z = kLabelZ};
constexpr LabelStyle kSkillName{.english = {Font::Display, 68},
                                .chinese = {Font::Chinese, 60, 10},
                                .color = kDarkText,
                                .anchor = Anchor::Left,
                                .z = kLabelZ};
constexpr LabelStyle kSkillDescription{.english = {Font::Heavy, 31},
                                       .chinese = {Font::ChineseBody, 30},
                                       .anchor = Anchor::Left,
                                       .box = {568, 180},
                                       .verticalAlign = VAlign::Centre,
                                       .z = kLabelZ};

constexpr float kPortraitScale = 1.1f;
constexpr float kChineseDescriptionDrop = 10;
constexpr float kWrappedDescriptionDrop = 15;
constexpr const char* kEmblemEdge = "_images/ui/team-class-edge";

std::string captioned(int textId, int number) {
    return UI_Manager::getTextByID(textId) + " " + std::to_string(number);
}

}  // namespace

void HeroPanel::build(Node* screen, Skeleton* board, const Looks& looks) {
    const Vec2 centre = Director::winCentre();
    board_ = board;
    nameDrop = looks.nameDrop;
    // Read once, so the description offset in placeSkillRow keeps to the language that was set
    // when the panel was built.
    chinese = isChinese();
    skillPanel =
        UI_Manager::loadSkeleton(screen, "ui_hero/skill-detail", centre + looks.skillPanelOffset, looks.skillPanelZ);
    emblem = UI_Manager::loadSkeleton(screen, "ui_team/team-class", centre + looks.emblemOffset, looks.emblemZ);
    // Hides the emblem's edge while no hero is set; showAbilities makes it visible again.
    emblem->slot(kEmblemEdge).a = 0;

    portrait = followers.add(screen->add(make<Sprite>(), looks.portraitZ), board, "char-item", {}, kPortraitScale);
    portrait->setAnchor(Anchor::Bottom);
    nameLabel = addLabel(screen, "", kName);
    levelLabel = followers.add(addLabel(screen, "", kLevel), board, "txt-level");
    hitPointsLabel = followers.add(addLabel(screen, "", kHitPoints), board, "txt-hp");
    // The class name rides on the emblem, not on the board, so the emblem must be loaded before
    // this line.
    classLabel = followers.add(addLabel(screen, "", kClass), emblem, "txt");
    for (SkillRow& row : skillRows) {
        row = {addLabel(screen, "", kSkillName), addLabel(screen, "", kSkillDescription)};
        row.description->setLineHeight(looks.descriptionLineHeight);
    }
}

void HeroPanel::update() {
    followers.update();
    // The name is placed by two bones at once, which a plain follower does not do, so it is moved
    // by hand here and left out of followers.
    UI_Manager::moveWithAnimationXY(nameLabel, board_, "char-item", "txt-charName", 0, -nameDrop);
    for (int index = 0; index < HeroSheet::kSkills; ++index) placeSkillRow(index);
}

namespace {

// A row has one pair of bones for a description of one line, and another for a longer one.
struct SkillRowBones {
    const char* name;
    const char* description;
};
constexpr SkillRowBones kOneLineBones[] = {{"txt-content1-1A", "txt-content1-1B"},
                                           {"txt-content2-1A", "txt-content2-1B"},
                                           {"txt-content3-1A", "txt-content3-1B"},
                                           {"txt-content4-1A", "txt-content4-1B"}};
constexpr SkillRowBones kWrappedBones[] = {{"txt-content1-2A", "txt-content1-2B"},
                                           {"txt-content2-2A", "txt-content2-2B"},
                                           {"txt-content3-2A", "txt-content3-2B"},
                                           {"txt-content4-2A", "txt-content4-2B"}};
// placeSkillRow indexes both tables with the skill's number, so a change of kSkills needs as many
// bone pairs in each.
static_assert(std::size(kOneLineBones) == HeroSheet::kSkills && std::size(kWrappedBones) == HeroSheet::kSkills);

}  // namespace

void HeroPanel::placeSkillRow(int index) {
    const SkillRow& row = skillRows[index];
    // Measured on each update, so a row changes its bones by itself when showAbilities sets a text
    // of another length. Any line count but one, zero included, takes the wrapped pair.
    const bool wraps = row.description->lineCount() != 1;
    const SkillRowBones& bones = (wraps ? kWrappedBones : kOneLineBones)[index];
    // The two drops add up: a Chinese text of two lines sits 10 + 15 = 25 units below its bone, an
    // English one of one line exactly on it.
    const float drop = (chinese ? kChineseDescriptionDrop : 0) + (wraps ? kWrappedDescriptionDrop : 0);
    UI_Manager::moveWithAnimation(row.name, skillPanel, bones.name);
    UI_Manager::moveWithAnimation(row.description, skillPanel, bones.description, 0, -drop);
}

void HeroPanel::playIn() {
    skillPanel->play(0, "in");
}

void HeroPanel::playOut() {
    skillPanel->play(2, "out");
    // The emblem leaves by moving its whole node, 1546 units to the right in a sixth of a second
    // after a wait of 0.1 s. The class label goes along only while update keeps running.
    emblem->runAction(act::sequence({act::delay(0.1f), act::moveBy(1.0f / 6, {1546, 0})}));
}

void HeroPanel::showFigure(const HeroSheet& hero) {
    UI_Manager::setTexture(portrait, hero.heroIconPath());
    nameLabel->setText(UI_Manager::getHeroNameTextByIDTC(hero.id));
    levelLabel->setText(captioned(TextId::Level, hero.level));
    hitPointsLabel->setText(captioned(TextId::HitPoints, hero.hitPoints));
}

void HeroPanel::showAbilities(const HeroSheet& hero) {
    classLabel->setText(hero.className(storedLanguage()));
    // The skin is looked up by the English class name in lower case, whatever language the label
    // uses, so those names must match the skins of the emblem.
    emblem->setSkin(UI_Manager::toLower(hero.className(kEnglish)));
    emblem->slot(kEmblemEdge).a = 1;
    for (int index = 0; index < HeroSheet::kSkills; ++index) {
        skillRows[index].name->setText(UI_Manager::getAnyText(hero.skills[index].nameId));
        skillRows[index].description->setText(hero.skillDescription(index));
    }
    // Comes last and also brings back a class label that hideFigure has hidden.
    setAbilitiesVisible(true);
}

void HeroPanel::setAbilitiesVisible(bool visible) {
    skillPanel->setVisible(visible);
    emblem->setVisible(visible);
    classLabel->setVisible(visible);
    for (const SkillRow& row : skillRows) {
        row.name->setVisible(visible);
        row.description->setVisible(visible);
    }
}

// Hides the portrait and the name until something sets them visible again: showFigure changes only
// their content. The level and hit point labels are left as they are.
void HeroPanel::hideFigure() {
    portrait->setVisible(false);
    nameLabel->setVisible(false);
    classLabel->setVisible(false);
}

}  // namespace qm
