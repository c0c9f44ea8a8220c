/*
 * Lists the mails with the first on top and works out what collecting them all would give. The
 * constructor sizes the scroll content, lets createMail build each row, and then runs tally over
 * the finished rows; its results feed rewardKinds and rewardHeroIds. The list starts invisible and
 * waits for reveal. A tap is matched by acceptButtonAt, which hands out a pointer into `rows` that
 * is good only while this list lives.
 */
#include "screens/social/MailRows.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/Placeholders.h"
#include "engine/Director.h"
#include "screens/social/Inbox.h"
#include "screens/social/RoundPhoto.h"
#include "ui/LabelStyle.h"
#include "ui/ScrollBar.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr int kAcceptText = 90302;
constexpr int kDaysLeftText = 91002;
constexpr int kRankingMailText = 91006;

constexpr int kSentByTheGame = -1;

constexpr float kViewWidth = 2000;
constexpr float kViewTop = 1700;
constexpr float kContentTop = 1680;
constexpr float kRowHeight = 240;
constexpr float kLowestRowBelowCentre = 909;
constexpr float kScrollBarX = 1335;  // The screen's border begins at 1344.

constexpr SkeletonButton kAcceptButton{"btn-accept", "_images/ui/btn-green-small"};

constexpr const char* kMask = "ui_inbox/png/inbox-user-mask.png";
// Holds the address of the flag, not its value, so that a photo can tell when the screen is left
// after the photo was made.
constexpr RoundPhoto::Looks kPlayerPhoto{kMask, "ui_inbox/png/fb_photo_l.png", 1, &Inbox::isExit};
constexpr RoundPhoto::Looks kGamePhoto{kMask, "ui_inbox/png/icon_gift.png", 1.3f, &Inbox::isExit};

constexpr int kTextZ = 30;
constexpr Color kGreenText{81, 139, 52};
constexpr LabelStyle kAccept{.english = {Font::Display, 60},
                             .chinese = {.font = Font::Chinese, .size = 60, .color = {{45, 45, 45}}},
                             .color = {66, 66, 66},
                             .z = kTextZ};
constexpr LabelStyle kGameName = displayStyle(65, 60, {73, 73, 73}).anchored(Anchor::Left).atZ(kTextZ);
constexpr LabelStyle kPlayerName{
    .english = kGameName.english, .color = kGameName.color, .anchor = Anchor::Left, .z = kTextZ};
constexpr LabelStyle kRemainder{.english = {Font::Display, 42},
                                .chinese = {Font::Display, 60},
                                .color = kGreenText,
                                .anchor = Anchor::Right,
                                .z = kTextZ};
constexpr LabelStyle kUnit{.english = {Font::Display, 42},
                           .chinese = {.font = Font::Chinese, .size = 48, .color = {{94, 142, 0}}},
                           .color = kGreenText,
                           .anchor = Anchor::Right};
constexpr LabelStyle kLevel{.english = {Font::Display, 60}, .color = {66, 66, 66}, .z = kTextZ};
constexpr LabelStyle kMessage{.english = {Font::Heavy, 36},
                              .chinese = {Font::ChineseBody, 36},
                              .color = {138, 138, 138},
                              .anchor = Anchor::Left,
                              .z = kTextZ};

// Magic is asked first because an id above 500 also counts as a card: "501" gives "magic", "500"
// gives "hero", and "gem" stays "gem".
std::string skinOf(const Gift& gift) {
    return gift.isMagic() ? "magic" : gift.isCard() ? "hero" : gift.kind;
}

std::string senderOf(JsonView mail) {
    const std::string name = mail["fdName"].asString();
    return name.empty() ? UI_Manager::getTextByID(mail["titleID"].asInt()) : name;
}

