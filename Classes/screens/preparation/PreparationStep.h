// What the two screens before a battle share: the dimmed valley, the title, the back and OK buttons, the loading
// indicator and the touch gate.
#pragma once

#include "engine/Sprite.h"
#include "net/PelkoCommListener.h"
#include "ui/BoneFollowers.h"

namespace qm {

class PreparationStep : public ColorLayer, public PelkoCommListener {
public:
    ~PreparationStep() override;

    void onEnter() override;
    void update(float dt) override;

protected:
    explicit PreparationStep(int storyId);

    static Sprite* addDimPicture(Node* parent, Vec2 position);
    void buildBackdrop();
    void buildControls(int z);

    // The step's own skeletons come and go with the shared ones.
    virtual void playIn() = 0;
    virtual void playOut() = 0;

    // The gate opens once the entry is done and the step has all that it waits for.
    virtual bool isLoaded() const = 0;
    virtual void didOpen() {}
    void openGateIfLoaded();
    void openGateAfter(float seconds);

    // A wait closes the gate and shows the loading indicator. Ending it leaves the gate to the caller.
    void beginWait();
    void endWait();

    // The pop-up's retry calls askAgain() and takes up the wait that it interrupted, if there was one. The back button
    // keeps working under the pop-up.
    void showConnectionFailure();
    virtual void askAgain() {}

    // True when the point is on back or OK. The step then calls willLeave(), plays itself out and calls goBack() or
    // goOn().
    bool serveCornerButtons(Vec2 point);
    virtual void willLeave() {}
    virtual void goBack() = 0;
    virtual void goOn() = 0;

    const int storyId;  // 0 is a duel.
    bool canTouch = false;

private:
    bool isOnBack(Vec2 point) const;
    void leaveBy(Skeleton* button, const char* sound, void (PreparationStep::*effect)());
    void playEntrance();
    void playLeaving();

    bool entryDone = false;
    bool isAway = false;  // Played out by a button whose effect has not left the screen, as OK's request does.
    bool isOpening = false;
    bool isWaiting = false;
    Ref<Skeleton> titleSkeleton;
    Ref<Skeleton> backSkeleton;
    Ref<Skeleton> okSkeleton;
    Ref<Skeleton> loadingSkeleton;
    BoneFollowers captions;
};

}  // namespace qm
