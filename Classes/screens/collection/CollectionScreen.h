// What the team editor, the hero catalogue and the magic list have in common: a board over the hub's background, a
// title and a back button, a card that opens under a held finger, and the way back to the hub.
#pragma once

#include "battle/Card.h"
#include "ui/BoneFollowers.h"
#include "ui/MenuScreen.h"
#include "ui/TitleBar.h"

namespace qm {

class CollectionScreen : public MenuScreen {
public:
    void onEnter() override;

protected:
    struct Looks {
        const char* board;
        TitleBar::Looks titleBar;
        float captionDelay = 0;  // Into the board's entrance.
        float cardHoldSeconds;
        int cardZ;
    };

    static constexpr const char* kClickSound = "UI/Team/ui_click_n_hold_character_icon.m4a";
    static constexpr int kOutTrack = 2;

    void buildFrame(const Looks& looks);
    void updateFrame(float dt);
    // Lists the cards behind the loading overlay, as soon as that has been up for its time.
    bool isTimeToBuild() const { return !contentBuilt && isLoadingReady; }
    void finishBuild();

    // These get only the touches that pass the gate, in this layer's space. A touch that closes a card is used up.
    virtual bool onTouchBegan(Vec2 point) = 0;
    virtual void onTouchMoved(Vec2 /*point*/, Vec2 /*step*/) {}
    virtual void onTouchEnded(Vec2 point) = 0;
    virtual void onTouchCancelled() {}

    void startCardHold();
    void cancelCardHold();
    void advanceCardHold(float dt);
    virtual void onCardHeld() = 0;
    void openCard(Card* opened);
    virtual void onCardClosed() {}

    void pressBack();
    virtual void onBackPressed() { outAnimation(); }  // When the button has sprung back.
    void outAnimation();
    virtual void playContentOut() = 0;

    Ref<Node> gridLayer;  // Under the board, which has a gap for it.
    Ref<Skeleton> board;
    TitleBar titleBar;
    BoneFollowers followers;
    Ref<Card> card;  // The card view that a held finger opened.
    bool cardViewOpen() const { return card.get() != nullptr; }
    bool touchEnabled = false;
    bool contentBuilt = false;

private:
    bool acceptsTouches() const { return touchEnabled && !isShowLoading(); }
    void listenThroughGate();
    void closeCard();

    Looks looks_{};
    Ref<Skeleton> backing;  // Behind the grid.
    bool labelsShown = false;
    bool isLeaving = false;
    bool cardHold = false;
    float cardHoldTime = 0;
};

}  // namespace qm
