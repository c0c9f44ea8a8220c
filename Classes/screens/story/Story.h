// The story's stages as the floors of a tower, which the player scrolls through and starts a battle from. After a won
// stage it opens with that stage's reward.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ScrollView.h"
#include "screens/story/StageRow.h"
#include "ui/MenuScreen.h"
#include "ui/TitleBar.h"

namespace qm {

class Story : public MenuScreen {
public:
    static Story* create();
    bool init();

    void onEnter() override;
    void update(float dt) override;
    void notify(PelkoComm* link) override;

private:
    void buildTitleBar();
    void updatePosition();
    void outAnimation();

    void setupServerData();
    void createScrollView();
    void greet();
    float moveToHighestOpenStage();  // Returns how long it takes.

    void updateCountdowns();
    // The whole hours ("hour") or the minutes beyond them ("minute") that a stage still rests. It turns the stage ready
    // when the time is up.
    std::string getRemainderStr(std::int64_t remainder, int stageIndex, std::string_view unit);

    bool onTouchBegan(Vec2 point);
    void onTouchMoved(Vec2 step);
    void onTouchEnded(Vec2 point);
    bool isOnBack(Vec2 point) const override;
    void goBack() override;
    void touchStages(Vec2 point);
    void startStage(int stageNumber);
    bool awaitsAnswer() const override;

    // StoryReward.cpp
    static bool hasReward(JsonView finishGameAnswer);
    void buildRewardPopUp();
    void showRewardPopUp(JsonView finishGameAnswer);
    void hideRewardPopUp();
    void onRewardPopUpEnded();

    bool touchReady = false;
    bool buildPending = false;
    bool dragged = false;
    int scrollIndex = 0;  // The number of the highest stage without a lock.
    int chosenStage = 0;
    std::string hourUnitText;  // The unit words of the countdown.
    std::string minuteUnitText;

    TitleBar titleBar;
    Ref<Layer> listLayer;
    Ref<ScrollView> scrollView;
    Ref<Skeleton> upperSmoke;
    Ref<Skeleton> lowerSmoke;
    std::vector<StageRow> rows;
    std::vector<std::int64_t> remainders;  // By stage; above 0 for one that rests.

    Ref<ColorLayer> dimLayer;
    Ref<Skeleton> rewardPopUp;
    Ref<Skeleton> prizeSkeleton;
    Ref<Sprite> prizePicture;
    Ref<Label> rewardMessage;
    Ref<Label> rewardQuantity;
    BoneFollowers rewardFollowers;
};

}  // namespace qm
