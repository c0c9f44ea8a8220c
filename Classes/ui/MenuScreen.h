// A screen that talks to the server: it listens while it is on stage, and never leaves the player waiting for ever.
#pragma once

#include "net/PelkoCommListener.h"
#include "ui/UI_Manager.h"

namespace qm {

class MenuScreen : public UI_Manager, public PelkoCommListener {
public:
    ~MenuScreen() override;

    void onEnter() override;
    void onExit() override;

protected:
    // Takes the overlay down and shows the connection-failed pop-up. Its retry calls askAgain(), and brings the overlay
    // back only while awaitsAnswer(). The screen's way back stays open under the pop-up: by default its back button.
    void showConnectionFailure();
    virtual void askAgain() {}
    virtual bool awaitsAnswer() const { return false; }
    virtual WayBack wayBackFromFailure();

    // The back button, which the screen's own touches and the pop-up both serve, so that a server that keeps failing
    // cannot hold the player here. isOnBack() is true only where the screen would now take the touch as back:
    // never while it is leaving. A screen without one keeps both as they are.
    virtual bool isOnBack(Vec2 /*point*/) const { return false; }
    virtual void goBack() {}
    bool serveBack(Vec2 point);  // Goes back if the point is on back.
    // For a screen with nothing behind it: a touch beside the pop-up's panel leads to the title screen, which starts
    // over and asks for everything again.
    static WayBack wayBackToTitle();

    static void returnToHub();
};

}  // namespace qm
