// The mail screen: it lists the mails and collects their gifts, one at a time or all at once.
#pragma once

#include "screens/social/MailRewardPopUp.h"
#include "screens/social/MailRows.h"
#include "screens/social/SocialScreen.h"

namespace qm {

class Inbox : public SocialScreen {
public:
    static Inbox* create();
    bool init();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void notify(PelkoComm* link) override;

    // Set once the screen has been left: a picture that arrives later is kept on disk, but not shown.
    static inline bool isExit = false;

private:
    void updatePosition() override;
    void onTap(Vec2 point) override;
    bool awaitsAnswer() const override;
    bool isOnBack(Vec2 point) const override;
    void goBack() override;
    void outAnimation() override;

    void accept(const MailRows::Row& row);
    void collectAll();
    void onMailList(JsonView answer);
    void showRows(JsonView mails);
    void onCollected(JsonView answer);
    void onAllCollected(JsonView answer);
    void takeCollectAnswer(JsonView answer);

    void removeItem();
    void showButtons(bool shown);
    void hideRewardPopUp();
    void revealRows(float dt);

    Ref<Skeleton> screenSkeleton;
    Ref<Label> collectAllLabel;
    Ref<MailRows> rows;  // Null until the first answer, and between a collect and the list that follows it.
    Ref<MailRewardPopUp> rewardPopUp;
    // The gift of the mail whose accept button was pressed.
    std::string pendingGift;
    int pendingQty = 0;

    bool listBuilt = false;      // The first list is shown as soon as it is built.
    bool revealPending = false;  // A pop-up has closed, and the rows show a moment later.
    float revealTimer = 0;
};

}  // namespace qm
