// The server's answers. The battle awaits at most one at a time, and no refusal leaves it waiting.
#include "battle/Gameplay.h"
#include "battle/InstantPrize.h"
#include "battle/Team.h"
#include "core/Navigator.h"
#include "engine/Audio.h"
#include "net/PelkoComm.h"
#include "ui/HomeState.h"
#include "ui/TextIds.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr float kPatienceSeconds = 3;

}  // namespace

// There is one slot, so a new wait replaces the one before it, and notify then ignores the earlier
// answer.
void Gameplay::awaitAnswer(EVENT_TYPE answer) {
    awaitedAnswer = answer;
}

// The waiting indicator comes up only if the answer is slow.
void Gameplay::awaitAnswerPatiently(EVENT_TYPE answer, Ref<Action>& wait) {
    awaitAnswer(answer);
    // The timer writes through the reference after this call has returned, so wait must be a
    // member such as magicWaitAction and not a local. It is emptied first because the action has
    // run and stopWaiting has nothing left to cancel.
    wait = after(kPatienceSeconds, [this, &wait] {
        wait = nullptr;
        loadingAnim->setVisible(true);
    });
}

void Gameplay::awaitMagicAnswer() {
    awaitAnswerPatiently(EVENT_USE_MAGIC, magicWaitAction);
}

void Gameplay::stopWaiting() {
    cancel(rerollWaitAction);
    cancel(magicWaitAction);
    loadingAnim->setVisible(false);
}

void Gameplay::notify(PelkoComm* comm) {
    const EVENT_TYPE event = comm->getEventType();
    // A failed batch leaves awaitedAnswer as it is, so the answer can still be taken if it comes
    // later; the callback given to the pop-up brings the indicator back in that case.
    if (event == EVENT_BATCH_FAILED) {
        stopWaiting();
        UI_Manager::getInstance()->showConnectionFailPopUp(
            this, [this] { loadingAnim->setVisible(awaitedAnswer != EVENT_NONE); });
    } else if (event == awaitedAnswer) {
        // Cleared before onAnswer, which may start waiting for the next answer; clearing
        // afterwards would wipe out that new wait.
        awaitedAnswer = EVENT_NONE;
        stopWaiting();
        onAnswer(event);
    }
}

void Gameplay::onAnswer(EVENT_TYPE answer) {
    switch (answer) {
        case EVENT_USE_REROLL: return onRerollAnswer(cached(Document::UseReroll).succeeded());
        case EVENT_USE_MAGIC: return onMagicAnswer(cached(Document::UseMagic).succeeded());
        case EVENT_MORE_DICE: {
            const JsonView more = cached(Document::MoreDice);
            // queueDice runs only on success, and a success that queues no dice abandons the
            // battle too.
            return more.succeeded() && queueDice(more["dice"]) > 0 ? beforeRollingDice(isRerolling) : abandon();
        }
        case EVENT_COLLECT_INSTANT_PRIZE:
            // A refusal takes the last prize off the list, and the chosen character moves either
            // way.
            if (!cached(Document::CollectInstantPrize).succeeded()) wonInstantPrizes.pop_back();
            return useChosenSkill();
        case EVENT_FINISH_GAME: return cached(Document::FinishGame).succeeded() ? finishGame() : abandon();
        case EVENT_TREASURE_VALUE:
            return cached(Document::TreasureValue).succeeded() ? chkIfNeedToPlayCardDrawing() : abandon();
        default: return;
    }
}

void Gameplay::onRerollAnswer(bool granted) {
    if (!granted) {
        playerTeam->refundRerollItem();
        return showChoices();
    }
    playerTeam->useRerollItem();
}

// Either side may be holding the card: the opponent can draw from the player's deck.
void Gameplay::onMagicAnswer(bool granted) {
    for (Team* team : {playerTeam, enemyTeam}) {
        if (granted) {
            team->useMagic(nullptr);
        } else {
            team->dropPendingMagic();
        }
    }
    // After a refusal no magic runs to carry the turn on, so the dispatcher is called from here.
    if (!granted) chkIfWinOrLose();
}

void Gameplay::abandon() {
    showNotice(UI_Manager::getAnyText(TextId::SomethingWentWrong), [this] {
        Audio::stopMusic();
        HomeState::restartMusicCycle();
        if (tutorialIdx == 0) {
            navigator().showHome();
        } else {
            navigator().showCover();
        }
    });
}

}  // namespace qm
