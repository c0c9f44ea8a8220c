/*
 * Builds the friend list once, in the constructor, from a JSON array, and afterwards only changes
 * what the rows show. addRow puts a card, a photo, a level badge and both buttons on one row, and
 * addLeader adds the leader's part. `rows` keeps what later calls need, while `pieces` gathers the
 * skeletons so that outAnimation can play them out together. A tap goes through keyButtonAt or
 * removeButtonAt to buttonAt, which tests only visible buttons, so showKeyButtons decides which
 * kind can be hit.
 */
#include "screens/social/FriendRows.h"

#include <algorithm>

#include "engine/Director.h"
#include "screens/social/Friend.h"
#include "screens/social/RoundPhoto.h"
#include "ui/LabelStyle.h"
#include "ui/ProfilePictures.h"
#include "ui/TextIds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr float kViewLeft = 400;
constexpr float kViewWidth = 1100;
constexpr float kViewTop = 1715;
constexpr float kTopAboveCentre = 696;
constexpr float kRowHeight = 248;
constexpr float kRowRaisedBy = 10;  // Of a row's skeleton, above the row's lower edge.
constexpr Vec2 kPhotoOffset{-230, 100};
constexpr float kStarSpacing = 50;

constexpr SkeletonButton kKeyButton{"btn-key", "_images/ui/btn-key"};
constexpr SkeletonButton kRemoveButton{"btn-addMinus", "_images/ui/btn"};

constexpr LabelStyle kName{.english = {Font::Display, 90}, .color = {73, 73, 73}, .anchor = Anchor::Left};
constexpr LabelStyle kLevel{.english = {Font::Display, 60}, .color = {73, 73, 73}, .z = 40};
constexpr LabelStyle kLeaderLevel{.english = {Font::Display, 60}, .anchor = Anchor::Left};
constexpr LabelStyle kLeaderHealth = kLeaderLevel.colored({250, 227, 121});

std::string captioned(int textId, int number) {
    return UI_Manager::getTextByID(textId) + " " + std::to_string(number);
}

}  // namespace

// Changes the flag and the picture together, because countAwaitingKey reads the flag while the
// player sees the picture. Setting canSendKey directly would let the two drift apart.
void FriendRows::Row::setCanSendKey(bool can) {
    canSendKey = can;
    keySkeleton->setAttachment(kKeyButton.slot, can ? "_images/ui/btn-key" : "_images/ui/btn-keyOff");
}

FriendRows* FriendRows::create(JsonView friends, bool showKeys) {
    return make<FriendRows>(friends, showKeys);
}

// The first friend is the lowest row, so the newest is on top.
FriendRows::FriendRows(JsonView friends, bool showKeys) : RowList(kViewLeft, kViewWidth, kViewTop) {
    // The position sinks by as much as the list grows, which pins the top edge: 3 friends give a
    // height of 744 and a position 48 below the centre, and -48 + 744 is again 696.
    const float height = kRowHeight * friends.size();
    placeContent({kViewWidth, height}, Director::winCentre() + Vec2{0, kTopAboveCentre - height});

    // Row i covers 248 * i up to 248 * (i + 1), so the third friend lies between 496 and 744.
    for (int i = 0; i < friends.size(); ++i) addRow(friends[i], kRowHeight * i);
    showKeyButtons(showKeys);
    placeAllRows();
}

// A skeleton loaded without this method would miss the "out" animation, since outAnimation walks
// only this list.
Skeleton* FriendRows::addPiece(Node* row, const char* path, Vec2 position, int z) {
    return pieces.emplace_back(UI_Manager::loadSkeleton(row, path, position, z));
}

