// The hub's banner. It rotates through the events that the server announces, each with a web page of its own.
#pragma once

#include <string>
#include <vector>

#include "engine/Skeleton.h"
#include "ui/HubView.h"

namespace qm {

class EventBanner {
public:
    // The page of an announced event ("newsEvent", say) in the stored language.
    static std::string pageOf(std::string_view event);

    void build(Node* screen);
    void playIn();
    void playOut();

    bool isRankingRunning() const { return !rankingSortBy.empty(); }
    bool isHit(Vec2 point) const;
    const std::string& url() const { return bannerUrl; }

private:
    enum class Step { Treasure, Purchase, Hero, Ranking };

    std::vector<Step> cycle(bool hasHeroEvent) const;
    void show(Step step);
    void show(const Localized* skin, const std::string& url);

    Ref<Skeleton> eventBannerSkeleton;
    std::string bannerUrl;

    // As announced when the hub was built.
    std::string rankingSortBy;
    std::string treasureEventUrl;
    std::string heroEventUrl;
    int eventHeroID = 0;
};

}  // namespace qm
