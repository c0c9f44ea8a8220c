/*
 * Runs the prize draw that follows a game: the chests show their prizes, shut, change places and
 * are then offered for picking. No single timeline drives this; the ends of animations do, with
 * phase telling what an end means. The chests' callbacks lead from showing to closing and
 * shuffling, and the panel's callback opens the picking. Meanwhile update puts each chest on the
 * panel bone of its slot and each label on its own bone, every frame. Leaving plays the exit
 * animations, then chooses the next screen from the cards won, the tutorial mode and the story
 * flag.
 */
#include "screens/shop/Treasure.h"

#include <algorithm>

#include "battle/InstantPrize.h"
#include "core/Navigator.h"
#include "core/Placeholders.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "net/PelkoComm.h"
#include "ui/BoneFollowers.h"
#include "ui/HomeState.h"
#include "ui/LabelStyle.h"
#include "ui/ProfilePictures.h"
#include "ui/ScreenBorder.h"
#include "ui/Sounds.h"
#include "ui/StoryExit.h"
#include "ui/TextIds.h"
#include "ui/TutorialObj.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr int kOpenFailedText = 91214;
constexpr int kTitleText = 91501;
constexpr int kPicksAfterLossText = 91502;
constexpr int kPicksAfterWinText = 91503;
constexpr int kQuitText = 91505;
constexpr int kGemPickText = 91506;
constexpr int kGemRetryText = 91507;

constexpr LabelStyle kTitle{.english = {Font::Display, 112},
                            .chinese = {.font = Font::Chinese, .size = 96, .outline = {kWhite, 3}, .color = kDarkText},
                            .color = {52, 52, 52},
                            .anchor = Anchor::Left};
constexpr LabelStyle kMessage{.english = {Font::Display, 78},
                              .chinese = {.font = Font::Chinese, .size = 55, .kerning = 10},
                              .anchor = {0.5f, -0.5f},
                              .hidden = true};
constexpr LabelStyle kKeys{.english = {Font::Display, 66}, .anchor = Anchor::Left};
constexpr LabelStyle kAmount{.english = {Font::Display, 80}, .color = kDarkText};
constexpr LabelStyle kQuitCaption = displayStyle(100, 60, {66, 66, 66});
constexpr LabelStyle kBoxText = displayStyle(112, 60, kDarkText);
constexpr LabelStyle kFailText{.english = {.font = Font::Display, .size = 112, .lineHeight = 108},
                               .chinese = {Font::Chinese, 60},
                               .color = kDarkText,
                               .align = HAlign::Centre};
constexpr LabelStyle kQuestion{.english = {Font::Display, 90},
                               .chinese = {Font::Chinese, 60},
                               .color = kDarkText,
                               .anchor = Anchor::TopLeft,
                               .box = {900, 0}};
constexpr LabelStyle kBalance{.english = {Font::Display, 90}, .color = kDarkText};

constexpr Vec2 kFailTextPlace{0, 32};
constexpr Vec2 kFailCaptionPlace{0, -154};
constexpr Vec2 kGemAskButtonsPlace{0, 590};

// The panel and each chest are the same skeleton, and each clears what belongs to the other.
constexpr const char* kChestSkeleton = "ui_treasure/treasure";
constexpr const char* kBaseSlot = "_images/ui/rect-round";
constexpr const char* kChestSlot = "_images/ui/treasure-chest";
constexpr const char* kKeySlot = "_images/ui/inbox-key";
constexpr const char* kPrizeSlot = "_images/ui/icon-coin";  // Draws nothing; the prize takes its alpha.

struct PanelSlot {
    const char* bone;
    int z;
};
// Slots are numbered from 1, so slot 4 reads entry 3: bone "chest4" at z 2. The z is given to
// whichever chest stands on the slot.
constexpr PanelSlot kPanelSlots[] = {{"chest1", 0}, {"chest2", 0}, {"chest3", 1},
                                     {"chest4", 2}, {"chest5", 2}, {"chest6", 1}};

constexpr int kTutorialKeys = 20;

constexpr float kBeat = 0.25f;
constexpr float kPrizeViewingTime = 1.5f;
constexpr float kCreditsDelay = 2;

int gemPrice() {
    return cached(Document::TreasureValue)["needGem"].asInt();
}

// Used before going to the cards, home, story or credits. The two tutorial exits do without it.
void resetMusicAndLink() {
    HomeState::restartMusicCycle();
    UI_Manager::pauseBGM();
    UI_Manager::resumeServerLink();
}

}  // namespace

