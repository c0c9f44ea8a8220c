// A character's making, its skills and its skill button.
#include "battle/Character.h"

#include <algorithm>
#include <cmath>

#include "battle/CharacterCard.h"
#include "battle/Gameplay.h"
#include "battle/Team.h"
#include "battle/actions/Skill.h"
#include "net/PelkoComm.h"
#include "ui/LabelStyle.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr float kBodyScale = 0.85f;

// Given for the player's side; layOutSkillButton mirrors x, which puts the opponent's button at
// -400.
constexpr Vec2 kButtonPosition{400, 25};
constexpr float kButtonGlobalZ = 1.0f;
constexpr float kSkillVfxGlobalZ = 1.2f;
constexpr float kButtonMiddleWidth = 517.65f;  // The piece of it that stretches.
constexpr int kLinesThatWiden = 3;
constexpr float kWidening = 1.25f;

// From the button.
constexpr float kLabelsX = -25;
constexpr float kNameY = 45;
constexpr float kDetailY = -25;
constexpr float kLabelsWidth = 525;

constexpr LabelStyle buttonText(Face english, Face chinese, Color color) {
    return {.english = english, .chinese = chinese, .color = color, .z = 0, .globalZ = 1.1f, .hidden = true};
}
constexpr LabelStyle kSkillNameStyle = buttonText(
    {Font::Display, 72}, {.font = Font::Chinese, .size = 60, .kerning = 10, .color = Color{75, 75, 75}}, kBlack);
constexpr LabelStyle kSkillDetailStyle = buttonText(
    {Font::Display, 48}, {.font = Font::ChineseBody, .size = 36, .color = Color{108, 108, 108}}, {100, 100, 100});

}  // namespace

// The result is not null: what init returns is not looked at, and both of its paths return true.
Character* Character::create(int cardResult, Team* team, std::string name, _classTypes classType,
                             _attributeTypes attributeType, int star, int lv, int hp, JsonView heroData,
                             EffectView effectDefinition, bool cardViewOnly) {
    Character* character = make<Character>(cardResult, team, heroData["heroID"].asInt(), std::move(name), classType,
                                           attributeType, star, lv, hp);
    character->init(heroData, effectDefinition, cardViewOnly);
    return character;
}

// Returns null for an id that the catalogue lacks. Without a team the character is for viewing
// only, and init then stops early. The hit points have a field for each level: level 3 reads
// "hp_3".
Character* Character::createFromCatalogue(int cardResult, Team* team, int heroId, int level) {
    const JsonView hero = cached(Document::HeroData)["list"].find("heroID", heroId);
    if (hero.isNull()) return nullptr;
    return create(cardResult, team, UI_Manager::getAnyText(hero["nameID"].asInt()),
                  static_cast<_classTypes>(hero["classType"].asInt()),
                  static_cast<_attributeTypes>(hero["attributeType"].asInt()), hero["star"].asInt(), level,
                  hero["hp_" + std::to_string(level)].asInt(), hero, heroEffectDefinition(heroId), team == nullptr);
}

Character::Character(int cardResult, Team* team, int heroID, std::string name, _classTypes classType,
                     _attributeTypes attributeType, int star, int lv, int hp)
    : cardResult(cardResult),
      team(team),
      heroID(heroID),
      characterName(std::move(name)),
      classType(classType),
      attributeType(attributeType),
      star(star),
      lv(lv),
      hp(hp) {}

bool Character::init(JsonView heroData, EffectView effectDefinition, bool cardViewOnly) {
    createSkills(heroData, effectDefinition["actions"], cardViewOnly);
    attackAnimationName = effectDefinition["attackAnimationName"].asString();
    createBody(effectDefinition);
    // A character for viewing stops here, because the steps below need a running battle for its
    // HUD layer and window size.
    if (cardViewOnly) return true;

    attackSoundList().read(effectDefinition["attackSoundEffects"]);
    damageSoundList().read(effectDefinition["damageSoundEffects"]);
    dieSoundList().read(effectDefinition["dieSoundEffects"]);
    createSkillButton();
    // The card hangs on the HUD layer and not on the character, so it neither moves nor mirrors
    // with it.
    cardView = battle().hudLayer->add(CharacterCard::create(this));
    cardView->setPosition(battle().winSize.centre());
    cardView->setVisible(false);
    scheduleUpdate();
    return true;
}

// A skill missing from the catalogue is skipped, so the list can be shorter than kSkillCount, and
// a place in it need not be the number less one: without skill 2, skill 3 stands at index 1.
void Character::createSkills(JsonView heroData, EffectView effectDefinitions, bool cardViewOnly) {
    const JsonView catalogue = cached(Document::SkillData)["list"];
    for (int number = 1; number <= kSkillCount; ++number) {
        const int skillId = heroData["skill_" + std::to_string(number)]["skillID"].asInt();
        const JsonView entry = catalogue.find("skillID", skillId);
        if (entry.isNull()) continue;
        skills.push_back(
            add(Skill::create(number, this, &team, entry, effectDefinitions.at(number - 1), cardViewOnly)));
    }
}

void Character::createBody(EffectView effectDefinition) {
    const std::string jsonPath = effectDefinition["jsonPath"].asString();
    std::string atlasPath = effectDefinition["atlasPath"].asString();
    // For example, a/b.json gives a/b.atlas; a path without .json just gets .atlas added.
    if (atlasPath.empty()) atlasPath = jsonPath.substr(0, jsonPath.rfind(".json")) + ".atlas";  // Beside it.
    body = add(Skeleton::createWithFiles(jsonPath, atlasPath));
    body->setSkin(effectDefinition["skinName"].asString());
    body->setScale(kBodyScale * mirror(), kBodyScale);
    body->onEvent([this](int, const std::string& event) { onBodyEvent(event); });
}

