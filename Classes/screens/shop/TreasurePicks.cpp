// Picking a chest, paying for it with a key or with gems, and opening it.
#include <algorithm>

#include "battle/BattleTypes.h"
#include "battle/InstantPrize.h"
#include "engine/Director.h"
#include "net/PelkoComm.h"
#include "screens/shop/Treasure.h"
#include "ui/LabelStyle.h"
#include "ui/Sounds.h"
#include "ui/TutorialObj.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

// Turns a touch into an opened chest. A touch goes to the pop-up that is showing, or else to the
// leave button and the chests. A touched chest joins pickedChests before it is paid for and is
// taken off again when the player cancels or the gem payment is refused. A paid pick travels from
// the request through notify() and acceptOpening(), then through the magic card refresh back to
// notify() and on to openBox(); a tutorial pick calls openBox() directly. Input stays off while an
// answer or an animation is awaited, so a second pick cannot start meanwhile.
struct HitBox {
    Vec2 centre;  // From the middle of the window.
    Size size;

    bool contains(Vec2 point) const {
        // Turns the offset from the window's middle into a corner. The cancel box, 320 by 132
        // around (-435, -298), covers x from -595 to -275 and y from -364 to -232, measured from
        // that middle.
        const Vec2 corner = Director::winCentre() + centre - size.centre();
        return Rect{corner.x, corner.y, size.width, size.height}.contains(point);
    }
};

constexpr HitBox kCancelBox{{-435, -298}, {320, 132}};
constexpr HitBox kConfirmBox{{435, -298}, {320, 132}};
constexpr HitBox kFailButtonBox{{0, -154}, {320, 132}};
constexpr HitBox kLeaveBox{{435, -888}, {290, 136}};
constexpr Size kChestSize{320, 300};

constexpr Color kInDebt{255, 107, 107};
constexpr float kEffectHeight = 396;

void playAll(std::initializer_list<const char*> sounds) {
    for (const char* sound : sounds) playUnlessMuted(sound);
}

}  // namespace

// The order of the tests is the order of the layers: the gem question, then the fail box, then the
// screen below. While the connection-failed pop-up is up nothing here reacts, and that pop-up asks
// isOnLeave() itself.
void Treasure::onTouchBegan(Vec2 point) {
    if (!inputEnabled || UI_Manager::getInstance()->isShowFailed()) return;
    if (gemAskShown) return touchGemAsk(point);
    if (failBoxShown) return touchFailBox(point);
    if (phase != Phase::Picking) return;
    if (isOnLeave(point)) return leave();
    touchChests(point);
}

// The connection-failed pop-up calls this without going through onTouchBegan(), so the phase is
// tested here too. Once isLeaving is set, a further press does not count.
bool Treasure::isOnLeave(Vec2 point) const {
    return phase == Phase::Picking && !isLeaving && quitButton->isVisible() && kLeaveBox.contains(point);
}

void Treasure::touchGemAsk(Vec2 point) {
    const bool confirmed = kConfirmBox.contains(point);
    if (!confirmed && !kCancelBox.contains(point)) return;
    // Cancelling turns input on again after the press animation. Confirming leaves it off until
    // the chest has opened or the fail box has come in.
    inputEnabled = false;
    gemAskShown = false;
    if (confirmed) {
        playAll({Sound::PopAway, Sound::Ok, Sound::OkWithMoney});
        after(confirmButton->play(0, "onPress"), [this] {
            gemAsk->setVisible(false);
            loadingSkeleton->setVisible(true);
            // The chest in question is the last one in the list, because pick() added it before
            // the question was asked.
            serverLink().openTreasureWithGem(pickedChests.back());
        });
    } else {
        playAll({Sound::PopAway, Sound::Back});
        // Takes the pick back, so the chest can be touched again and the count is right for the
        // next one. With one key pick used and paid for, the count goes from 2 back to 1, and the
        // next touch asks for gems again.
        pickedChests.pop_back();
        after(cancelButton->play(0, "onPress"), [this] {
            gemAsk->setVisible(false);
            inputEnabled = true;
        });
    }
}

void Treasure::touchFailBox(Vec2 point) {
    if (!kFailButtonBox.contains(point)) return;
    playAll({Sound::PopAway, Sound::Ok});
    failBoxShown = false;
    inputEnabled = false;
    const float press = failBox->play(0, "btn-centre-onPress");
    // The exit clip is queued behind the press, so the wait is the sum of both lengths.
    after(press + failBox->queue(0, "out"), [this] {
        failBox->setVisible(false);
        inputEnabled = true;
    });
}

