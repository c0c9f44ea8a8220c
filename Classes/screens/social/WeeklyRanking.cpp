/*
 * Shows the week's ranking on two pages, places and prizes, under a shared banner. init() builds
 * the frame and the pages without data; onEnter() plays them in, shows loading, which blocks taps,
 * and asks the server for the list. The answer comes through notify() to onRanking(), which fills
 * the own panel, the prize tiers and the table, once. After that the table calls cellAt() as it
 * scrolls, and onTap() switches the pages.
 */
#include "screens/social/WeeklyRanking.h"

#include "core/Settings.h"
#include "engine/Director.h"
#include "net/PelkoComm.h"
#include "screens/social/RankingCell.h"
#include "screens/social/RewardTiers.h"
#include "screens/social/RoundPhoto.h"
#include "ui/SpriteWeb.h"

namespace qm {
namespace {

constexpr int kTitleText = 91304;
constexpr float kDragStep = 50;

constexpr Size kTableSize{950, 1022};
constexpr Vec2 kTableFromCentre{-392, -480};

constexpr float kBackdropZ = -3;
// Global z orders nodes across parents, so the frame goes behind the banner although it belongs to
// the reward layer.
constexpr float kRewardFrameZ = -2;
constexpr float kBannerZ = -1;

constexpr SkeletonButton kTabButton{"tabBase", "_images/ui/btn-frd-white", Anchor::Left};
constexpr TabArt kTabs{"ui_ranking/reward-tab", kTabButton.slot, "_images/ui/reward-btn"};
// Names the slot and also its English attachment, so it is passed twice where the language is not
// Chinese.
constexpr const char* kMyRankHeading = "_images/ui/reward-txt-myRank";

constexpr LabelStyle kEndDate{
    .english = {Font::Black, 36}, .chinese = {Font::ChineseBody, 36}, .anchor = Anchor::Left, .z = 20};

}  // namespace

WeeklyRanking* WeeklyRanking::create() {
    return makeAndInit<WeeklyRanking>();
}

bool WeeklyRanking::init() {
    isExit = false;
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
    myRankSkeleton->setAttachment(kMyRankHeading, isChinese() ? "_images/ui/reward-txt-myRank_tc" : kMyRankHeading);
    myLevelSkeleton = loadSkeleton(rankLayer, "ui_ranking/player_lv", centre, 11);

    rewardLayer = add(Layer::create());
    rewardLayer->setVisible(false);
    rewardFrame = loadSkeleton(rewardLayer, "ui_ranking/reward-reward", centre);
    rewardFrame->setGlobalZ(kRewardFrameZ);
}

void WeeklyRanking::addBanner() {
    bannerSkeleton = loadSkeleton(this, "ui_ranking/reward", Director::winCentre());
    bannerSkeleton->setGlobalZ(kBannerZ);
    // Read from the cached type, since the ranking itself has not been asked for yet; the own
    // panel and the cells use the answer's sortBy instead.
    const RankingType typeSortBy = RankingType::named(cached(Document::RankingType)["sortBy"].asString());
    if (const char* skin = isChinese() ? typeSortBy.chineseBannerSkin : typeSortBy.bannerSkin)
        bannerSkeleton->setSkin(skin);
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

void WeeklyRanking::onExit() {
    SocialScreen::onExit();
    isExit = true;
}

bool WeeklyRanking::awaitsAnswer() const {
    return serverLink().isPending(EVENT_WEEKLY_RANKING);
}

void WeeklyRanking::notify(PelkoComm* link) {
    if (link->getEventType() == EVENT_BATCH_FAILED) showConnectionFailure();
    // The event only tells that the answer is there; the data is read from the cached document.
    if (link->getEventType() == EVENT_WEEKLY_RANKING) onRanking(cached(Document::RankingList));
}

void WeeklyRanking::onRanking(JsonView answer) {
    hideLoading();
    // The table doubles as the sign that the pages are filled: a further answer must not add a
    // second panel and table. Loading is hidden before this, so that a failed answer does not
    // leave taps blocked.
    if (!answer.succeeded() || rankingTable) return;
    // Kept in a member, for the table's callbacks read it long after this call. sortBy must also
    // be set before the panel and the cells are made, as both take their caption and value from
    // it.
    rankingData = answer.value();
    sortBy = RankingType::named(answer["sortBy"].asString());

    createMyRank(answer["player"]);
    createRewardScrollView();
    createTableView();
    endDateLabel->setText((isChinese() ? "完結日期: " : "End Date: ") +
                          cached(Document::RankingType)["endDate"].asString());
}

void WeeklyRanking::createMyRank(JsonView player) {
    const auto write = [this](const std::string& text, const LabelStyle& style) {
        return addLabel(rankLayer, text, style.atZ(11));
    };
    Label* myNameLabel = write(player["name"].asString(), RankingStyle::Name.colored(kWhite));
    Label* myRankLabel = write(std::to_string(player["rank"].asInt()) + RankingStyle::PlaceSuffix, RankingStyle::Place);
    Label* myValueLabel = write(sortBy.valueOf(player), RankingStyle::Value);
    Label* myTypeLabel = write(sortBy.caption(), RankingStyle::Caption);
    Label* myLevelLabel = addLabel(rankLayer, std::to_string(player["level"].asInt()), RankingStyle::Level.atZ(12));
    // Starts off screen; the follower added below brings it to its bone at the next update().
    Sprite* myLeaderIcon = loadImg(rankLayer, getHeroIcon(player["leader"]["cardID"].asInt()), kOffScreen);
    myLeaderIcon->setScale(RankingStyle::LeaderScale);
    RoundPhoto* myPhotoClip = rankLayer->add(RoundPhoto::create({}), 10);
    if (const std::string facebookId = player["facebookID"].asString(); facebookId.empty()) {
        myPhotoPlaceholder = myPhotoClip->placeholderPicture();
    } else {
        myPhotoClip->showWebPicture(facebookId);
        myPhoto = myPhotoClip->webPictureNode();
    }

    followers.add(myNameLabel, myRankSkeleton, "name2");
    followers.add(myRankLabel, myRankSkeleton, "txt-rank2");
    followers.add(myValueLabel, myRankSkeleton, "txt-defeated_num");
    followers.add(myTypeLabel, myRankSkeleton, "txt-defeated2");
    followers.add(myLevelLabel, myLevelSkeleton, "txt-lv");
    followers.add(myLeaderIcon, myRankSkeleton, "icon2");
    followers.add(myPhotoClip, myRankSkeleton, "frame2");
}

void WeeklyRanking::createRewardScrollView() {
    const JsonView rewardData = cached(Document::RankingReward);
    rewardScrollView = rewardLayer->add(RewardTiers::create(rewardData["list"]));
}

void WeeklyRanking::createTableView() {
    // A tap that the table has taken is marked as a drag, so that the end of the same touch does
    // not also count for onTap(). cellAt() goes through rankingTable, so cells may be asked for
    // only once it is assigned.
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
    if (!cell) {
        cell = RankingCell::create(sortBy);
        // Noted only when a cell is made, so that a reused one is not listed twice and
        // outAnimation() slides each card once.
        cellSkeletons.emplace_back(cell->rankSkeleton());
    }
    const JsonView ranking = rankingData;
    const int place = index + 1;
    // Index 0 is place 1. A player whose rank is 0 or lies beyond the list gets no pointer in any
    // cell.
    cell->show(ranking["rankingList"][index], place, ranking["player"]["rank"].asInt() == place);
    return cell;
}

void WeeklyRanking::onTap(Vec2 point) {
    // The reward layer's visibility tells which page is open. Just the other page's tab is tested,
    // so a tap on the chosen one does nothing.
    const bool onRewards = rewardLayer->isVisible();
    if (serveBack(point)) {
        return;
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
    for (Skeleton* piece : {backButton, titleSkeleton, bannerSkeleton, myRankSkeleton, myLevelSkeleton, rewardFrame}) {
        piece->play(1, "out");
    }
    for (Skeleton* cell : cellSkeletons) slideAway(cell);
    // Null until an answer has come, which slideAway() allows.
    slideAway(rewardScrollView);
    slideAway(rewardFrame);
    // Replaces the "in" on track 0; the look that switchTabs() plays on track 2 is left alone.
    for (Skeleton* tab : {rankTab, rewardTab}) tab->play(0, "out");
}

}  // namespace qm