void FriendRows::addRow(JsonView entry, float bottom) {
    // The reference is good for this call only: the next addRow may grow the vector and move its
    // rows.
    Row& row = rows.emplace_back(Row{.friendId = entry["friendID"].asInt(), .name = entry["name"].asString()});
    InSight& sight = addRowStretch(bottom, bottom + kRowHeight);
    BoneFollowers& followers = sight.followers;
    Node* shown = sight.row;
    const Vec2 origin{0, bottom + kRowRaisedBy};
    const std::string socialId = entry["facebookID"].asString();

    Skeleton* card = addPiece(shown, "ui_friend/friendList-info", origin);
    card->setAttachment("_images/ui/inbox-message-base", "_images/ui/friend-self-base");
    card->slot("_images/ui/inbox-user-mask").a = 0;
    card->slot("_images/ui/friend-icon-fb").a = ProfilePictures::isUsableId(socialId) ? 1 : 0;
    followers.add(addLabel(shown, row.name, kName), card, "txt-name");

    row.photo = shown->add(RoundPhoto::create({.screenLeft = &Friend::isExit}), 10);
    row.photo->setPosition(origin + kPhotoOffset);
    // The closure is stored and can run after this call, so it holds the id by value and the photo
    // weakly. A reference to `row` could dangle once the vector grows.
    sight.firstTime = [photo = Weak<RoundPhoto>(row.photo), socialId] {
        if (photo) photo->downloadImage(socialId);
    };

    Skeleton* badge = addPiece(shown, "ui_friend/friendList-info-level", origin, 30);
    followers.add(addLabel(shown, std::to_string(entry["level"].asInt()), kLevel), badge, "txt-level");

    row.keySkeleton = addPiece(shown, "ui_friend/friendList-key", origin);
    row.setCanSendKey(entry["canSendKey"].asBool());
    row.removeSkeleton = addPiece(shown, "ui_friend/friendList-delete", origin);
    row.removeSkeleton->setAttachment(kRemoveButton.slot, "_images/ui/btn-minus");

    addLeader(entry["leader"], card, followers);
}

// The leader's pieces share the card's parent, as followers do.
void FriendRows::addLeader(JsonView leader, Skeleton* card, BoneFollowers& followers) {
    Node* shown = card->parent();
    const int heroId = leader["cardID"].asInt();
    const int level = leader["qty"].asInt();
    const std::string color = UI_Manager::getHeroColor(heroId);
    // Leaves before anything is changed, so the card keeps the base it was loaded with and gets no
    // icon, stars or leader texts.
    if (color.empty()) return;  // Not a hero that this catalogue knows.
    card->setAttachment("base", "_images/ui/rect-round2-16px-" + color);

    Sprite* icon = UI_Manager::loadImg(shown, UI_Manager::getHeroIcon(heroId), kOffScreen);
    followers.add(icon, card, "char-leader")->setScale(0.37f);
    for (int i = 0; i < UI_Manager::getHeroStarCount(heroId); ++i) {
        // The stars run to the right from the card's own origin: three of them stand at x 0, 50
        // and 100.
        addPiece(shown, "ui_friend/friendList-info-star", card->position() + Vec2{kStarSpacing * i, 0});
    }
    const int health = UI_Manager::getHeroHPCount(heroId, level);
    followers.add(addLabel(shown, captioned(TextId::Level, level), kLeaderLevel), card, "txt-lv");
    followers.add(addLabel(shown, captioned(TextId::HitPoints, health), kLeaderHealth), card, "txt-hp");
}

void FriendRows::showKeyButtons(bool keys) {
    for (const Row& row : rows) {
        row.keySkeleton->setVisible(keys);
        row.removeSkeleton->setVisible(!keys);
    }
}

void FriendRows::outAnimation() {
    // The photos are not among the pieces and have no "out" to play, so they vanish at once.
    for (const Row& row : rows) row.photo->setVisible(false);
    for (Skeleton* piece : pieces) piece->play(1, "out");
}

// The member pointer lets one search serve both buttons. Both stand at the same place in a row, so
// the visibility test is what tells them apart. The result points into `rows`, which does not grow
// after construction.
FriendRows::Row* FriendRows::buttonAt(Ref<Skeleton> Row::*skeleton, const SkeletonButton& button, Vec2 point) {
    const std::optional<Vec2> inList = pointInSight(point);
    if (!inList) return nullptr;
    const auto hit = std::ranges::find_if(
        rows, [&](const Row& row) { return (row.*skeleton)->isVisible() && button.isHit(row.*skeleton, *inList); });
    return hit == rows.end() ? nullptr : &*hit;
}

FriendRows::Row* FriendRows::keyButtonAt(Vec2 point) {
    return buttonAt(&Row::keySkeleton, kKeyButton, point);
}

FriendRows::Row* FriendRows::removeButtonAt(Vec2 point) {
    return buttonAt(&Row::removeSkeleton, kRemoveButton, point);
}

FriendRows::Row* FriendRows::rowOf(int friendId) {
    const auto found = std::ranges::find(rows, friendId, &Row::friendId);
    return found == rows.end() ? nullptr : &*found;
}

int FriendRows::countAwaitingKey() const {
    return static_cast<int>(std::ranges::count(rows, true, &Row::canSendKey));
}

void FriendRows::markAllKeysSent() {
    for (Row& row : rows) row.setCanSendKey(false);
}

}  // namespace qm