void Treasure::touchChests(Vec2 point) {
    for (int chest = 0; chest < kChestCount; ++chest) {
        if (!HitBox{chests[chest]->position(), kChestSize}.contains(point)) continue;
        // A chest that has been picked swallows the touch. The index names the chest and not its
        // slot, and the hit box follows the chest's current position, so this holds after a
        // shuffle.
        if (std::ranges::count(pickedChests, chest) > 0) return;
        return isTutorial() ? pickInTutorial(chest) : pick(chest);
    }
}

void Treasure::pick(int chestIndex) {
    pickedChests.push_back(chestIndex);
    // The count already includes this chest. With a keyOpenCount of 2, the first two picks give 1
    // and 2 and use keys; the third gives 3 and asks for gems.
    if (pickCount() > keyOpenCount) return askForGem(gemPickText);
    inputEnabled = false;
    loadingSkeleton->setVisible(true);
    serverLink().openTreasureWithKey(chestIndex);
}

// Reached from pick() once the key picks are used up, and from notify() when a key was refused.
// Either way the chest is already last in pickedChests; the loading overlay is up in the second
// case.
void Treasure::askForGem(std::string text) {
    playUnlessMuted(Sound::PopUp);
    gemAskShown = true;
    loadingSkeleton->setVisible(false);

    const std::int64_t balance = cached(Document::PlayerData)["player"]["gem"].asInt();
    // May be negative: a balance of 30 and a price of 50 give -20, which is drawn in the debt
    // colour.
    const std::int64_t left = balance - cached(Document::TreasureValue)["needGem"].asInt();
    gemAskLabel->setText(text);
    balanceLabel->setText(std::to_string(balance));
    afterPayLabel->setText(std::to_string(left));
    afterPayLabel->setTextColor(left < 0 ? kInDebt : kDarkText);

    gemAsk->setVisible(true);
    cancelButton->play(0, "in");
    confirmButton->play(0, "in");
    enableInputAfter(gemAsk->play(0, "in"));
}

void Treasure::failToOpenBox(const std::string& text) {
    playUnlessMuted(Sound::PopUp);
    // The pick is undone, so the same chest can be tried again after the box is closed.
    pickedChests.pop_back();
    failBoxShown = true;
    loadingSkeleton->setVisible(false);
    failLabel->setText(text);
    failBox->setVisible(true);
    enableInputAfter(failBox->play(0, "in"));
}

void Treasure::notify(PelkoComm* link) {
    const EVENT_TYPE event = link->getEventType();
    // Comes before the test for picks, so a failed batch is reported even when no chest has been
    // touched.
    if (event == EVENT_BATCH_FAILED) return showConnectionFailure();
    if (pickedChests.empty()) return;  // Answers to an earlier screen may still come in.

    if (event == EVENT_OPEN_TREASURE_WITH_KEY) {
        const JsonView answer = cached(Document::OpenTreasureWithKey);
        // A refused key does not end the pick: the chest stays in the list and is offered for gems
        // instead.
        return answer.succeeded() ? acceptOpening(answer) : askForGem(gemRetryText);
    }
    if (event == EVENT_OPEN_TREASURE_WITH_GEM) {
        const JsonView answer = cached(Document::OpenTreasureWithGem);
        if (answer.succeeded()) return acceptOpening(answer);
        return failToOpenBox(answer["message"].asString() == "not enough gem" ? notEnoughGemText : openFailText);
    }
    // The chest is paid for, so it opens even if the magic cards could not be refreshed.
    if (event == EVENT_PLAYER_MAGIC && lastPickIsPaid) openBox();
}

