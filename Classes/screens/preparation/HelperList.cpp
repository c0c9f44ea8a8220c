/*
 * Builds a panel for each helper in the cached friend list, stacked downwards from the board's
 * origin, and a selector that moves to the tapped one. build comes first, since the other calls
 * work on what it fills: `helpers` ties a place to its panel and id, `pieces` holds what plays in
 * and out, and `followers` the nodes that update keeps on their bones. Ids, pictures and the
 * choice all go by place, counted from 0 in list order.
 */
#include "screens/preparation/HelperList.h"

#include "battle/BattleTypes.h"
#include "net/PelkoComm.h"
#include "screens/preparation/PreparationKit.h"
#include "ui/Sounds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr const char* kPanelPath = "ui_preparation/pvp2-friend";
constexpr const char* kProfileStarSlot = "_images/ui/inbox-user-profile-star";

constexpr float kRowHeight = 257.5f;
constexpr Rect kPanelBox = boxAround({0, 564}, {1136, kRowHeight});
constexpr float kStarSpacing = 48;
constexpr float kPictureWidth = 180;

constexpr LabelStyle kPlayerLevel{.english = {Font::Display, 65}, .color = kBlack};
constexpr LabelStyle kName{.english = {Font::Display, 90}, .color = {66, 66, 66}, .anchor = Anchor::Left};
constexpr LabelStyle kLeaderLevel{.english = {Font::Display, 60}, .anchor = Anchor::Left};
constexpr LabelStyle kLeaderHp{.english = {Font::Display, 72}, .color = {250, 227, 121}, .anchor = Anchor::Left};

const char* baseOf(int attribute) {
    switch (attribute) {
        case ATTRIBUTE_GREEN: return "_images/ui/pvp-frd-base-green";
        case ATTRIBUTE_RED: return "_images/ui/pvp-frd-base-red";
        case ATTRIBUTE_BLUE: return "_images/ui/pvp-frd-base-blue";
        // Null tells addLeader to leave the panel's base as it was loaded.
        default: return nullptr;
    }
}

}  // namespace

void HelperList::build(Skeleton* mainSkeleton) {
    board = mainSkeleton;
    for (const JsonView helper : cached(Document::FriendHelpList)["list"]) {
        if (std::ssize(helpers) < kPlaces) addHelper(helper);
    }
    // It starts at the origin, on the panel of place 0, which agrees with friendIdx starting at 0.
    selector = addPiece(board, "ui_preparation/pvp2-friendSelector", {});
    selector->play(1, "pointer-idle", true);
}

// Skeletons loaded through here join `pieces`; one loaded otherwise would miss playIn and playOut.
Skeleton* HelperList::addPiece(Node* parent, const char* path, Vec2 position, int z) {
    return pieces.emplace_back(UI_Manager::loadSkeleton(parent, path, position, z));
}

void HelperList::addHelper(JsonView helper) {
    // The size still counts only the panels before this one, giving y 0, -257.5 and -515, so the
    // helper may be pushed only at the end.
    Skeleton* panel = addPiece(board, kPanelPath, {0, -kRowHeight * helpers.size()});
    panel->setAttachment(kProfileStarSlot, "");
    addStarOverlay(panel);
    addLabelOnBone(followers, panel, "star", std::to_string(helper["level"].asInt()), kPlayerLevel);
    addLabelOnBone(followers, panel, "txt-name", helper["name"].asString(), kName);
    addLeader(panel, helper["leader"]);
    helpers.push_back({panel, helper["facebookID"].asString()});
}

// A second panel with nothing but the star keeps that above the profile picture.
void HelperList::addStarOverlay(Skeleton* panel) {
    // Being a piece itself, it gets the same "in" and "out" as the panel below, and the star keeps
    // step with it.
    Skeleton* overlay = addPiece(panel, kPanelPath, {}, 1);
    for (const std::string& slot : overlay->slotNames()) {
        if (slot != kProfileStarSlot) overlay->setAttachment(slot, "");
    }
}

void HelperList::addLeader(Skeleton* panel, JsonView leader) {
    const int heroId = leader["cardID"].asInt();
    const int level = leader["qty"].asInt();
    addLabelOnBone(followers, panel, "txt-char-lv", "LV " + std::to_string(level), kLeaderLevel);
    addLabelOnBone(followers, panel, "txt-hp", "HP " + std::to_string(UI_Manager::getHeroHPCount(heroId, level)),
                   kLeaderHp);

    const JsonView hero = cached(Document::HeroData)["list"].find("heroID", heroId);
    // The level and HP are already written by now; an unknown hero only goes without base, icon
    // and stars.
    if (hero.isNull()) return;
    if (const char* base = baseOf(hero["attributeType"].asInt()))
        panel->setAttachment("_images/ui/pvp-frd-base-R", base);

    const std::string skin = cached(Document::HeroEffectData)["list"].find("heroID", heroId)["skinName"].asString();
    Sprite* icon = panel->add(Sprite::create("ui_card/png_icon/icon-" + skin + ".png"));
    keepOnBone(followers, icon, panel, "char")->setScale(0.66f);

    for (int star = 0; star < hero["star"].asInt(); ++star) {
        // The stars hang on the board and not on the panel, so the panel's position is added: they
        // stand 0, 48, 96 and so on to its right.
        const Vec2 position = panel->position() + Vec2{kStarSpacing * star, 0};
        addPiece(board, "ui_preparation/pvp2-friendStar", position)->bone("char-star").setScale(0.78f);
    }
}

void HelperList::playIn() {
    for (Skeleton* piece : pieces) enterWith(piece);
}

void HelperList::playOut() {
    for (Skeleton* piece : pieces) piece->play(0, "out");
}

std::string HelperList::socialIdAt(int place) const {
    return place < std::ssize(helpers) ? helpers[place].socialId : "";
}

void HelperList::showPicture(int place, const std::string& path) {
    // Preparation2 reports a picture for each of the kPlaces places, with or without a helper
    // there.
    if (place >= std::ssize(helpers)) return;
    Skeleton* panel = helpers[place].panel;
    Sprite* mask = keepOnBone(followers, Sprite::create("ui_inbox/png/inbox-user-mask.png"), panel, "photo");
    mask->setScale(2);
    ClippingNode* clip = panel->add(ClippingNode::create(mask));
    clip->setAlphaThreshold(0);
    Sprite* picture = keepOnBone(followers, clip->add(Sprite::create(path)), panel, "photo");
    // The height follows the width: a picture 50 wide is scaled by 3.6 to fill 180. Without an
    // image there is no width to divide by.
    if (picture->hasImage()) picture->setScale(kPictureWidth / picture->contentSize().width);
}

bool HelperList::chooseAt(Vec2 point) {
    for (int place = 0; place < std::ssize(helpers); ++place) {
        const Vec2 position = helpers[place].panel->position();
        // Taking off the board's and the panel's position brings the point into the space of
        // kPanelBox.
        if (!kPanelBox.contains(point - board->position() - position)) continue;
        playUnlessMuted(Sound::PickIcon);
        friendIdx = place;
        // The panels differ only in y, so x can stay.
        selector->setY(position.y);
        return true;
    }
    return false;
}

}  // namespace qm
