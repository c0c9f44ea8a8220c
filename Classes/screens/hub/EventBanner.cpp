/*
 * Rotates one skeleton through the current events by giving it a new skin every few seconds, with
 * the matching web address kept beside it. The cached ranking document supplies the addresses, the
 * hero's number and the ranking's sort key, and these decide which steps a lap has and in what
 * order. A lap runs as an endless action on the screen and goes through show, the one place that
 * changes the address, so that url() belongs to the picture on view. build has to come first,
 * because playing and hit testing use the skeleton it loads.
 */
#include "screens/hub/EventBanner.h"

#include "core/Settings.h"
#include "engine/Director.h"
#include "net/PelkoComm.h"
#include "ui/HubView.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr float kSecondsPerBanner = 6;
constexpr SkeletonButton kBanner{"banner_event", "banner"};

constexpr Localized kTreasureSkin{"daily-treasure", "daily-treasure-tc"};
constexpr Localized kPurchaseSkin{"purchase", "purchase-tc"};
constexpr std::pair<int, Localized> kHeroSkins[] = {
    {42, {"event-virus", "event-virus-tc"}}, {43, {"event-xmas", "event-xmas-tc"}}, {44, {"event-ai", "event-ai-tc"}}};
// Two sort keys share the damage picture. A key outside this table yields no skin, so the ranking
// step changes nothing.
constexpr std::pair<std::string_view, Localized> kRankingSkins[] = {{"Damage", {"ranking-damage", "ranking-damage-tc"}},
                                                                    {"Heal", {"ranking-healer", "ranking-healer-tc"}},
                                                                    {"Kill", {"ranking-kill", "ranking-kill-tc"}},
                                                                    {"Win", {"ranking-mostwin", "ranking-mostwin-tc"}},
                                                                    {"Score", {"ranking-damage", "ranking-damage-tc"}}};

// Returns a pointer into one of the constant tables above, so it stays valid after the call, or
// null when no key matches.
const Localized* skinFor(const auto& skins, const auto& wanted) {
    for (const auto& [key, skin] : skins) {
        if (key == wanted) return &skin;
    }
    return nullptr;
}

}  // namespace

std::string EventBanner::pageOf(std::string_view event) {
    return cached(Document::RankingType)[event]["value"][isChinese() ? "urlTC" : "url"].asString();
}

void EventBanner::build(Node* screen) {
    const JsonView heroEvent = cached(Document::RankingType)["heroEvent"];
    // An empty key means that no ranking runs. It has to be read before cycle, which asks
    // isRankingRunning.
    rankingSortBy = cached(Document::RankingType)["sortBy"].asString();
    treasureEventUrl = pageOf("treasureEvent");
    heroEventUrl = pageOf("heroEvent");
    eventHeroID = heroEvent["value"]["heroID"].asInt();

    eventBannerSkeleton = UI_Manager::loadSkeleton(screen, "ui_home/event_banner", Director::winCentre(), 1);
    eventBannerSkeleton->onEnd([this](int) {
        if (eventBannerSkeleton->isPlaying(hub::kTransitionIn)) eventBannerSkeleton->play(1, "idle", true);
    });

    const std::vector<Step> steps = cycle(!heroEvent.isNull());
    // The lap starts with a delay, so the last step is shown here and fills it. With {Purchase,
    // Treasure, Hero}, Hero stands from 0 to 6 seconds, Purchase comes at 6, Treasure at 12, and
    // Hero again at 18 until the next lap begins. cycle returns at least two steps, so back() is
    // valid.
    show(steps.back());
    std::vector<Action*> lap;
    for (const Step step : steps) {
        lap.push_back(act::delay(kSecondsPerBanner));
        lap.push_back(act::call([this, step] { show(step); }));
    }
    screen->runAction(act::forever(act::sequence(lap)));
}

// The hub opens on the last step.
std::vector<EventBanner::Step> EventBanner::cycle(bool hasHeroEvent) const {
    using enum Step;
    // Here the hub opens on the hero. In the other orders Treasure comes last and is the opening
    // banner.
    if (hasHeroEvent && !isRankingRunning() && !isChinese()) return {Purchase, Treasure, Hero};

    std::vector<Step> steps;
    if (isRankingRunning()) steps.push_back(Ranking);
    if (hasHeroEvent) steps.push_back(Hero);
    steps.push_back(Purchase);
    steps.push_back(Treasure);
    return steps;
}

void EventBanner::show(Step step) {
    switch (step) {
        case Step::Treasure: return show(&kTreasureSkin, treasureEventUrl);
        case Step::Purchase: return show(&kPurchaseSkin, pageOf("inAppEvent"));
        case Step::Hero: return show(skinFor(kHeroSkins, eventHeroID), heroEventUrl);
        case Step::Ranking: return show(skinFor(kRankingSkins, rankingSortBy), pageOf("weeklyEvent"));
    }
}

// For an event that has no picture, the banner before it stays up.
void EventBanner::show(const Localized* skin, const std::string& url) {
    // Leaving before both assignments keeps the old picture and the old address together.
    if (!skin) return;
    eventBannerSkeleton->setSkin(skin->inLanguage());
    bannerUrl = url;
}

void EventBanner::playIn() {
    eventBannerSkeleton->play(0, hub::kTransitionIn);
}

void EventBanner::playOut() {
    eventBannerSkeleton->play(0, hub::kTransitionOut);
}

bool EventBanner::isHit(Vec2 point) const {
    return eventBannerSkeleton->isVisible() && eventBannerSkeleton->slot(kBanner.slot).attachment &&
           kBanner.isHit(eventBannerSkeleton, point);
}

}  // namespace qm
