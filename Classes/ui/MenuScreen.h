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
    // back only while awaitsAnswer(). A screen that may be left unanswered offers its way back from under the pop-up.
    void showConnectionFailure();
    virtual void askAgain() {}
    virtual bool awaitsAnswer() const { return false; }
    virtual WayBack wayBackFromFailure() { return {}; }
    // For a screen with nothing behind it: a touch beside the pop-up's panel leads to the title screen, which starts
    // over and asks for everything again.
    static WayBack wayBackToTitle();

    static void returnToHub();
};

}  // namespace qm
