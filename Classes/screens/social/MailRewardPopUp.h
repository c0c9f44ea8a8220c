// Shows what the inbox has just handed over. A collect-all takes several pages: each card, then the currency totals.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/Label.h"
#include "engine/Skeleton.h"
#include "screens/social/Gift.h"

namespace qm {

class MailRewardPopUp : public ColorLayer {
public:
    // It is visible exactly while a page is up; `onClosed` follows the last one.
    static MailRewardPopUp* create(std::function<void()> onClosed);
    explicit MailRewardPopUp(std::function<void()> onClosed);

    void showOne(const Gift& gift);
    void showAll(const std::vector<Gift>& gifts);
    void tap(Vec2 point);
    void updatePosition();

private:
    void openPage(int textId, float textRise);
    void showCard(const Gift& card);
    void showUnlockEffect();
    void showTotals();
    void showNextPage();
    void addCurrency(const Gift& gift, Vec2 icon, Vec2 frame, float amountRise, float amountSize);

    std::function<void()> onClosed;
    Ref<Skeleton> alertSkeleton;
    Ref<Layer> popUpLayer;  // Holds what one page shows.
    Ref<Label> okLabel, contentLabel;
    std::deque<Gift> waitingCards;
    std::vector<Gift> waitingTotals;
    bool closing = false;
};

}  // namespace qm
