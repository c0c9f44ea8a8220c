/*
 * Shows the end of a battle: a win or loss banner, then a panel with the player's level,
 * experience, coins and up to three prizes. The constructor builds everything at once but keeps
 * the texts, portrait and prizes hidden, and timers counted from that moment reveal them in turn.
 * The panel is an animated skeleton, so update copies its bone positions to the labels, portrait
 * and prizes each frame. The experience bar goes the other way: actions move scoreboardNode, and
 * update writes its x into the skeleton's bar bone.
 */
#include "battle/Scoreboard.h"

#include <cmath>

#include "battle/Gameplay.h"
#include "battle/InstantPrize.h"
#include "battle/Staging.h"
#include "engine/Director.h"
#include "ui/CustomAction.h"
#include "ui/LabelStyle.h"
#include "ui/Sounds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

struct Outcome {
    const char* animation;
    const char* effect;
    const char* theme;
    const char* voice;
};
constexpr Outcome kWin{"win", "ui_gameplay/vfx_draw_appear", "sound/Music/Win theme music.m4a",
                       "sound/Gameplay/Utilities/text_win.m4a"};
constexpr Outcome kLoss{"lose", "ui_gameplay/vfx_lose", "sound/Music/Loose theme music.m4a",
                        "sound/Gameplay/Utilities/text_loose.m4a"};

// With prizes the top of the panel is smaller, to leave room for their rows.
struct PanelSize {
    float halfWidth;
    float pictureScale;
    float levelAboveName;
};
constexpr PanelSize kPlainPanel{518, 1, 81.73f};
// The picture shrinks from 220 to about 169, and its round mask by the same factor.
constexpr PanelSize kPrizePanel{434, 1 / 1.3f, 65};
constexpr float kPictureWidth = 220;
constexpr float kPictureMaskScale = 2.2222223f;
constexpr float kNarrowStencilHeight = 200;

struct RowLayout {
    const char* backgroundSlot;
    const char* iconBone;
    const char* textBone;
    float appearsAt;
};
// The rows appear half a second apart; a fourth prize would have no row.
constexpr RowLayout kRows[] = {
    {"_images/ui/rect-round", "item1-base", "txt-item1", 4.5f},
    {"_images/ui/rect-round6", "item1-base2", "txt-item2", 5.0f},
    {"_images/ui/rect-round8", "item1-base3", "txt-item3", 5.5f},
};
constexpr float kRowTextWidth = 680;
constexpr float kRowTextScale = 1.25f;

// The battle read these names when it began.
constexpr std::pair<std::string_view, std::string Gameplay::*> kItemNames[] = {
    {"coin", &Gameplay::text90010},   {"gem", &Gameplay::text91202},   {"key", &Gameplay::text91201},
    {"reroll", &Gameplay::text90033}, {"swipe", &Gameplay::text90031},
};
constexpr int kFirstPackName = 90901;
constexpr int kNamedPacks = 3;

constexpr float kExperienceAt = 2.5f;
constexpr float kStencilAt = 3.0f;
constexpr float kCoinsAt = 3.17f;
constexpr float kPrizesAt = 3.42f;

constexpr float kBarEmptyX = -263;
constexpr float kBarFullX = 144;

constexpr LabelStyle panelText(float size, Color color = kWhite) {
    return {.english = {Font::Display, size}, .color = color, .anchor = Anchor::Left, .hidden = true};
}
constexpr LabelStyle kPrizeName = displayStyle(84, 72, kBlack).anchored(Anchor::Left).startingHidden();

std::string gainedExpText(const BattleResult& result) {
    return result.isTutorial ? "+3 EXP" : "+" + std::to_string(result.gainedExp) + " EXP";
}

Vec2 barPosition(const Experience& experience) {
    // With half the experience the bar stands at -263 + 0.5 * 407 = -59.5.
    return {std::lerp(kBarEmptyX, kBarFullX, experience.fraction()), 0};
}

std::string nameOf(const InstantPrize& prize) {
    for (const auto& [item, text] : kItemNames) {
        if (prize.getItemString() == item) return battle().*text;
    }
    const int pack = prize.getCardPack();
    // Pack 3 reads text 90901 + 2 = 90903. Packs without a name, such as 4, return an empty
    // string, and addPrizeRow then leaves both texts blank.
    return pack >= 1 && pack <= kNamedPacks ? UI_Manager::getAnyText(kFirstPackName + pack - 1) : "";
}

// Cuts off the fraction so that the text does not come out too wide: 84 / 1.25 = 67.2 becomes 67.
void shrinkFont(Label* label, const LabelStyle& style, float factor) {
    label->setFont(style.face().font, std::trunc(style.face().size / factor));
}

}  // namespace

Scoreboard* Scoreboard::create(BattleResult result, Node* screen, std::function<void()> whenComplete) {
    return make<Scoreboard>(std::move(result), screen, std::move(whenComplete));
}