// Each cue adds one value to each of the four lists, so an index means the same sound in all of
// them, which cues relies on. A second call appends and does not replace.
void Character::SoundList::read(EffectView entries) const {
    for (const SoundCue& cue : SoundCue::readAll(entries)) {
        paths.push_back(cue.path);
        loops.push_back(cue.loop);
        volumes.push_back(cue.volume);
        delays.push_back(cue.delay);
    }
}

std::vector<SoundCue> Character::SoundList::cues() const {
    std::vector<SoundCue> cues;
    for (std::size_t index = 0; index < paths.size(); ++index)
        cues.push_back({.path = paths[index], .loop = loops[index], .volume = volumes[index], .delay = delays[index]});
    return cues;
}

float Character::mirror() const {
    return team ? mirrorFor(team->getType()) : 1;
}

// A number without a skill still has to lead on to the check for the battle's end, which is then
// deferred through after and not run inside this call.
void Character::action(int skillNum) {
    if (Skill* skill = getSpecificSkill(skillNum))
        skill->action();
    else
        battle().after(0, [] { battle().chkIfWinOrLose(); });
}

// Searches by number, because places in the list shift when a skill is missing.
Skill* Character::getSpecificSkill(int skillNum) const {
    const auto skill = std::ranges::find(skills, skillNum, &Skill::getSkillNum);
    return skill == skills.end() ? nullptr : skill->get();
}

// Takes a place in the list, counted from 0, and not a skill number; a place outside the list
// gives an empty text.
std::string Character::getSkillName(int index) const {
    return index >= 0 && index < std::ssize(skills) ? skills[index]->getName() : "";
}

std::string Character::getSkillDetail(int index) const {
    return index >= 0 && index < std::ssize(skills) ? skills[index]->getDetail() : "";
}

void Character::createSkillButton() {
    skillButton = add(Skeleton::create("ui_gameplay/skill_btn"));
    skillButton->setSkin("normal");
    skillButton->setGlobalZ(kButtonGlobalZ);
    skillNameLabel = addLabel(this, "", kSkillNameStyle, {0, kButtonPosition.y + kNameY});
    skillDetailLabel = addLabel(this, "", kSkillDetailStyle, {0, kButtonPosition.y + kDetailY});
    skillVfx = add(Skeleton::create("ui_gameplay/vfx_skill"));
    skillVfx->setGlobalZ(kSkillVfxGlobalZ);
    layOutSkillButton(1);
    hideActionDetails();
}

// The button grows away from the character.
void Character::layOutSkillButton(float widening) {
    const Vec2 position{kButtonPosition.x * mirror(), kButtonPosition.y};
    for (Skeleton* skeleton : {skillButton.get(), skillVfx.get()}) {
        skeleton->setPosition(position);
        skeleton->setScaleX(mirror());
        // The bone changes below multiply and add, so each layout starts from the setup pose;
        // otherwise two widenings would give 1.25 * 1.25 = 1.5625.
        skeleton->setToSetupPose();
    }
    // At a widening of 1.25 the middle piece grows by 517.65 * 0.25 = 129.41. It moves by half of
    // that, so that it grows to one side only, and the right end moves by all of it.
    const float growth = kButtonMiddleWidth * (widening - 1);
    for (Bone* middle : {&skillButton->bone("skill_extand"), &skillVfx->bone("root")}) {
        middle->scaleX *= widening;
        middle->x += growth / 2;
    }
    skillButton->bone("skill_right").x += growth;
    skillButton->updateWorldTransform();

    for (Label* label : {skillNameLabel.get(), skillDetailLabel.get()}) {
        // At normal width the player's labels stand at 400 - 25 = 375 and the opponent's at -375.
        // At 1.25 the player's move to about 439.7, and the box is floor(656.25) = 656 wide.
        label->setX(position.x + (kLabelsX + growth / 2) * mirror());
        label->setBox({std::floor(kLabelsWidth * widening), 0});
    }
}

void Character::showActionDetails(int skillNum) {
    // Undoes the widening for an earlier skill, so that the lines are counted below at the normal
    // width.
    layOutSkillButton(1);
    skillButton->clearTracks();
    skillButton->setSkin("normal");
    skillButton->setVisible(true);
    skillButton->play(0, "in");
    skillButton->queue(0, "idle", true);

    const Skill* skill = getSpecificSkill(skillNum);
    // With no skill for this number the button still shows, and the labels are left as they were.
    if (!skill) return;
    skillNameLabel->setText(skill->getName());
    skillNameLabel->setVisible(true);
    skillDetailLabel->setText(skill->getDetail());
    skillDetailLabel->setVisible(true);
    // Comes after the text is set, since its line count decides the width: two lines keep the
    // normal button, three widen it.
    if (skillDetailLabel->lineCount() >= kLinesThatWiden) layOutSkillButton(kWidening);
}

void Character::hideActionDetails() {
    skillButton->clearTracks();
    skillButton->setVisible(false);
    skillNameLabel->setVisible(false);
    skillDetailLabel->setVisible(false);
    skillVfx->setVisible(false);
}

void Character::update(float) {
    if (!skillButton->isVisible()) return;
    // The labels do not hang on the button's bones, so the movement of its root bone is added by
    // hand: with that bone at 10, the name stands at 25 + 10 + 45 = 80. Their x is left to
    // layOutSkillButton.
    const float buttonY = skillButton->y() + skillButton->bone("root").y;
    skillNameLabel->setY(buttonY + kNameY);
    skillDetailLabel->setY(buttonY + kDetailY);
}

}  // namespace qm