Scene* Treasure::createScene(bool isWin, bool isStory, int tutorialMode) {
    return sceneWith(create(isWin, isStory, tutorialMode));
}

Treasure* Treasure::create(bool isWin, bool isStory, int tutorialMode) {
    const int keyPicks =
        tutorialMode != kNoTutorial
            ? kTutorialPicks
            : cached(Document::TreasureValue)[isWin ? "winTreasureCount" : "lossTreasureCount"].asInt();
    return makeAndInit<Treasure>(isWin, isStory, keyPicks, tutorialMode);
}

Treasure::Treasure(bool isWin, bool isStory, int keyOpenCount, int tutorialMode)
    : ColorLayer(kBlack), isWin(isWin), isStory(isStory), keyOpenCount(keyOpenCount), tutorialMode(tutorialMode) {}

Treasure::~Treasure() {
    // The link may already be gone when the screen is destroyed, hence the test. Without the
    // removal it would keep calling a deleted screen.
    if (PelkoComm* link = PelkoComm::getInstance()) link->removePelkoCommListener(this);
}

bool Treasure::init() {
    // The order matters: the texts are used by later steps, and the chests are children of the
    // panel and stand on its bones, so the panel has to exist first.
    readTexts();
    showAfterFirstFrame(addHidden("ui_treasure/treasure-bg"));
    buildTitle();
    buildPanel();
    buildChests();
    shuffleEffect = addHidden("ui_treasure/vfx-treasure-shuffle");
    quitButton = addHidden("ui/btn-ok", 1);
    addLabelOnBone(quitButton, "txt", UI_Manager::getTextByID(kQuitText), kQuitCaption);
    buildFailBox();
    buildGemAsk();
    loadingSkeleton = addHidden("ui_preparation/loading", 2);
    loadingSkeleton->play(0, "animation", true);

    // Only the guided run is started by the guide. The unguided tutorial run slides in by itself
    // like a normal game.
    if (tutorialMode == kGuidedRun) {
        startGuide();
    } else {
        slideIn();
    }

    listenToTouches({.began = [this](const Touch& touch) {
        onTouchBegan(toLocal(touch.location));
        // All the work is done when a touch begins, so the touch is not claimed and its later
        // moves are not followed here.
        return false;
    }});
    scheduleUpdate();
    return true;
}

void Treasure::onEnter() {
    ColorLayer::onEnter();
    // Listening starts on entering, not in init, and ends in the destructor.
    serverLink().addPelkoCommListener(this);
    UI_Manager::playBGM("sound/Music/Chest theme music loop.m4a", true);
}

void Treasure::readTexts() {
    // This text keeps its placeholder, as the number of picks left changes; showRemainingPicks
    // fills a fresh copy each time. The gem texts get their price once, here.
    remainingPicksText = UI_Manager::getTextByID(isWin ? kPicksAfterWinText : kPicksAfterLossText);
    gemPickText = fillPlaceholders(UI_Manager::getTextByID(kGemPickText), {gemPrice()});
    gemRetryText = fillPlaceholders(UI_Manager::getTextByID(kGemRetryText), {gemPrice()});
    notEnoughGemText = UI_Manager::getTextByID(TextId::NotEnoughGems);
    openFailText = breakAfterComma(UI_Manager::getTextByID(kOpenFailedText));
}

Skeleton* Treasure::addHidden(const char* path, int z) {
    Skeleton* skeleton = UI_Manager::loadSkeleton(this, path, Director::winCentre(), z);
    // Skeletons start hidden and are revealed by whoever starts them, often through
    // showAfterFirstFrame.
    skeleton->setVisible(false);
    return skeleton;
}

Label* Treasure::addLabelOnBone(Skeleton* skeleton, const char* bone, const std::string& text, const LabelStyle& style,
                                bool scales) {
    Label* label = addLabel(skeleton, text, style, skeleton->bone(bone).worldPosition());
    // update reads this entry every frame, so the label and the skeleton must live as long as the
    // entry. The label is a child of the skeleton, so the bone's position can be used as it is.
    riders.push_back({.node = label, .skeleton = skeleton, .bone = bone, .moves = true, .scales = scales});
    return label;
}

void Treasure::buildTitle() {
    titleSkeleton = addHidden("ui_treasure/ui-title");
    titleSkeleton->setSkin("treasure");
    titleSkeleton->play(0, "in");
    showAfterFirstFrame(titleSkeleton);
    addLabelOnBone(titleSkeleton, "title", UI_Manager::getTextByID(kTitleText), kTitle);
}

