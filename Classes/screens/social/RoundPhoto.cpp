/*
 * Clips a player's picture to a mask and keeps a placeholder under it. downloadImage() adds a
 * picture node once its file has arrived and hides the placeholder; showWebPicture() keeps one
 * node, reloads it for each player and leaves the placeholder drawn beneath.
 */
#include "screens/social/RoundPhoto.h"

#include "engine/Log.h"
#include "ui/ProfilePictures.h"
#include "ui/SpriteWeb.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {
constexpr const char* kBlankPicture = "1x1-pixel.png";
constexpr float kMaskScale = 2;
constexpr float kPictureScale = 3.6f;
constexpr int kPictureZ = 10;
}  // namespace

RoundPhoto* RoundPhoto::create(const Looks& looks) {
    return make<RoundPhoto>(looks);
}

RoundPhoto::RoundPhoto(const Looks& looks) : screenLeft(looks.screenLeft) {
    Sprite* mask = Sprite::create(looks.mask);
    mask->setScale(kMaskScale);
    setStencil(mask);
    setAlphaThreshold(0.5f);
    placeholder = add(Sprite::create(looks.placeholder));
    placeholder->setScale(looks.placeholderScale);
}

void RoundPhoto::downloadImage(const std::string& id) {
    if (ProfilePictures::isUsableId(id)) {
        // The screen's flag is read when the file arrives, not now, so the bool that screenLeft
        // points to must live until then; a null pointer means no such check.
        ProfilePictures::fetch(this, id, [this](const std::string& path) {
            if (!screenLeft || !*screenLeft) createProfileImage(path);
        });
    } else {
        // The service's stand-in is cached, but these rows keep the game's own.
        ProfilePictures::fetchPlaceholder(this, [](const std::string&) {});
    }
}

void RoundPhoto::createProfileImage(const std::string& path) {
    // An empty path leaves the placeholder in sight.
    if (path.empty()) return;
    debugLog("url = %s", path.c_str());
    UI_Manager::loadImg(this, path, Vec2{}, kPictureZ)->setScale(kPictureScale);
    placeholder->setVisible(false);
}

// The blank picture lets the placeholder show through until the real one covers it.
void RoundPhoto::showWebPicture(const std::string& id) {
    if (!webPicture) webPicture = add(SpriteWeb::create(kBlankPicture), kPictureZ);
    // Without the node the placeholder stays, and the next call tries to make it again.
    if (!webPicture) return;
    UI_Manager::setTexture(webPicture, kBlankPicture);
    webPicture->setScale(kPictureScale);
    webPicture->initWithUrl(ProfilePictures::addressOf(id), id);
}

SpriteWeb* RoundPhoto::webPictureNode() const {
    return webPicture;
}

}  // namespace qm
