// Shows what the inbox has just handed over. A collect-all takes several pages: each card, then the currency totals.
#pragma once

#include <functional>
#include <vector>

#include "engine/Label.h"
#include "engine/Skeleton.h"
#include "screens/social/Gift.h"

namespace qm {

class MailRewardPopUp : public ColorLayer {
public:
    struct Listener {
        std::function<void()> pageOpened;
        std::function<void()> pageClosed;
    };

    // It is visible exactly while a page is up.
    static MailRewardPopUp* create(Listener listener);
    explicit MailRewardPopUp(Listener listener);

    void showOne(const Gift& gift);
    // Each card in turn, then the currencies with their totals.
    void showAll(std::vector<Gift> rewardKinds, std::vector<int> rewardHeroIds);
    void tap(Vec2 point);
    void updatePosition();

private:
    void openPage(int textId, float textRise);
    void showCard(int cardId);
    Skeleton* addUnlockEffect(Node* parent);
    void showNextCard();
    void forgetCards();
    void showTotals();
    void onPageClosed();
    void addCurrency(const Gift& gift, Vec2 icon, Vec2 frame, float amountRise, float amountSize);

    Listener listener;
    Ref<Skeleton> alertSkeleton;
    Ref<Layer> popUpLayer;  // Holds what one page shows.
    Ref<Label> okLabel, contentLabel;

    bool oneCollected = false;  // The page shows a single accepted gift.
    bool allCollected = false;  // The pages belong to a collect-all.

    // A collect-all's pages.
    std::vector<int> rewardHeroIds;  // Magic cards too.
    std::size_t heroShown = 0;
    std::vector<Gift> rewardKinds;  // With their totals; emptied once they are shown.
    Ref<Skeleton> unlockEffect;     // One serves all the cards.
    bool unlockEffectMade = false;

    bool closing = false;
};

}  // namespace qm
