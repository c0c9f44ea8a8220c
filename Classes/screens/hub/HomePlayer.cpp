// What the hub shows of the player: currencies, level, experience and the profile picture.
#include <algorithm>
#include <cmath>

#include "core/Settings.h"
#include "engine/Director.h"
#include "net/PelkoComm.h"
#include "screens/hub/Home.h"
#include "ui/ProfilePictures.h"
#include "ui/TextIds.h"

namespace qm {
namespace {

// The card button's badge counts the packs that the player could buy.
constexpr int kCoinsPerPack = 100;
constexpr int kGemsPerPack = 75;
constexpr int kLargestBadge = 99;

// Even at 9999 the level costs summed by getPlayerNowExp come to just under 1,000,000,000, which
// an int holds.
constexpr int kHighestCredibleLevel = 9999;  // Keeps the sums short and in range whatever the server says.

constexpr float kMenuPictureWidth = 165;
constexpr float kTopBarPictureScale = 0.8f;
constexpr const char* kPictureBone = "fb_icon";
constexpr const char* kDefaultPhotoSlot = "_images/ui/fb_photo";
constexpr const char* kLinkButtonSlot = "_images/ui/btn_Facebook-White";

// Scales by width alone, so the height follows the picture's own proportions. The lower limit of 1
// avoids a division by zero for a picture without a size.
Sprite* addPicture(Node* parent, const std::string& path, float width, int z) {
    Sprite* picture = UI_Manager::loadImg(parent, path, kOffScreen, z);
    picture->setScale(width / std::max(picture->contentSize().width, 1.0f));
    return picture;
}

}  // namespace

// Looked up in the cache at each call rather than held, so the methods below show what the cache
// has at that moment.
JsonView Home::player() {
    return cached(Document::PlayerData)["player"];
}

// Without the menu, its labels keep their old texts until a call with `withMenu` set.
void Home::updatePlayerData(bool withMenu) {
    const auto show = [withMenu](Label* inTopBar, Label* inMenu, const std::string& text) {
        inTopBar->setText(text);
        if (withMenu) inMenu->setText(text);
    };
    show(coinLabel, menuCoinLabel, std::to_string(player()["coin"].asInt()));
    show(gemLabel, menuGemLabel, std::to_string(player()["gem"].asInt()));
    show(nameLabel, menuNameLabel, player()["name"].asString());
    showKeys(player()["key"].asInt(), withMenu);
}

// The caller gives the count, while the maximum comes from the cached player.
void Home::showKeys(int keys, bool withMenu) {
    const std::string text = std::to_string(keys) + "/" + std::to_string(player()["maxKey"].asInt());
    keyLabel->setText(text);
    if (withMenu) menuKeyLabel->setText(text);
}

void Home::updateCurrencyBadge() {
    // Each currency is divided on its own and remainders are dropped: 250 coins and 160 gems make
    // 2 + 2 = 4 packs, but 99 coins and 74 gems make none.
    const int packs = player()["coin"].asInt() / kCoinsPerPack + player()["gem"].asInt() / kGemsPerPack;
    currencyNoticeLabel->setText(std::to_string(std::min(packs, kLargestBadge)));
    showBadge(currencyNoticeSkeleton, currencyNoticeLabel, packs >= 1);
}

std::string Home::levelText() {
    return getTextByID(TextId::Level) + " " + std::to_string(player()["level"].asInt());
}

// The experience it takes to get from level n - 1 to n, rounded up: 12 for level 2, 32 for level
// 3, 52 for level 4. The formula is negative for n = 1, so callers start at 2.
int Home::getPlayerMaxExp(int n) {
    return static_cast<int>(std::ceil(n * 19.944 - 28.102));
}

// Takes the cost of each level already reached from the total experience. At level 3 with a total
// of 60, 60 - 12 - 32 leaves 16 towards level 4. The result is negative if the total is too small
// for the level.
int Home::getPlayerNowExp(int level) {
    int experience = std::max(player()["exp"].asInt(), 0);
    for (int reached = 2; reached <= level; ++reached) experience -= getPlayerMaxExp(reached);
    return experience;
}

// Slides a bar out from under its stencil by the share of the level that is done.
void Home::fillExpBar(Skeleton* bar, float scale) {
    // A level of at least 1 keeps the divisor below at 12 or more.
    const int level = std::clamp(player()["level"].asInt(), 1, kHighestCredibleLevel);
    // With 16 of 52 done the share is about 0.31. The clamp catches a negative rest as well as one
    // beyond the next level's cost.
    const float share = std::clamp(static_cast<float>(getPlayerNowExp(level)) / getPlayerMaxExp(level + 1), 0.0f, 1.0f);
    // The shift is added to the present position, so the bar must stand at its empty position when
    // this is called.
    bar->setX(bar->x() + share * scale * getSpineSize(bar, hub::kExpBarBone, "_images/ui/exp_bar_color").width);
}

void Home::updateProfile() {
    const bool isLinked = !Settings::getString("userID").empty();
    if (!isLinked) {
        // The exchange sets the flag and tests its old value in one step, so repeated calls start
        // one download until removeProfileImage clears the flag.
        removeProfileImage();
    } else if (!std::exchange(isProfileRequested, true)) {
        downloadImage();
    }
    // The alpha becomes 1 without a picture and 0 with one, so the default photo stays until the
    // download has arrived.
    for (Skeleton* holder : {homeSkeleton, menuSkeleton}) holder->slot(kDefaultPhotoSlot).a = !profilePicture;
    menuProfileFrameSkeleton->slot("_images/ui/fb_icon").a = !isLinked;
    menuSkeleton->setAttachment(kLinkButtonSlot, isLinked ? "_images/ui/btn_Facebook-connected" : kLinkButtonSlot);
    if (menuProfilePicture) menuProfilePicture->setVisible(menuSkeleton->isVisible());
}

void Home::downloadImage() {
    const std::string userID = Settings::getString("userID");
    // The callback keeps its own copy of the ID asked for, to compare with the one in the settings
    // on arrival.
    ProfilePictures::fetch(this, userID, [this, userID](const std::string& path) { onGetImageCompelte(userID, path); });
}

// The link may have been refused while the picture was on its way.
void Home::onGetImageCompelte(const std::string& userID, const std::string& path) {
    // A picture already in place is kept, because creating a second set would overwrite the only
    // pointers to the first.
    if (!path.empty() && !profilePicture && userID == Settings::getString("userID")) createProfileImage(path);
}

// The top bar's mask stands still, so a loose copy of the picture rides in with the frame.
void Home::createProfileImage(const std::string& path) {
    // 165 * 0.8 = 132, a little wider than the stencil's 120, so the picture fills the mask's
    // width.
    constexpr float kTopBarWidth = kMenuPictureWidth * kTopBarPictureScale;
    ColorLayer* profileStencil = hub::makeStencil({120, 120}, Anchor::Centre, Director::winCentre() + Vec2{-384, 928});
    profileClipper = add(ClippingNode::create(profileStencil), 8);
    profilePictureLoose = followers.add(addPicture(this, path, kTopBarWidth, 8), profileFrameSkeleton, kPictureBone);
    profilePicture =
        followers.add(addPicture(profileClipper, path, kTopBarWidth, 8), profileFrameSkeleton, kPictureBone);
    // The clipped copy waits unseen until createHomeProfile swaps it for the loose one.
    profilePicture->setVisible(false);

    ColorLayer* menuProfileStencil = hub::makeStencil({150, 150}, Anchor::Centre, kOffScreen);
    menuProfileClipper = add(ClippingNode::create(menuProfileStencil), 10);
    menuProfilePicture = addPicture(menuProfileClipper, path, kMenuPictureWidth, 10);
    menuProfilePicture->setVisible(false);
    // In the menu the stencil follows the same bone as the picture, so mask and picture move
    // together and no loose copy is needed.
    followers.add(menuProfileStencil, menuProfileFrameSkeleton, kPictureBone);
    followers.add(menuProfilePicture.get(), menuProfileFrameSkeleton, kPictureBone);
    followers.update();
}

void Home::createHomeProfile() {
    if (!profilePicture) return;
    profilePictureLoose->setVisible(false);
    profilePicture->setVisible(true);
}

void Home::removeProfileImage() {
    // Cleared even when no picture exists, so that a player who links again gets a new download.
    isProfileRequested = false;
    if (!profilePicture) return;
    // The loose copy is a child of the screen and has to be removed by itself; the other two go
    // with their clippers.
    profilePictureLoose->removeFromParent();
    profileClipper->removeFromParent();
    menuProfileClipper->removeFromParent();
    profilePicture = profilePictureLoose = menuProfilePicture = nullptr;
}

}  // namespace qm