void Treasure::buildPanel() {
    panelSkeleton = addHidden(kChestSkeleton);
    for (const char* slot : {kBaseSlot, kPrizeSlot, kChestSlot}) panelSkeleton->setAttachment(slot, "");
    panelSkeleton->onEnd([this](int) {
        // The panel also reports the end of "in" and "out". The phase test lets only the end of
        // the shuffle start the picking.
        if (phase == Phase::Shuffling) beginPicking();
    });
    particles = panelSkeleton->add(Particles::create("particles/treasureTime-bg.plist"), -1);
    particles->setRemovesItselfWhenDone(true);
    messageLabel = addLabelOnBone(panelSkeleton, "txt-message", "", kMessage);
    keyLabel = addLabelOnBone(panelSkeleton, "txt-key", "", kKeys);

    const JsonView player = cached(Document::PlayerData)["player"];
    maxKeyCount = isTutorial() ? kTutorialKeys : player["maxKey"].asInt();
    // A tutorial shows a full purse of 20/20 whatever the player really owns.
    keyCount = isTutorial() ? kTutorialKeys : player["key"].asInt();
    if (tutorialMode == kUnguidedRun) keyCount -= kTutorialPicks;  // Spent in the run before.
    showKeys();
}

void Treasure::buildFailBox() {
    failBox = addHidden("ui_treasure/alert-small");
    kLeftButton.setShown(failBox, false);
    kRightButton.setShown(failBox, false);
    failLabel = addLabel(failBox, "", kFailText, kFailTextPlace);
    Label* caption = addLabel(failBox, TextId::Ok, kBoxText, kFailCaptionPlace);
    // These two keep a fixed place and take only the scale of their bone, unlike labels from
    // addLabelOnBone, which also move with it.
    riders.push_back({.node = failLabel, .skeleton = failBox, .bone = "txt-content", .moves = false, .scales = true});
    riders.push_back({.node = caption, .skeleton = failBox, .bone = "btn-centre", .moves = false, .scales = true});
}

void Treasure::buildGemAsk() {
    gemAsk = addHidden("ui_treasure/alert-big-A");
    gemAsk->setSkin("gem");
    // The three labels start empty, and they grow and shrink with their bones. The buttons below
    // are children of the box, so hiding the box hides them too.
    gemAskLabel = addLabelOnBone(gemAsk, "txt-content", "", kQuestion, true);
    balanceLabel = addLabelOnBone(gemAsk, "txt-content2", "", kBalance, true);
    afterPayLabel = addLabelOnBone(gemAsk, "txt-content3", "", kBalance, true);
    cancelButton = UI_Manager::loadSkeleton(gemAsk, "ui/btn-back", kGemAskButtonsPlace);
    addLabelOnBone(cancelButton, "txt", UI_Manager::getTextByID(TextId::Cancel), kBoxText.colored(kGreyText));
    confirmButton = UI_Manager::loadSkeleton(gemAsk, "ui/btn-ok", kGemAskButtonsPlace);
    addLabelOnBone(confirmButton, "txt", UI_Manager::getTextByID(TextId::Confirm), kBoxText);
}

void Treasure::buildChests() {
    std::vector<int> freeSlots{1, 2, 3, 4, 5, 6};
    for (int chest = 0; chest < kChestCount; ++chest) {
        buildChest(chest);
        // Draws a random entry from the slots still free, so no two chests share one. If chest 0
        // draws index 2 it gets slot 3, leaving 1, 2, 4, 5, 6; index 2 would then mean slot 4.
        // There must be at least kChestCount slots in the list, or the draw runs on an empty one.
        const auto slot = freeSlots.begin() + Random::below(static_cast<int>(freeSlots.size()));
        putOnSlot(chest, *slot);
        // The slot is read above before it is erased, as erasing invalidates the iterator.
        freeSlots.erase(slot);
    }
}

