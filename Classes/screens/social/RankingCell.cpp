/*
 * Builds one line of the ranking table and refills it for whichever player the table scrolls to.
 * The constructor hangs the pieces on one skeleton, so that moving it moves the whole line. The
 * caption depends only on the ranking's type and is written once; show() sets the rest for each
 * entry.
 */
#include "screens/social/RankingCell.h"

#include "screens/social/RoundPhoto.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr const char* kMedalSkins[] = {"gold", "silver", "bronze"};

constexpr Vec2 kLevelPosition{-142, 82};
constexpr Vec2 kSuffixPosition{492, 186};
constexpr LabelStyle kSuffix{
    .english = {Font::Display, 82}, .color = RankingStyle::Place.color, .anchor = Anchor::Right};

}  // namespace

RankingCell* RankingCell::create(const RankingType& type) {
    return make<RankingCell>(type);
}

RankingCell::RankingCell(const RankingType& type) : type(type) {
    card = UI_Manager::loadSkeleton(this, "ui_ranking/reward-rank", Vec2{390, -40});
    nameLabel = addLabel(card, "", RankingStyle::Name, {-100, 202});
    addLabel(card, type.caption(), RankingStyle::Caption, {52, 102});
    valueLabel = addLabel(card, "", RankingStyle::Value, {345, 102});
    suffixLabel = addLabel(card, RankingStyle::PlaceSuffix, kSuffix, kSuffixPosition);
    // The number is right-aligned and ends one suffix width left of the suffix's right edge, so
    // that 12 and TH meet whatever the width of either.
    placeLabel = addLabel(card, "", RankingStyle::Place, kSuffixPosition - Vec2{suffixLabel->contentSize().width, 0});

    leaderIcon = card->add(make<Sprite>());
    leaderIcon->setPosition(-46, 91);
    leaderIcon->setScale(RankingStyle::LeaderScale);
    photo = card->add(RoundPhoto::create({}));
    photo->setPosition(-224, 146);

    Skeleton* badge = UI_Manager::loadSkeleton(card, "ui_ranking/player_lv", Vec2{});
    // The star is moved by hand to the level label's point; the transform must be computed anew
    // for the move to show.
    badge->bone("star").x = kLevelPosition.x;
    badge->bone("star").y = kLevelPosition.y;
    badge->updateWorldTransform();
    levelLabel = addLabel(badge, "", RankingStyle::Level, kLevelPosition);

    pointer = UI_Manager::loadSkeleton(card, "ui_ranking/reward-rank-pointer", Vec2{});
    pointer->play(0, "idle", true);
}

void RankingCell::show(JsonView entry, int place, bool isOwnPlace) {
    // Places count from 1: place 2 takes index 1, silver, while place 4 gets the skin "others" and
    // its number with the suffix.
    const bool hasMedal = place <= std::ssize(kMedalSkins);
    card->setSkin(hasMedal ? kMedalSkins[place - 1] : "others");
    card->setToSetupPose();
    placeLabel->setText(std::to_string(place));
    placeLabel->setVisible(!hasMedal);
    suffixLabel->setVisible(!hasMedal);
    pointer->setVisible(isOwnPlace);

    nameLabel->setText(entry["name"].asString());
    levelLabel->setText(std::to_string(entry["level"].asInt()));
    valueLabel->setText(type.valueOf(entry));
    // Without its file, the icon of the cell's last player must not stay.
    leaderIcon->setVisible(
        leaderIcon->setImage(UI_Manager::getHeroIcon(entry["leader"]["cardID"].asInt(), entry["heroName"].asString())));
    photo->showWebPicture(entry["facebookID"].asString());
}

}  // namespace qm
