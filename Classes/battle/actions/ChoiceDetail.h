// The base of the moves whose target the player may choose by touch. The candidates stand lit above the dimmed board,
// or the board pans down to the dead pool; after ten seconds one of them is picked at random.
#pragma once

#include "battle/actions/ActionDetail.h"

namespace qm {

class ChoiceDetail : public ActionDetail {
public:
    using ActionDetail::ActionDetail;

protected:
    static constexpr float kPanSeconds = 0.5f;

    // Opens the player's choice, or draws up to `count` targets at random. Either way onTargetsPicked() follows.
    void pick(int count, bool excludeFrontOnChoice, const Character* excluded = nullptr);
    virtual void onTargetsPicked() { chkIfNeedToPlayMagicEffect(); }

    // How a kind presents the candidates on the board.
    virtual void offer(Character*) {}
    virtual Rect touchBoxOf(const Character& character) const;  // In the character's own space.
    virtual float showPicked(Character* character);             // Returns the seconds it takes.

    static void panToDeadPool(Step afterwards);
    static void panToBoard();
    static bool isPanned();

    Characters targets;

private:
    struct Dimmed {
        Weak<Character> character;
        int zOrder;
    };

    void openChoice();
    void lightCandidates();
    void showPrompt(float hintY);
    bool isHit(const Character& candidate, Vec2 location) const;
    void onTouch(Vec2 location);
    void passTarget(Character* chosen) { setTarget(chosen); }
    // Closes the choice, marks the pick for a second and goes on with it.
    void setTarget(Character* chosen);
    void restoreBoard();

    Characters candidates;
    std::vector<Dimmed> dimmed;
    Weak<Action> choiceTimeout;
    Weak<Listener> touchListener;
    bool waitingForChoice = false;
};

}  // namespace qm
