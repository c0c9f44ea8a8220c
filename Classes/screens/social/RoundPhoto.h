// A player's picture in a round frame, centred on the node's position. A placeholder shows until the picture is there,
// and stays if it never comes.
#pragma once

#include <string>

#include "engine/Sprite.h"

namespace qm {

class SpriteWeb;

class RoundPhoto : public ClippingNode {
public:
    struct Looks {
        const char* mask = "ui_friend/png/inbox-user-mask.png";
        const char* placeholder = "ui_friend/png/fb_photo_l.png";
        float placeholderScale = 1;
        const bool* screenLeft = nullptr;  // Once set, a picture that arrives is no longer shown.
    };

    static RoundPhoto* create(const Looks& looks);
    explicit RoundPhoto(const Looks& looks);

    // For a row that is built once. The picture is cached as a PNG file.
    void downloadImage(const std::string& id);
    // For a table cell, which may be given another player at any time. The picture is cached as it came.
    void showWebPicture(const std::string& id);
    Sprite* placeholderPicture() const { return placeholder; }
    SpriteWeb* webPictureNode() const;  // Null until showWebPicture.

private:
    void createProfileImage(const std::string& path);

    const bool* screenLeft;
    Ref<Sprite> placeholder;
    Ref<SpriteWeb> webPicture;
};

}  // namespace qm