std::string messageOf(JsonView mail) {
    const int textId = mail["contentID"].asInt();
    std::string text = UI_Manager::getTextByID(textId);
    // Each ranking mail tells its own place, not that of the last one in the list.
    if (const int mailRank = mail["rank"].asInt(); textId == kRankingMailText)
        text = fillPlaceholders(text, {mailRank});
    // A ranking mail's text is filled twice, first with the place and then with the sender; other
    // texts take only the sender.
    return fillPlaceholders(text, {senderOf(mail)});
}

}  // namespace

MailRows* MailRows::create(JsonView mails) {
    return make<MailRows>(mails);
}

MailRows::MailRows(JsonView mails) : RowList(0, kViewWidth, kViewTop) {
    const int count = mails.size();
    createScrollView(count);
    for (int i = 0; i < count; ++i) {
        // Three mails have their centres 429, 669 and 909 below the window's centre, so the last
        // one stands at the same height however many there are.
        createMail(mails[i], Director::winCentre() + Vec2{0, kRowHeight * (count - 1 - i) - kLowestRowBelowCentre});
    }
    // Needs all the rows, and must run only once, since it appends to giftKinds and heroGiftRows.
    tally();
    placeAllRows();
    scrollBar->Refresh(kScrollBarX);
    setVisible(false);
}

void MailRows::tally() {
    const struct {
        const char* kind;
        int* total;
    } kinds[] = {
        {"coin", &coinTotal}, {"gem", &gemTotal}, {"key", &keyTotal}, {"reroll", &rerollTotal}, {"swipe", &swipeTotal}};
    for (const auto& [kind, total] : kinds) {
        // Adds up in 64 bits and is then limited to what an int holds: two mails of 2,000,000,000
        // coins each give 2,147,483,647, and a negative sum gives 0.
        std::int64_t sum = 0;
        bool met = false;
        for (const Row& row : rows) {
            if (row.gift.kind != kind) continue;
            sum += row.gift.quantity;
            met = true;
        }
        *total = static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT_MAX));
        // A kind is listed once it is met, even at a total of 0, and in the table's order rather
        // than the mails'. Swipes stay out, which leaves at most four kinds, as many as the reward
        // pop-up has places for.
        if (met && total != &swipeTotal) giftKinds.push_back(kind);
    }
    for (int i = 0; i < std::ssize(rows); ++i) {
        if (rows[i].gift.isCard()) heroGiftRows.push_back(i);
    }
}

void MailRows::createScrollView(int count) {
    const float height = kRowHeight * count;
    // Keeps the top edge at 1680: five mails are 1200 high and start at 480.
    placeContent({Director::winSize().width, height}, {0, kContentTop - height});
    setTouchEnabled(height > viewSize().height);
    scrollBar = ScrollBar::create(this, ScrollBar::kVertical);
    scrollBar->setLocalZ(60);
}

void MailRows::createMail(JsonView mail, Vec2 centre) {
    Row& row = rows.emplace_back(Row{.mailId = mail["mailID"].asInt(),
                                     .senderId = mail["senderID"].asInt(),
                                     .gift = {mail["gift"].asString(), mail["giftQty"].asInt()}});

    InSight& sight = addRowStretch(centre.y - kRowHeight / 2, centre.y + kRowHeight / 2);
    BoneFollowers& followers = sight.followers;
    Node* shown = sight.row;

    Skeleton* card = UI_Manager::loadSkeleton(shown, "ui_inbox/inbox-user", centre);
    card->setSkin(skinOf(row.gift));
    card->slot("_images/ui/inbox-user-mask").a = 0;
    addTexts(mail, card, followers);

    RoundPhoto* photo = shown->add(RoundPhoto::create(row.senderId == kSentByTheGame ? kGamePhoto : kPlayerPhoto), 10);
    const std::string facebookId = mail["facebookID"].asString();
    // Gets one entry per mail, so its indices match those of `rows`.
    hasPicture.push_back(!facebookId.empty());
    followers.add(photo, card, "photo");
    // The picture is chosen now, at capture, so later entries in hasPicture cannot change it. The
    // weak handle lets the closure do nothing once the photo is gone.
    sight.firstTime = [photo = Weak<RoundPhoto>(photo), picture = hasPicture.back() ? facebookId : ""] {
        if (photo) photo->downloadImage(picture);
    };

    // The sender's level is kept with the row, but its badge is not shown.
    Skeleton* levelSkeleton = UI_Manager::loadSkeleton(shown, "ui_inbox/inbox-user-level", centre, 10);
    levelSkeleton->setVisible(false);
    Label* level = followers.add(addLabel(shown, fillPlaceholders("%d", {mail["fdLv"].asInt()}), kLevel), levelSkeleton,
                                 "txt-level");
    level->setVisible(false);

    row.buttonSkeleton = UI_Manager::loadSkeleton(shown, "ui_inbox/inbox-user-btn", centre);
    followers.add(addLabel(shown, kAcceptText, kAccept), row.buttonSkeleton, kAcceptButton.bone, {}, 1);
}