void Treasure::buildChest(int chest) {
    Skeleton* box = chests[chest] = panelSkeleton->add(Skeleton::create(kChestSkeleton));
    // A chest uses the panel's skeleton, where this bone stands off centre. At zero, the chest's
    // own position alone decides where it is drawn.
    box->bone("chest1").x = box->bone("chest1").y = 0;
    // The world positions of "item" and "txt-amount" read below would otherwise still be those
    // from before the bone was moved.
    box->updateWorldTransform();
    for (const char* slot : {kBaseSlot, kKeySlot, kPrizeSlot}) box->setAttachment(slot, "");
    box->setAttachment(kChestSlot, "_images/ui/treasure-chest-close");
    box->slot(kPrizeSlot).a = 0;
    // All chests report to one shared counter, which waits for the last of them.
    box->onEnd([this](int) { onChestAnimationEnd(); });

    const Prize prize = prizeIn(chest);
    const Vec2 item = box->bone("item").worldPosition();
    const char* picture = InstantPrize::pictureOf(prize.item);
    // A prize without a picture still gets an empty sprite, because update goes through every
    // entry of prizeIcons.
    prizeIcons[chest] = box->add(picture ? Sprite::create(picture) : make<Sprite>());
    prizeIcons[chest]->setPosition(item);
    prizeIcons[chest]->setOpacity(0);
    // Only a currency shows its quantity: 50 of a currency reads "50", while any other prize reads
    // "1" whatever its quantity.
    const int amount = InstantPrize::isCurrency(prize.item) ? prize.quantity : 1;
    prizeLabels[chest] = addLabel(box, std::to_string(amount), kAmount, {item.x, box->bone("txt-amount").worldY});
    prizeLabels[chest]->setOpacity(0);
}

Treasure::Prize Treasure::prizeIn(int chest) const {
    if (isTutorial()) return tutorialPrizeIn(chest);
    // The chest's index is also its place in the answer's treasure list, so a chest keeps its
    // prize however it is moved.
    const JsonView prize = cached(Document::FinishGame)["treasure"][chest];
    return {prize["item"].asString(), prize["qty"].asInt()};
}

void Treasure::putOnSlot(int chest, int slot) {
    // Slots run from 1 to 6 and the table from 0; slot 0 would read before its start.
    const auto& [bone, z] = kPanelSlots[slot - 1];
    // This is what update goes by in every later frame. The position set below only counts until
    // then.
    chestSlots[chest] = slot;
    chests[chest]->setPosition(panelSkeleton->bone(bone).worldPosition());
    chests[chest]->setLocalZ(z);
}

void Treasure::showKeys() {
    keyLabel->setText(std::to_string(keyCount) + "/" + std::to_string(maxKeyCount));
}

void Treasure::showRemainingPicks() {
    // With 3 picks allowed and 1 made, the text says 2.
    messageLabel->setText(fillPlaceholders(remainingPicksText, {keyOpenCount - pickCount()}));
    messageLabel->setVisible(true);
}

// What the guide sets off is heard whatever the mute switch says.
void Treasure::playScriptedSound(const char* path) const {
    if (guide) {
        UI_Manager::playSound(path);
    } else {
        playUnlessMuted(path);
    }
}

void Treasure::update(float) {
    for (const Rider& rider : riders) {
        const Bone& bone = rider.skeleton->bone(rider.bone);
        // Depending on its flags a rider takes the bone's place, its scale or both.
        if (rider.moves) rider.node->setPosition(bone.worldPosition());
        if (rider.scales) rider.node->setScale(bone.worldScaleX, bone.worldScaleY);
    }
    for (int chest = 0; chest < kChestCount; ++chest) {
        // The panel's animations move the bones and the chests follow, which is how the shuffle
        // becomes visible. A position or move given to a chest directly would be overwritten in
        // the next frame.
        chests[chest]->setPosition(panelSkeleton->bone(kPanelSlots[chestSlots[chest] - 1].bone).worldPosition());
        // Icon and amount copy the alpha of the chest's empty prize slot, so the chest animation
        // alone fades them in and out.
        fadeWithSlot(prizeIcons[chest], chests[chest], kPrizeSlot);
        fadeWithSlot(prizeLabels[chest], chests[chest], kPrizeSlot);
    }
}

void Treasure::slideIn() {
    const float entrance = panelSkeleton->play(0, "in");
    showAfterFirstFrame(panelSkeleton);
    playScriptedSound(kSlideInSound);
    // play returns the length of the animation: an entrance of 1 s shows the prizes after 1.25 s.
    after(entrance + kBeat, [this] { showPrizes(); });
}

void Treasure::showPrizes() {
    // Set before the animations start, because onChestAnimationEnd chooses the next step by the
    // phase.
    phase = Phase::PrizesShown;
    playScriptedSound(kOpenSound);
    for (Skeleton* chest : chests) {
        chest->setAttachment(kBaseSlot, "_images/ui/treasure-base");
        chest->play(0, "1-chest-showTreasure-start");
    }
}