// The panel comes before the labels and rows, which are added to its skeleton, and scheduleUpdate
// follows them because update uses them all without checks.
Scoreboard::Scoreboard(BattleResult result, Node* screen, std::function<void()> whenComplete)
    : result(std::move(result)), screen(screen) {
    showBanner();
    buildPanel();
    addLabels();
    for (int row = 0; row < std::ssize(kRows); ++row) addPrizeRow(row);
    startTimeline(std::move(whenComplete));
    scheduleUpdate();
}

Skeleton* Scoreboard::playAtCentre(std::string_view path, std::string_view animation) {
    Skeleton* skeleton = UI_Manager::loadSkeleton(this, path, Director::winCentre());
    skeleton->play(0, animation);
    return skeleton;
}

void Scoreboard::showBanner() {
    const Outcome& outcome = result.won ? kWin : kLoss;
    playAtCentre("ui_gameplay/battle_winlose", outcome.animation);
    playAtCentre(outcome.effect, "animation");
    playUnlessMuted(outcome.theme);
    playUnlessMuted(outcome.voice);
}

void Scoreboard::buildPanel() {
    const PanelSize& size = hasPrizes() ? kPrizePanel : kPlainPanel;

    // The bar's fill slides out to the left of the panel, where the stencil hides it.
    ColorLayer* stencil =
        ColorLayer::create(kBlack, {Director::winCentre().x - size.halfWidth, Director::winSize().height});
    scoreboardClip1 = add(ClippingNode::create(stencil));
    // Inverted, the stencil hides what it covers: with the centre at x 960 the strip is 442 wide,
    // or 526 with prizes.
    scoreboardClip1->setInverted(true);

    scoreboardAnim =
        UI_Manager::loadSkeleton(scoreboardClip1, "ui_gameplay/game-reward-instantPrize", Director::winCentre());
    scoreboardAnim->slot("_images/ui/icon-userLevel").a = 0;
    scoreboardAnim->play(0,
                         hasPrizes() ? Localized{"instant_prize", "instant_prize_tc"}.inLanguage() : "no_instantprize");

    scoreboardNode = add(Node::create());
    // Starts at the experience from before the battle; showExperience adds the gain.
    scoreboardNode->setPosition(barPosition(result.experience));
    scoreboardPicture = createProfilePicture(result.picturePath, kPictureWidth * size.pictureScale);
    scoreboardClip2 = scoreboardAnim->add(createRoundClip(scoreboardPicture, kPictureMaskScale * size.pictureScale));
    scoreboardPicture->setVisible(false);
}

void Scoreboard::addLabels() {
    // setLevel writes to this label, so it has to exist first.
    scoreboardExpBar = addLabel(scoreboardAnim, "", panelText(64));
    setLevel(result.level);
    scoreboardLabel1 = addLabel(scoreboardAnim, result.playerName, panelText(84, kBlack));
    scoreboardLabel2 = addLabel(scoreboardAnim, gainedExpText(result), panelText(72));
    scoreboardLabel3 = addLabel(scoreboardAnim, std::to_string(result.gainedCoins), panelText(72));
}

void Scoreboard::addPrizeRow(int row) {
    const RowLayout& layout = kRows[row];
    const bool isUsed = row < std::ssize(result.prizes);
    scoreboardAnim->slot(layout.backgroundSlot).a = isUsed ? 1 : 0;
    if (!isUsed) return;

    InstantPrize* prize = scoreboardAnim->add(result.prizes[row].get());
    // The row writes its own amount beside the name, so the prize's built-in label is hidden.
    prize->amountLabel->setVisible(false);
    prize->setScale(1);
    prize->setVisible(false);

    constexpr LabelStyle kAmount = panelText(84, kBlack);
    Label* amount = addLabel(scoreboardAnim, "", kAmount);
    Label* name = addLabel(scoreboardAnim, "", kPrizeName);
    if (const std::string item = nameOf(*prize); !item.empty()) {
        amount->setText(std::to_string(prize->isCard() ? 1 : prize->getAmount()) + " ");
        name->setText(" " + item);
    }
    // Both texts share one factor and are measured before scaling: 816 against 680 gives 1.2,
    // which turns size 84 into 70. At scale 1.25 the full 680 covers 850.
    if (const float excess = (amount->contentSize().width + name->contentSize().width) / kRowTextWidth; excess > 1) {
        shrinkFont(amount, kAmount, excess);
        shrinkFont(name, kPrizeName, excess);
    }
    amount->setScale(kRowTextScale);
    name->setScale(kRowTextScale);
    // Used rows run from 0 without gaps, so a row's number is also its index in both label lists,
    // which update relies on.
    scoreboardLabels1.push_back(amount);
    scoreboardLabels2.push_back(name);

    after(layout.appearsAt, [prize, amount, name] {
        playUnlessMuted("sound/Gameplay/Utilities/scoreboard_prize_pop_up.m4a");
        for (Node* node : std::initializer_list<Node*>{prize, amount, name}) node->setVisible(true);
    });
}

