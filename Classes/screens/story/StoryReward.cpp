// The pop-up with the reward of the stage that has just been won.
#include <algorithm>

#include "core/Placeholders.h"
#include "engine/Director.h"
#include "screens/story/Story.h"
#include "ui/Sounds.h"
#include "ui/TextIds.h"

namespace qm {
namespace {

// The text behind this id carries a placeholder, which showRewardPopUp fills with the number of
// the finished stage.
constexpr int kStageClearedText = 90702;

struct Prize {
    const char* member;
    const char* picture;
};
// Of several, the last is shown.
constexpr Prize kPrizes[] = {{"reroll", "ui/png/get_reroll2.png"},
                             {"gems", "ui/png/get_gem2.png"},
                             {"coins", "ui/png/get_coin2.png"},
                             {"key", "ui/png/get_key2.png"}};

constexpr LabelStyle kMessage{.english = {Font::Display, 95},
                              .chinese = {Font::Chinese, 72},
                              .color = kDarkText,
                              .box = {800, 400},
                              .align = HAlign::Centre};
constexpr LabelStyle kOk{.english = {Font::Display, 112}, .chinese = {Font::Chinese, 60, 10}, .color = kDarkText};
constexpr LabelStyle kQuantity{.english = {Font::Display, 112}, .color = kDarkText};

}  // namespace

// Searches the same table that showRewardPopUp reads, so an answer accepted here has a picture and
// a quantity to show. A reward made up of other members counts as none.
bool Story::hasReward(JsonView finishGameAnswer) {
    return std::ranges::any_of(kPrizes,
                               [&](const Prize& prize) { return finishGameAnswer["storyReward"].has(prize.member); });
}

// Builds the pop-up once and leaves it hidden, so showRewardPopUp only has to fill in texts and
// start animations. The parts all hang on dimLayer, whose visibility shows or hides them together.
void Story::buildRewardPopUp() {
    dimLayer = addDimLayer(this, 128, kTopLocalZ);
    dimLayer->setVisible(false);
    rewardPopUp = loadSkeleton(dimLayer, "ui_alert/alert-big-B", Director::winCentre());
    rewardPopUp->onEnd([this](int) { onRewardPopUpEnded(); });
    loadSkeleton(dimLayer, "ui_alert/alert-big-item", Director::winCentre());
    prizeSkeleton = loadSkeleton(dimLayer, "ui_inbox/vfx_unlock_reward", Director::winCentre());

    // The coin is only a starting picture, since showRewardPopUp swaps the texture for the prize
    // that was won.
    prizePicture = rewardFollowers.add(loadImg(dimLayer, "ui/png/get_coin2.png", kOffScreen), prizeSkeleton, "item");
    prizePicture->setScale(1.5f);
    rewardQuantity = rewardFollowers.add(addLabel(dimLayer, "", kQuantity), prizeSkeleton, "txt-content2", {0, 50});
    rewardMessage = rewardFollowers.add(addLabel(dimLayer, "", kMessage), rewardPopUp, "txt-content", {0, -125});
    rewardFollowers.add(addLabel(dimLayer, TextId::Ok, kOk), rewardPopUp, "txt");
}

void Story::showRewardPopUp(JsonView finishGameAnswer) {
    rewardMessage->setText(
        fillPlaceholders(breakAtHash(getTextByID(kStageClearedText)), {finishGameAnswer["storyID"].asInt()}));
    const JsonView reward = finishGameAnswer["storyReward"];
    // The order of the table decides, not that of the answer: with 5 gems and 1 key, the gem
    // picture and "5" are set first, then overwritten by the key picture and "1".
    for (const auto& [member, picture] : kPrizes) {
        if (!reward.has(member)) continue;
        setTexture(prizePicture, picture);
        rewardQuantity->setText(std::to_string(reward[member].asInt()));
    }
    // Stays false until the "in" animation ends, so a tap during the entrance can't close the
    // pop-up.
    touchReady = false;
    dimLayer->setVisible(true);
    rewardPopUp->play(0, "in");
    prizeSkeleton->play(0, "reward");
    playSound("UI/dialogue_box_chest_prize.m4a");
    scrollView->setTouchEnabled(false);
}

// Only starts the exit. The layer stays visible and the list locked until onRewardPopUpEnded hears
// that "out" has ended.
void Story::hideRewardPopUp() {
    touchReady = false;
    rewardPopUp->play(1, "out");
    playSound(Sound::Ok);
}

void Story::onRewardPopUpEnded() {
    if (rewardPopUp->isPlaying("in")) touchReady = true;
    if (!rewardPopUp->isPlaying("out")) return;
    scrollView->setTouchEnabled(true);
    dimLayer->setVisible(false);
    // Touches come back only after the list has finished moving, which is why the returned
    // duration is used as the delay.
    after(moveToHighestOpenStage(), [this] { touchReady = true; });
}

}  // namespace qm