void Treasure::onChestAnimationEnd() {
    // Each chest plays one animation per step, so the step is over at the last report. Starting an
    // extra animation on one chest during a step would upset the count.
    if (++chestEndCount < kChestCount) return;
    // Back to zero before the next step starts, since that step counts the same chests again.
    chestEndCount = 0;
    // The closing is delayed, so the phase is still PrizesShown at the next line and the shuffle
    // cannot follow in the same call.
    if (phase == Phase::PrizesShown) after(kPrizeViewingTime, [this] { closeChests(); });
    if (phase == Phase::Closing) shuffleChests();
}

void Treasure::closeChests() {
    phase = Phase::Closing;
    playUnlessMuted("sound/Prize Draw/chest_close_n_mix.m4a");
    for (Skeleton* chest : chests) chest->play(0, "2-chest-showTreasure-end");
}

// Shut chests look alike, so this unseen change of places is the real shuffle.
void Treasure::shuffleChests() {
    phase = Phase::Shuffling;
    // Chest 0 goes to slot 1, chest 1 to slot 2 and so on. The random places from buildChests hold
    // only while the prizes are on view.
    for (int chest = 0; chest < kChestCount; ++chest) putOnSlot(chest, chest + 1);
    panelSkeleton->play(0, "3-shuffle");
    shuffleEffect->setVisible(true);
    // The effect hides itself after exactly the length of its animation.
    shuffleEffect->runAction(act::sequence({act::delay(shuffleEffect->play(0, "shuffle")), act::hide()}));
}

void Treasure::beginPicking() {
    phase = Phase::Picking;
    showRemainingPicks();
    // With a guide, its bubble comes next and input is not enabled here. The unguided tutorial
    // gets input after a beat but no quit button; a normal game gets both.
    if (guide) {
        after(kBeat, [this] { guide->showBubble(); });
    } else if (isTutorial()) {
        enableInputAfter(kBeat);
    } else {
        offerToLeave();
    }
}

void Treasure::offerToLeave() {
    showAfterFirstFrame(quitButton);
    // Input waits until the button has finished coming in.
    enableInputAfter(quitButton->play(0, "in"));
}

void Treasure::enableInputAfter(float seconds) {
    // Also closes input that was already open, so nothing can be picked during the wait.
    inputEnabled = false;
    after(seconds, [this] { inputEnabled = true; });
}

void Treasure::leave() {
    isLeaving = true;
    playScriptedSound(kQuitSound);
    inputEnabled = false;
    // Two waits in a row: the exit starts only when the press has played out, and the next screen
    // is chosen when the longest exit animation is over.
    after(quitButton->play(0, "onPress"), [this] { after(outAnimation(), [this] { chkIfNeedToPlayCardDrawing(); }); });
}

float Treasure::outAnimation() {
    titleSkeleton->runAction(act::sequence({act::delay(kBeat), act::hide()}));
    particles->removeFromParent();
    // Returns the longest of the three, so exits of 0.5, 0.8 and 0.3 s make the caller wait 0.8 s.
    // The title is hidden after kBeat regardless of its own length.
    return std::max({titleSkeleton->play(0, "out"), panelSkeleton->play(0, "out"), quitButton->play(0, "out")});
}

void Treasure::chkIfNeedToPlayCardDrawing() {
    loadingSkeleton->setVisible(true);
    // The change of screen is put off with a zero delay instead of being made in this call, so the
    // loading picture is already switched on when it happens.
    after(0, [this] { showNextScreen(); });
}

void Treasure::showNextScreen() {
    // Cards come first whatever the mode, so a tutorial or story run that won some goes to the
    // cards, which are told only "Story" or "Home". The lists are moved out and must not be used
    // here afterwards.
    if (!wonCardIds.empty()) {
        resetMusicAndLink();
        navigator().showCards(false, isStory ? "Story" : "Home", {std::move(wonCardIds), std::move(wonCardQtys)});
    } else if (tutorialMode == kUnguidedRun) {
        navigator().showTutorialHome(false);
    } else if (tutorialMode == kGuidedRun) {
        navigator().showBattle({.tutorialIdx = 2, .enemyImagePath = ProfilePictures::kComputerPicture});
    } else if (!isStory) {
        resetMusicAndLink();
        navigator().showHome();
    } else if (hasJustFinishedTheStory()) {
        // The loading picture stays up for these 2 s. The music and the link are reset only at the
        // end of the wait, together with the change of screen.
        after(kCreditsDelay, [] {
            resetMusicAndLink();
            navigator().showCredits();
        });
    } else {
        resetMusicAndLink();
        navigator().showStory();
    }
}

}  // namespace qm