// The leave button is the screen's way back, and works under the pop-up: the chest that was being opened stays with
// the link, and what it holds reaches the account once the server answers. The tutorial runs lead on by their script.
void Treasure::showConnectionFailure() {
    loadingSkeleton->setVisible(false);
    // Stays empty in the tutorial runs, which gives the pop-up no way back to offer.
    UI_Manager::WayBack wayBack;
    if (!isTutorial()) {
        wayBack = {.isHit = [this](Vec2 point) { return !gemAskShown && !failBoxShown && isOnLeave(point); },
                   .take = [this] { leave(); }};
    }
    UI_Manager::getInstance()->showConnectionFailPopUp(
        this,
        [this] {
            // The overlay returns only if something is still awaited. lastPickIsPaid covers the
            // time after payment, when the opening request has been answered but the magic cards
            // have not.
            loadingSkeleton->setVisible(lastPickIsPaid || serverLink().isPending(EVENT_OPEN_TREASURE_WITH_KEY) ||
                                        serverLink().isPending(EVENT_OPEN_TREASURE_WITH_GEM));
        },
        std::move(wayBack));
}

void Treasure::acceptOpening(JsonView answer) {
    // Adopted first, because openBox() reads the key count and askForGem() the gem balance from
    // this document.
    serverLink().adopt(Document::PlayerData, answer);
    const JsonView prize = answer["treasure"];
    // A numeric item is a card id. Other items, such as coins, are not recorded as won cards.
    if (prize["item"].isNumber()) recordWonCard(prize["item"].asInt(), prize["qty"].asInt());
    // Stays set until openBox() clears it, so a magic card answer opens a chest once and is
    // ignored at other times.
    lastPickIsPaid = true;
    serverLink().getPlayerMagic();
}

// A hero is revealed at the level that it has reached. The cached list does not know what was won on this screen.
void Treasure::recordWonCard(int cardId, int copies) {
    int quantity = copies;
    if (cardId < kFirstMagicId) {
        int level = cached(Document::PlayerHero)["list"].find("cardID", cardId)["qty"].asInt();
        // Runs to the end on purpose of the latest entry: a recorded quantity is already a total.
        // With 3 cached and 2 won, 5 is recorded; one more copy then starts from 5 and gives 6,
        // unless kTopCardLevel is lower.
        for (std::size_t i = 0; i < wonCardIds.size(); ++i) {
            if (wonCardIds[i] == cardId) level = wonCardQtys[i];
        }
        // Added in 64 bits, so the sum cannot overflow before it is capped.
        quantity = static_cast<int>(std::min<std::int64_t>(std::int64_t{level} + copies, kTopCardLevel));
    }
    wonCardIds.push_back(cardId);
    wonCardQtys.push_back(quantity);
}

void Treasure::openBox() {
    lastPickIsPaid = false;
    loadingSkeleton->setVisible(false);
    // Picks paid with gems lie beyond keyOpenCount and leave the message as it is.
    if (pickCount() <= keyOpenCount) showRemainingPicks();
    // The tutorial has no server answer to read, so it counts its keys down here.
    keyCount = isTutorial() ? keyCount - 1 : cached(Document::PlayerData)["player"]["key"].asInt();
    showKeys();

    const int chest = pickedChests.back();
    after(chests[chest]->play(0, "4-chest-selectTreasure"), [this] { onChestOpened(); });
    chests[chest]->queue(0, "5-chest-selectTreasure-loop");
    playUnlessMuted(kOpenSound);
    addOpeningEffect(chest);
}

void Treasure::addOpeningEffect(int chest) {
    Skeleton* effect = chests[chest]->add(Skeleton::create("ui_treasure/effect_treasure"), -1);
    Bone& root = effect->bone("root");
    // Shifts the root by the opposite of the inner bone's x, which brings that bone to the chest's
    // middle: an x of 120 moves the root to -120.
    root.x = -effect->bone("effect").x;
    root.y -= kEffectHeight;
    effect->setAttachment("_images/vfx/vfx_par_2", "");
    effect->updateWorldTransform();

    // Whatever is not a currency counts as rare here and gets the other pair of clips.
    const bool rare = !InstantPrize::isCurrency(prizeIn(chest).item);
    effect->play(0, rare ? "4-chest-selectTreasure_rare_effect" : "4-chest-selectTreasure_effect");
    effect->queue(0, rare ? "5-chest-selectTreasure-loop_rare_effect" : "5-chest-selectTreasure-loop_effect", true);
}

// Decides who has the next move. The guide speaks and input stays off until its script allows a
// touch, the unguided tutorial offers the exit after its last pick, and otherwise the player may
// touch again.
void Treasure::onChestOpened() {
    if (guide) {
        guide->showBubble();
    } else if (isTutorial() && pickCount() == kTutorialPicks) {
        offerToLeave();
    } else {
        inputEnabled = true;
    }
}

}  // namespace qm
