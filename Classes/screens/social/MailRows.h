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
    std::vector<Gift> gifts() const;
    // The row whose button is in sight at that point of the screen, or null.
    const Row* acceptButtonAt(Vec2 point) const;

private:
    void createScrollView(int count);
    void createMail(JsonView mail, Vec2 centre);
    void addTexts(JsonView mail, Skeleton* card);

    std::vector<Row> rows;
    Ref<ScrollBar> scrollBar;
};

}  // namespace qm
