// The inbox's scrolling list. A row shows a mail's sender, message, gift and days left, and a button to accept it.
#pragma once

#include <vector>

#include "core/JsonView.h"
#include "screens/social/Gift.h"
#include "screens/social/RowList.h"

namespace qm {

class ScrollBar;

class MailRows : public RowList {
public:
    struct Row {
        int mailId = 0;
        int senderId = 0;
        Gift gift;
        Ref<Skeleton> buttonSkeleton;
    };

    // The list starts hidden.
    static MailRows* create(JsonView mails);
    explicit MailRows(JsonView mails);

    void reveal();
    void hideScrollBar();
    void updatePosition();

    bool empty() const { return rows.empty(); }
    // What a collect-all of the list hands over: each currency with its total, and the cards.
    std::vector<Gift> rewardKinds() const;
    std::vector<int> rewardHeroIds() const;
    // The row whose button is in sight at that point of the screen, or null.
    const Row* acceptButtonAt(Vec2 point) const;

private:
    void createScrollView(int count);
    void createMail(JsonView mail, Vec2 centre);
    void addTexts(JsonView mail, Skeleton* card, BoneFollowers& followers);
    void tally();

    std::vector<Row> rows;
    std::vector<bool> hasPicture;  // The sender has a picture of their own.

    // Sums of the list's gifts by currency. Swipe points are counted apart: they are shown only when there is
    // nothing else to show.
    int coinTotal = 0, gemTotal = 0, keyTotal = 0, rerollTotal = 0, swipeTotal = 0;
    std::vector<std::string> giftKinds;  // The currencies in the list, in the order coin, gem, key, reroll.
    std::vector<int> heroGiftRows;       // The rows that hold a card.
    Ref<ScrollBar> scrollBar;
};

}  // namespace qm
