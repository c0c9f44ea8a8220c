// A sprite that shows a placeholder until its picture, cached under the picture's id, has been downloaded.
#pragma once

#include <string>

#include "engine/Sprite.h"

namespace qm {

class SpriteWeb : public Sprite {
public:
    static SpriteWeb* create(std::string_view placeholderPath);  // Null without that file.

    bool initWithUrl(const std::string& url, const std::string& pictureId);
    void initPicture(float = 0);
    // Fits the picture into the box, keeping its shape.
    void setImageSize(Size size);

private:
    void onLoaded2(const std::string& path);

    std::string pictureId;
    Size imageSize;
};

}  // namespace qm
