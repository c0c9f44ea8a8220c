#include "screens/social/WeeklyRanking.h"

#include "core/Settings.h"
#include "engine/Director.h"
#include "net/PelkoComm.h"
#include "screens/social/RankingCell.h"
#include "screens/social/RewardTiers.h"
#include "screens/social/RoundPhoto.h"

namespace qm {
namespace {

constexpr int kTitleText = 91304;
constexpr float kDragStep = 50;

constexpr Size kTableSize{950, 1022};
constexpr Vec2 kTableFromCentre{-392, -480};

constexpr float kBackdropZ = -3;
constexpr float kRewardFrameZ = -2;
constexpr float kBannerZ = -1;

constexpr SkeletonButton kTabButton{"tabBase", "_images/ui/btn-frd-white", Anchor::Left};
constexpr TabArt kTabs{"ui_ranking/reward-tab", kTabButton.slot, "_images/ui/reward-btn"};

constexpr LabelStyle kEndDate{
    .english = {Font::Black, 36}, .chinese = {Font::ChineseBody, 36}, .anchor = Anchor::Left, .z = 20};

std::string inStoredLanguage(const std::string& artName) {
    return isChinese() ? artName + "_tc" : artName;
}

}  // namespace

WeeklyRanking* WeeklyRanking::create() {
    return makeAndInit<WeeklyRanking>();
}

bool WeeklyRanking::init() {
    addHubBackground(this)->setGlobalZ(kBackdropZ);
    addDimLayer(this, 200, -50)->setGlobalZ(kBackdropZ);
    addPages();
    buildFrame({.skin = "reward", .textId = kTitleText, .backZ = 0}, kDragStep);
    addBanner();
    rankTab = addTab(kTabs, 0, "_images/ui/reward-btn-globalRank");
    rewardTab = addTab(kTabs, 1, "_images/ui/reward-btn-reward");
    return true;
}

void WeeklyRanking::addPages() {
    const Vec2 centre = Director::winCentre();
    rankLayer = add(Layer::create());
    myRankSkeleton = loadSkeleton(rankLayer, "ui_ranking/reward-rank-myRank", centre);
    myRankSkeleton->setSkin("others");
    myRankSkeleton->setAttachment("_images/ui/reward-txt-myRank", inStoredLanguage("_images/ui/reward-txt-myRank"));
    myLevelSkeleton = loadSkeleton(rankLayer, "ui_ranking/player_lv", centre, 11);

    rewardLayer = add(Layer::create());
    rewardLayer->setVisible(false);
    rewardFrame = loadSkeleton(rewardLayer, "ui_ranking/reward-reward", centre);
    rewardFrame->setGlobalZ(kRewardFrameZ);
}

void WeeklyRanking::addBanner() {
    bannerSkeleton = loadSkeleton(this, "ui_ranking/reward", Director::winCentre());
    bannerSkeleton->setGlobalZ(kBannerZ);
    const RankingType announced = RankingType::named(cached(Document::RankingType)["sortBy"].asString());
    if (announced.bannerSkin) bannerSkeleton->setSkin(inStoredLanguage(announced.bannerSkin));
    endDateLabel = followers.add(addLabel(this, "", kEndDate), bannerSkeleton, "txt-date");
}

void WeeklyRanking::onEnter() {
    SocialScreen::onEnter();
    for (Skeleton* piece : {bannerSkeleton, myRankSkeleton, myLevelSkeleton, rewardFrame, rankTab, rewardTab}) {
        piece->play(0, "in");
    }
    showLoading();
    serverLink().getRankingList();
}

bool WeeklyRanking::awaitsAnswer() const {
    return serverLink().isPending(EVENT_WEEKLY_RANKING);
}

void WeeklyRanking::notify(PelkoComm* link) {
    if (link->getEventType() == EVENT_BATCH_FAILED) showConnectionFailure();
    if (link->getEventType() == EVENT_WEEKLY_RANKING) onRanking(cached(Document::RankingList));
}

void WeeklyRanking::onRanking(JsonView answer) {
    hideLoading();
    if (!answer.succeeded() || rankingTable) return;
    rankingData = answer.value();
    type = RankingType::named(answer["sortBy"].asString());

    createMyRank(answer["player"]);
    rewardScrollView = rewardLayer->add(RewardTiers::create(cached(Document::RankingReward)["list"]));
    createTableView();
    endDateLabel->setText((isChinese() ? "完結日期: " : "End Date: ") +
                          cached(Document::RankingType)["endDate"].asString());
}

void WeeklyRanking::createMyRank(JsonView player) {
    const auto write = [this](const std::string& text, const LabelStyle& style, const char* bone) {
        followers.add(addLabel(rankLayer, text, style.atZ(11)), myRankSkeleton, bone);
    };
    write(player["name"].asString(), RankingStyle::Name.colored(kWhite), "name2");
    write(std::to_string(player["rank"].asInt()) + RankingStyle::PlaceSuffix, RankingStyle::Place, "txt-rank2");
    write(type.valueOf(player), RankingStyle::Value, "txt-defeated_num");
    write(type.caption(), RankingStyle::Caption, "txt-defeated2");

    Label* level = addLabel(rankLayer, std::to_string(player["level"].asInt()), RankingStyle::Level.atZ(12));
    followers.add(level, myLevelSkeleton, "txt-lv");
    Sprite* leader = loadImg(rankLayer, getHeroIcon(player["leader"]["cardID"].asInt()), kOffScreen);
    followers.add(leader, myRankSkeleton, "icon2")->setScale(RankingStyle::LeaderScale);
    RoundPhoto* photo = rankLayer->add(RoundPhoto::create({}), 10);
    followers.add(photo, myRankSkeleton, "frame2")->showWebPicture(player["facebookID"].asString());
}

void WeeklyRanking::createTableView() {
    rankingTable =
        TableView::create(kTableSize, {.cellCount = [this] { return JsonView(rankingData)["rankingList"].size(); },
                                       .cellSize = [](int) { return RankingCell::kSize; },
                                       .cellAt = [this](int index) { return cellAt(index); },
                                       .cellTapped = [this](TableCell*) { dragged = true; }});
    rankingTable->setPosition(Director::winCentre() + kTableFromCentre);
    rankLayer->addChild(rankingTable);
}

TableCell* WeeklyRanking::cellAt(int index) {
    auto* cell = static_cast<RankingCell*>(rankingTable->dequeueCell());
    if (!cell) cell = RankingCell::create(type);
    const JsonView ranking = rankingData;
    const int place = index + 1;
    cell->show(ranking["rankingList"][index], place, ranking["player"]["rank"].asInt() == place);
    return cell;
}

void WeeklyRanking::onTap(Vec2 point) {
    const bool onRewards = rewardLayer->isVisible();
    if (titleBar.hitsBack(point)) {
        inputReady = false;
        titleBar.pressBack();
        outAnimation();
    } else if (kTabButton.isHit(onRewards ? rankTab : rewardTab, point)) {
        showPage(!onRewards);
    }
}

// A hidden scroll view takes no touches.
void WeeklyRanking::showPage(bool rewards) {
    switchTabs(rewards ? rankTab : rewardTab, rewards ? rewardTab : rankTab);
    rankLayer->setVisible(!rewards);
    rewardLayer->setVisible(rewards);
}

void WeeklyRanking::outAnimation() {
    titleBar.playOut();
    for (Skeleton* piece : {bannerSkeleton, myRankSkeleton, myLevelSkeleton, rewardFrame}) piece->play(1, "out");
    slideAway(rankingTable);
    slideAway(rewardScrollView);
    slideAway(rewardFrame);
    for (Skeleton* tab : {rankTab, rewardTab}) tab->play(0, "out");
}

}  // namespace qm
