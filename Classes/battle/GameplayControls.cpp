// The player's touches.
#include "battle/BattleTutorial.h"
#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Staging.h"
#include "battle/Team.h"
#include "net/PelkoComm.h"
#include "ui/Sounds.h"
#include "ui/TutorialObj.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

// From the centre of the window.
constexpr Rect kRerollButton{-171.5f, -916.27f, 343, 120};
// Like the box above, this is an offset. It becomes a place on screen once moved() adds the
// position of the skeleton that shows the button.
constexpr Rect kNoticeButton{-160, -220, 320, 132};

constexpr float kTapEffectZ = 2.2f;

// Shifts the box and keeps its size. kNoticeButton moved by {500, 900} covers x 340 to 660 and y
// 680 to 812.
Rect moved(const Rect& box, Vec2 offset) {
    return {box.x + offset.x, box.y + offset.y, box.width, box.height};
}

}  // namespace

void Gameplay::listenToPlayer() {
    touchListener =
        listenToTouches({.began = [this](const Touch& touch) { return touchBegan(toLocal(touch.location)); },
                         .moved = [this](const Touch& touch) { touchMoved(toLocal(touch.location)); },
                         .ended = [this](const Touch&) { touchEnded(); },
                         .cancelled =
                             [this](const Touch&) {
                                 // A cancelled touch lets go of both buttons without passing
                                 // through touchEnded, so it neither rolls nor re-rolls.
                                 setRollButtonPressed(false);
                                 setRerollButtonPressed(false);
                             }});
}

// Not at once, or the touch that led here would count twice.
void Gameplay::acceptTouchesNextFrame() {
    after(0, [this] { canTouch = true; });
}

// Works out the meaning of a tap from the current state, and the order of the checks is the
// priority: a visible notice comes before a finished game, and that before a roll.
// beforeRollAction and rollingAction count as phase flags here, so a handle left set after its
// phase would send taps to the wrong case.
Gameplay::Awaited Gameplay::awaitedTouch() const {
    if (!canTouch) return Awaited::Nothing;
    if (alertBox->isVisible()) return Awaited::Notice;
    if (gameFinished) return Awaited::Continue;
    if (beforeRollAction) return Awaited::Roll;
    if (rollingAction) return Awaited::StopDie;
    return choiceHintLabel->isVisible() ? Awaited::Choice : Awaited::Nothing;
}

// Returns true only when the later moves and the release matter, that is for a press on one of the
// two buttons. While a roll is awaited it returns true even beside the button; touchEnded then
// finds neither flag set and does nothing.
bool Gameplay::touchBegan(Vec2 point) {
    UI_Manager::showTapEffect(hudLayer, point, kTapEffectZ);
    // The reward pop-up takes the touch before awaitedTouch is asked, so it reacts even while
    // canTouch is false.
    if (UI_Manager* ui = UI_Manager::getInstance(); ui->isShowPlayerLevelUpLevelPopUp()) {
        ui->dismissRewardPopUpAt(this, point);
        return false;
    }

    switch (awaitedTouch()) {
        case Awaited::Nothing: break;
        case Awaited::Notice: dismissNoticeAt(point); break;
        case Awaited::Continue:
            // Closed before the request goes out, so a second tap can't ask for the treasure
            // again.
            canTouch = false;
            serverLink().treasureValue();
            awaitAnswer(EVENT_TREASURE_VALUE);
            loadingAnim->setVisible(true);
            break;
        case Awaited::Roll: setRollButtonPressed(rollButtonBox().contains(point)); return true;
        case Awaited::StopDie:
            // stopRolling clears the die's track, and with it an animation event that was still to
            // fire this burst, so the burst is made by hand. A re-roll whose start animation is
            // still on goes without it.
            if (dice->isVisible() && dice->animationOn(0) != "reroll-start") showDieResultParticles();
            stopRolling();
            break;
        case Awaited::Choice:
            // The re-roll button is tested before the characters, so where it overlaps a skill
            // button the re-roll wins.
            setRerollButtonPressed(mayReroll() && rerollButtonBox().contains(point));
            if (rerollButtonPressed) return true;
            if (Character* character = skillOwnerAt(point)) choose(character);
            break;
    }
    return false;
}

// Sliding off a button releases it for good: sliding back doesn't press it again, because only
// touchBegan sets the flags to true.
void Gameplay::touchMoved(Vec2 point) {
    if (!rollButtonBox().contains(point)) setRollButtonPressed(false);
    if (!rerollButtonBox().contains(point)) setRerollButtonPressed(false);
}

