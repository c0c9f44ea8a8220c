// One line of the ranking table. The table reuses it, so show() replaces everything that belongs to a player.
#pragma once

#include "engine/ScrollView.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "screens/social/RankingType.h"

namespace qm {

class RoundPhoto;

class RankingCell : public TableCell {
public:
    static constexpr Size kSize{868, 240};

    static RankingCell* create(const RankingType& type);
    explicit RankingCell(const RankingType& type);

    void show(JsonView entry, int place, bool isOwnPlace);
    // "ui_ranking/reward-rank", which carries all that the cell shows.
    Skeleton* rankSkeleton() const { return card; }

private:
    RankingType type;
    Ref<Skeleton> card, pointer;
    Ref<Label> nameLabel, levelLabel, valueLabel, placeLabel, suffixLabel;
    Ref<Sprite> leaderIcon;
    Ref<RoundPhoto> photo;
};

}  // namespace qm
