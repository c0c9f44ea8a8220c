// A magic's card: icon, name, stars and description.
#pragma once

#include "battle/Card.h"
#include "engine/Sprite.h"

namespace qm {

class Magic;

class MagicCard : public Card {
public:
    // The view keeps nothing of the magic.
    static MagicCard* create(Magic* magic);
    bool init(Magic* magic);

    void resetCardDetailsTransform() override;

    Ref<Label> detailLabel;
    Ref<Sprite> iconSprite;
};

}  // namespace qm