// Buttons act on release, not on press. Both branches call a method that clears its own pressed
// flag.
void Gameplay::touchEnded() {
    if (rollButtonPressed) {
        playUnlessMuted("sound/Gameplay/Utilities/roll_button_press.m4a");
        rollDice(false);
    } else if (rerollButtonPressed) {
        requestReroll();
    }
}

// The middle third of the window's width, starting at the bottom of the visible area. With a width
// of 1080 it spans x 360 to 720.
Rect Gameplay::rollButtonBox() const {
    return {winSize.width / 3, visibleOrigin.y, winSize.width / 3, rollButton->boundingBox().height / 3};
}

Rect Gameplay::rerollButtonBox() const {
    return moved(kRerollButton, rollButton->position());
}

// std::exchange stores the new state and hands back the old one, so the picture is swapped only on
// a real change. touchMoved relies on this, since it calls here on each move.
void Gameplay::setRollButtonPressed(bool pressed) {
    if (std::exchange(rollButtonPressed, pressed) == pressed) return;
    rollButton->setAttachment("_images/ui/btn_roll", pressed ? "_images/ui/btn_roll_press" : "_images/ui/btn_roll");
}

void Gameplay::setRerollButtonPressed(bool pressed) {
    if (std::exchange(rerollButtonPressed, pressed) == pressed) return;
    rollButton->setAttachment("btn", pressed ? "_images/ui/btn-green_dim" : "_images/ui/btn-green");
}

// In a tutorial the re-roll is open only while isTutorialRound(2, 2) holds. In both cases the team
// must also have a re-roll item.
bool Gameplay::mayReroll() const {
    return (tutorialIdx == 0 || isTutorialRound(2, 2)) && playerTeam->getIfHaveRerollItemOrNot();
}

void Gameplay::requestReroll() {
    setRerollButtonPressed(false);
    // Without this the choice timer could run out during the wait and let a character act in the
    // middle of the re-roll.
    cancel(actionSequence);
    playUnlessMuted("sound/Gameplay/Utilities/reroll_button.m4a");
    canTouch = false;
    if (tutorialObj) {
        tutorialObj->hideArrowWithPos();
    } else {
        awaitAnswerPatiently(EVENT_USE_REROLL, rerollWaitAction);
    }
    playerTeam->beforeUseRerollItem();
}

// A skill button's box is relative to its character, so it is moved by the character's position
// before the test. The first match in team order wins, and a touch between the buttons gives
// nullptr.
Character* Gameplay::skillOwnerAt(Vec2 point) const {
    for (Character* character : playerTeam->getAppearedTeammates()) {
        if (moved(character->skillButton->boundingBox(), character->position()).contains(point)) return character;
    }
    return nullptr;
}

void Gameplay::choose(Character* character) {
    // A refusal comes before anything has changed, so the choice timer goes on and the player can
    // tap another character.
    if (tutorial && !tutorial->allowsChoiceOf(character)) return;
    canTouch = false;
    cancel(actionSequence);
    playerTeam->showRerollItemCountDisplayOrNot(false);
    playUnlessMuted("sound/Gameplay/Utilities/skill_select.m4a");
    character->skillButton->play(0, "on_press");
    character->skillVfx->setVisible(true);
    // The Ref keeps the chosen character alive until the effect has ended and action() runs.
    after(character->skillVfx->play(0, "skill4"), [this, chosen = Ref(character)] { action(chosen); });
}

void Gameplay::dismissNoticeAt(Vec2 point) {
    if (!moved(kNoticeButton, alertBox->position()).contains(point)) return;
    canTouch = false;
    playUnlessMuted(Sound::PopAway);
    playUnlessMuted(Sound::Ok);
    // play() and queue() return lengths in seconds, and their sum covers both animations: a press
    // of 0.2 and an exit of 0.3 hide the box after 0.5.
    const float press = alertBox->play(0, "btn-centre-onPress");
    after(press + alertBox->queue(0, "out"), [this] {
        dimSkillSprite->setVisible(false);
        alertBox->setVisible(false);
        // Emptied before it is called, so the callback may open another notice through showNotice
        // without its new handler being wiped.
        std::exchange(afterNotice, nullptr)();
    });
}

}  // namespace qm