// The texts share the card's parent, as followers do.
void MailRows::addTexts(JsonView mail, Skeleton* card, BoneFollowers& followers) {
    Node* shown = card->parent();
    const LabelStyle& nameStyle = mail["senderID"].asInt() == kSentByTheGame ? kGameName : kPlayerName;
    followers.add(addLabel(shown, senderOf(mail), nameStyle), card, "txt-name");
    followers.add(addLabel(shown, messageOf(mail), kMessage), card, "txt-message");

    const Label* unit = followers.add(addLabel(shown, kDaysLeftText, kUnit), card, "txt-count");
    // Both labels are anchored right at the same bone, so the number moves left by the unit's
    // width, which is why the unit is made first. With a unit 90 wide the number's label ends 90
    // before the bone, and its trailing space makes the gap.
    Label* remainder = addLabel(shown, fillPlaceholders("%d ", {mail["remainder"].asInt()}), kRemainder);
    followers.add(remainder, card, "txt-count", {-unit->contentSize().width, 0});
}

void MailRows::reveal() {
    setVisible(true);
    scrollBar->setHidden(true);
}

void MailRows::hideScrollBar() {
    scrollBar->setHidden(false);
}

void MailRows::updatePosition() {
    placeRowsInSight();
    scrollBar->Refresh(kScrollBarX);
}

std::vector<Gift> MailRows::rewardKinds() const {
    std::vector<Gift> kinds;
    // The last branch needs no test of its own, as giftKinds holds only these four names.
    const auto totalOf = [this](const std::string& kind) {
        return kind == "coin" ? coinTotal : kind == "gem" ? gemTotal : kind == "key" ? keyTotal : rerollTotal;
    };
    for (const std::string& kind : giftKinds) kinds.push_back({kind, totalOf(kind)});
    const bool hasSwipe = std::ranges::any_of(rows, [](const Row& row) { return row.gift.kind == "swipe"; });
    // Swipes are reported only when there is nothing else: 10 coins and 5 swipes yield the coins
    // alone, while 5 swipes by themselves yield one entry of 5.
    if (kinds.empty() && heroGiftRows.empty() && hasSwipe) kinds.push_back({"swipe", swipeTotal});
    return kinds;
}

// Follows the list's order and keeps duplicates, so a card that came in two mails gets two pages.
std::vector<int> MailRows::rewardHeroIds() const {
    std::vector<int> ids;
    for (const int row : heroGiftRows) ids.push_back(rows[row].gift.cardId());
    return ids;
}

// A point outside the visible part of the list is refused first, so a button that is scrolled out
// of sight cannot be hit.
const MailRows::Row* MailRows::acceptButtonAt(Vec2 point) const {
    const std::optional<Vec2> inList = pointInSight(point);
    if (!inList) return nullptr;
    const auto hit =
        std::ranges::find_if(rows, [&](const Row& row) { return kAcceptButton.isHit(row.buttonSkeleton, *inList); });
    return hit == rows.end() ? nullptr : &*hit;
}

}  // namespace qm
