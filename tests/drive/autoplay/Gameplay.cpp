/*
 * Plays the battle screen by making at most one move a call, chosen from what the battle shows or
 * waits for at that moment. makeBattleMove() deals with interruptions first, then with choosing a
 * target, and last with the touch that the battle awaits. Where several moves are possible, the
 * session's random source picks one, so that the same seed gives the same choices in the same
 * situation.
 */
#include "drive/autoplay/Gameplay.h"

#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Team.h"
#include "drive/Autoplay.h"
#include "drive/Session.h"
#include "drive/Sight.h"
#include "ui/TutorialObj.h"
#include "ui/UI_Manager.h"

namespace qm::drive {
namespace {

constexpr Vec2 kHarmlessSpot{768, 2000};
constexpr const char* kRollButton = "ui_gameplay/ui_btn_roll";

Vec2 middleOfBox(const Node& node) {
    return node.parent()->toWorld(node.boundingBox().centre());
}

void tapAny(Session& session, const std::vector<Vec2>& points) {
    if (!points.empty()) session.tap(points[session.random()() % points.size()]);
}

// A character that is no candidate ignores the tap, and the next move tries another.
void chooseTarget(Session& session) {
    std::vector<Vec2> points;
    for (const Team* team : {battle().getPlayerTeam(), battle().getEnemyTeam()}) {
        for (const Character* character : team->getAppearedTeammates()) {
            if (!character->isRunning()) continue;
            // The skill button is tapped while it shows, and the body otherwise.
            points.push_back(
                middleOfBox(character->skillButton->isVisible() ? *character->skillButton : *character->body));
        }
    }
    for (const Character* character : battle().getDeadTeammate()) {
        if (const Node* place = battle().deadPoolPlaceOf(character)) points.push_back(middleOfBox(*place));
    }
    // Points above or below the window are dropped, as a finger could not reach them. If none is
    // left, tapAny() does nothing.
    std::erase_if(points, [](Vec2 point) { return point.y < 0 || point.y > battle().winSize.height; });
    tapAny(session, points);
}

void chooseSkill(Session& session) {
    if (battle().isRerollLesson()) return session.tap(kRollButton, "btn");
    const auto& board = battle().getPlayerTeam()->getAppearedTeammates();
    if (!board.empty()) tapSkillOf(session, *board[session.random()() % board.size()]);
}

// Pop-ups lie on top, so theirs is the last such button.
void tapPopUpButton(Session& session) {
    // The list runs from back to front, so the search starts at its end. Without a matching slot
    // there is no tap.
    const std::vector<Skeleton*> skeletons = visible<Skeleton>();
    for (auto skeleton = skeletons.rbegin(); skeleton != skeletons.rend(); ++skeleton) {
        if ((*skeleton)->hasSlot(kCentreButton.slot)) return session.tap(middleOf(**skeleton, kCentreButton.slot));
    }
}

class Fighter : public Strategy {
    void act(Session& session) override { makeBattleMove(session); }
};

const bool registered = playsScreen<Fighter>("Gameplay");

}  // namespace

void tapSkillOf(Session& session, const Character& character) {
    session.tap(middleOfBox(*character.skillButton));
}

void makeBattleMove(Session& session) {
    const UI_Manager& ui = *UI_Manager::getInstance();
    // The order matters: each check returns, so a retry label or pop-up is dealt with before the
    // battle underneath gets a touch.
    if (ui.isShowFailed()) return session.tap(middleOf(*ui.connectionFailRetryLabel));
    if (ui.isShowPlayerLevelUpLevelPopUp()) return tapPopUpButton(session);
    if (battle().tutorialObj && battle().tutorialObj->waitsForTap()) return session.tap(kHarmlessSpot);
    if (battle().targetTimeBar->isVisible()) return chooseTarget(session);

    switch (battle().awaitedTouch()) {
        case Gameplay::Awaited::Notice: return session.tap("ui_gameplay/alert-small", kCentreButton.slot);
        case Gameplay::Awaited::Roll: return session.tap(kRollButton, "_images/ui/btn_roll");
        case Gameplay::Awaited::Choice: return chooseSkill(session);
        case Gameplay::Awaited::StopDie:
        case Gameplay::Awaited::Continue: return session.tap(kHarmlessSpot);
        // Returns without running a frame, so time does not pass here and the caller has to let it
        // move on.
        case Gameplay::Awaited::Nothing: return;
    }
}

}  // namespace qm::drive
