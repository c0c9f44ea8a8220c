// The week's competition: the table of the best players above the player's own rank, and the rewards on a second tab.
#pragma once

#include <json/value.h>

#include <vector>

#include "engine/ScrollView.h"
#include "screens/social/RankingType.h"
#include "screens/social/SocialScreen.h"

namespace qm {

class SpriteWeb;

class WeeklyRanking : public SocialScreen {
public:
    static WeeklyRanking* create();
    bool init();

    void onEnter() override;
    void onExit() override;
    void notify(PelkoComm* link) override;

    // Set once the screen has been left: a picture that arrives later is kept on disk, but not shown.
    static inline bool isExit = false;

private:
    void addBanner();
    void addPages();
    void onTap(Vec2 point) override;
    bool awaitsAnswer() const override;
    void showPage(bool rewards);
    void outAnimation() override;

    void onRanking(JsonView answer);
    void createMyRank(JsonView player);
    void createRewardScrollView();
    void createTableView();
    TableCell* cellAt(int index);

    Ref<Skeleton>& titleSkeleton = titleBar.title.skeleton;
    Ref<Skeleton>& backButton = titleBar.back.skeleton;
    Ref<Label>& titleLabel = titleBar.title.caption;
    Ref<Label>& backLabel = titleBar.back.caption;

    Ref<Layer> rankLayer, rewardLayer;
    Ref<Skeleton> bannerSkeleton, myRankSkeleton, myLevelSkeleton, rewardFrame, rankTab, rewardTab;
    Ref<Label> endDateLabel;

    // From the answer on. The table asks for its cells as it scrolls, so the screen keeps its own copy.
    Json::Value rankingData;
    RankingType sortBy;
    Ref<TableView> rankingTable;
    Ref<ScrollView> rewardScrollView;
    std::vector<Ref<Skeleton>> cellSkeletons;  // Of every cell made so far, for the leaving slide.
    Ref<Sprite> myPhotoPlaceholder;            // Stays in sight for a player without a picture.
    Ref<SpriteWeb> myPhoto;
};

}  // namespace qm