void Scoreboard::startTimeline(std::function<void()> whenComplete) {
    after(kExperienceAt, [this] { showExperience(); });
    after(kCoinsAt, [this] {
        scoreboardLabel3->setVisible(true);
        playUnlessMuted("sound/Gameplay/Utilities/scoreboard_exp.m4a");
        playUnlessMuted("sound/Gameplay/Utilities/scoreboard_coins.m4a");
    });
    if (hasPrizes()) {
        after(kStencilAt, [this] { narrowStencil(); });
        after(kPrizesAt, [] { playUnlessMuted("sound/Gameplay/Utilities/scoreboard_instant_prize_screen.m4a"); });
    }
    // Runs a quarter of a second after the length of the panel animation, whether or not a
    // level-up is still playing.
    after(scoreboardAnim->durationOn(0) + 0.25f, std::move(whenComplete));
}

// The prize rows are wider than the top of the panel.
void Scoreboard::narrowStencil() {
    Node* stencil = scoreboardClip1->stencil();
    // Only the height changes: the strip now covers a band at the photo's height and leaves the
    // rows in view. This runs at 3 seconds, before the first row appears at 4.5.
    stencil->setContentSize({stencil->contentSize().width, kNarrowStencilHeight});
    stencil->setY(UI_Manager::bonePoint(scoreboardAnim, "photo").y);
}

void Scoreboard::showExperience() {
    for (Node* node :
         std::initializer_list<Node*>{scoreboardPicture, scoreboardExpBar, scoreboardLabel1, scoreboardLabel2})
        node->setVisible(true);
    playUnlessMuted("sound/Gameplay/Utilities/scoreboard_exp.m4a");

    // The gain is added in place, so a second call would count it twice.
    result.experience.expValue += result.gainedExp;
    if (!result.experience.reachesNextLevel()) {
        scoreboardNode->runAction(CustomMove::create(0.5f, barPosition(result.experience)));
        return;
    }
    // result.level is already the level after the battle, so the label steps back first: for level
    // 8 it reads LV 7 while the bar fills, and showLevelUp sets LV 8.
    setLevel(result.level - 1);
    // A level-up splits the half second: a quarter to the full mark, then a quarter from empty to
    // the new position.
    scoreboardNode->runAction(
        act::sequence({CustomMove::create(0.25f, {kBarFullX, 0}), act::call([this] { showLevelUp(); })}));
}

void Scoreboard::showLevelUp() {
    setLevel(result.level);
    // Must come before barPosition, which then gives the fraction within the new level.
    result.experience.enterLevel(result.level);
    scoreboardNode->setX(kBarEmptyX);
    scoreboardNode->runAction(CustomMove::create(0.25f, barPosition(result.experience)));

    // Plays an effect once, removes it when it ends and returns its length, so that the pop-up can
    // wait for the first of the two.
    const auto celebrate = [this](std::string_view path) {
        Skeleton* effect = playAtCentre(path, "animation");
        effect->runAction(act::sequence({act::delay(effect->durationOn(0)), act::removeSelf()}));
        return effect->durationOn(0);
    };
    after(celebrate("ui_draw/levelup_fx/lvup"),
          [this] { UI_Manager::getInstance()->showPlayerLevelUpPopUp(screen, result.level); });
    celebrate("ui_draw/levelup_fx/effect_lvup");
    UI_Manager::playSound("Card Draw/card_draw_flip_card_over_super.m4a");
}

void Scoreboard::setLevel(int level) {
    scoreboardExpBar->setText("LV " + std::to_string(level));
}

void Scoreboard::update(float) {
    const auto at = [this](std::string_view bone) { return scoreboardAnim->bone(bone).worldPosition(); };
    scoreboardClip2->setPosition(at("frame"));
    scoreboardExpBar->setPosition(at("txt-name") + Vec2{0, (hasPrizes() ? kPrizePanel : kPlainPanel).levelAboveName});
    scoreboardLabel1->setPosition(at("txt-name"));
    scoreboardLabel2->setPosition(at("txt-exp"));
    scoreboardLabel3->setPosition(at("txt-coin"));
    scoreboardAnim->bone("hp-bar").x = scoreboardNode->x();

    for (std::size_t row = 0; row < scoreboardLabels1.size(); ++row) {
        const Vec2 text = at(kRows[row].textBone);
        result.prizes[row]->setPosition(at(kRows[row].iconBone));
        scoreboardLabels1[row]->setPosition(text);
        // boundingBox includes the 1.25 scale, so an amount 80 wide puts the name 100 to the
        // right.
        scoreboardLabels2[row]->setPosition(text + Vec2{scoreboardLabels1[row]->boundingBox().width, 0});
    }
}

}  // namespace qm
