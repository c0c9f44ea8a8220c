#include "ui/SpriteWeb.h"

#include <algorithm>

#include "engine/Files.h"
#include "engine/Log.h"
#include "ui/ProfilePictures.h"

namespace qm {
namespace {
constexpr float kShowDelay = 0.3f;
}

SpriteWeb* SpriteWeb::create(std::string_view placeholderPath) {
    SpriteWeb* sprite = make<SpriteWeb>();
    return sprite->setImage(placeholderPath) ? sprite : nullptr;
}

bool SpriteWeb::initWithUrl(const std::string& url, const std::string& id) {
    debugLog("Pic ID : %s", id.c_str());
    pictureId = id;
    if (!ProfilePictures::isUsableId(id)) return false;

    if (const std::string path = Files::writableFolder() + id; Files::exists(path)) {
        debugLog("try to init %s", path.c_str());
        if (setImage(path)) return true;
        Files::remove(path);  // Damaged, so it is fetched again.
    }
    debugLog("load picture -- :%s", url.c_str());
    ProfilePictures::downloadUnchanged(this, url, id, [this](const std::string& path) { onLoaded2(path); });
    imageSize = {};
    return true;
}

// The file is kept either way; the sprite shows it only while its screen is still shown.
void SpriteWeb::onLoaded2(const std::string& path) {
    if (path.empty()) return;
    debugLog("path: %s", path.c_str());
    const bool isExit = !isRunning();
    if (!isExit) scheduleOnce("initPicture", kShowDelay, [this] { initPicture(); });
}

// A table cell may have been given another player since the download began.
void SpriteWeb::initPicture(float) {
    const std::string path = Files::writableFolder() + pictureId;
    if (ProfilePictures::isUsableId(pictureId) && Files::exists(path) && setImage(path)) setImageSize(imageSize);
}

void SpriteWeb::setImageSize(Size size) {
    if (size.width == 0 || size.height == 0) return;
    imageSize = size;
    setScale(1);
    const Size picture = contentSize();
    if (picture.width > 0 && picture.height > 0)
        setScale(std::min(size.width / picture.width, size.height / picture.height));
}

}  // namespace qm
