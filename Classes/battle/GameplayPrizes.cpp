// Instant prizes: some of the player's turns announce a lucky number, and rolling it wins the battle's next prize.
#include "battle/Gameplay.h"
#include "battle/InstantPrize.h"
#include "battle/Staging.h"
#include "core/Placeholders.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "net/PelkoComm.h"
#include "ui/Sounds.h"

namespace qm {
namespace {

constexpr int kPrizePercent = 40;
constexpr int kTutorialLuckyNumber = 2;
constexpr float kPrizeBoneScale = 1.6f;
constexpr const char* kAnnouncementPanel = "_images/ui/rect-round";

constexpr Localized kKeep{"keep", "keep_tc"};
constexpr Localized kMiniFadeIn{"mini_fade_in", "mini_fade_in_tc"};
constexpr Localized kMiniKeep{"mini_keep", "mini_keep_tc"};
constexpr Localized kMiniFadeOut{"mini_fade_out", "mini_fade_out_tc"};
constexpr Localized kWonPrize{"instantPrize", "instantPrize_tc"};

}  // namespace

// Outside the tutorial each call makes a new draw, in which 0 to 39 out of 0 to 99 announce a
// prize. Asking twice in one turn could therefore give two different answers.
bool Gameplay::isPrizeDue() const {
    if (instantPrizes.empty() || !isPlayersTurn()) return false;
    return tutorialIdx == 0 ? Random::below(100) < kPrizePercent : isTutorialRound(2, 3);
}

// Needs a prize in the queue, which isPrizeDue checks. The prize stays at the front until
// chkIfGetInstantPrize takes it out.
void Gameplay::announcePrize() {
    hasLuckyNumber = true;
    // The draw starts at 0, so adding 1 gives 1 to kDieFaces, the same range that queueDice lets
    // through.
    luckyNumber = tutorialIdx == 0 ? Random::below(kDieFaces) + 1 : kTutorialLuckyNumber;

    InstantPrize* prize = instantPrizes.front();
    // A node can have only one parent, so the prize must leave its old one before it joins the
    // cut-in.
    prize->removeFromParent(false);
    prize->setVisible(true);
    instantPrizeCutIn->addChild(prize);
    placeAnnouncedPrize();
    instantPrizeCutInLabel->setText(fillPlaceholders(text91404, {luckyNumber}));
    instantPrizeCutInLabel->setVisible(true);

    playUnlessMuted("sound/Gameplay/Utilities/prize_chance_appear.m4a");
    flash(treasureEffect, "4-chest-selectTreasure_rare_effect");

    // Clears any handler left from an earlier announcement, which would otherwise shrink this one
    // as soon as it starts.
    instantPrizeCutIn->onStart(nullptr);
    instantPrizeCutIn->setToSetupPose();
    instantPrizeCutIn->setVisible(true);
    instantPrizeCutIn->setSkin("dice" + std::to_string(luckyNumber));
    instantPrizeCutIn->play(0, kKeep.inLanguage());
    // In the tutorial the guide holds the announcement up and shrinks it afterwards.
    if (tutorialIdx == 0) shrinkAnnouncement(2);
}

// The announcement becomes a corner badge that keeps showing the number. The roll follows the badge's first lap.
void Gameplay::shrinkAnnouncement(float soundDelay) {
    instantPrizeCutIn->queue(0, kMiniFadeIn.inLanguage());
    instantPrizeCutIn->queue(0, kMiniKeep.inLanguage(), true);
    after(soundDelay, [] { playUnlessMuted("sound/Gameplay/Utilities/prize_chance_go_away.m4a"); });

    // Set after the full-size animation has begun, so it fires for the queued ones only. Both
    // starts hide the text and the prize, and the repeat changes nothing; the sound belongs to the
    // first alone.
    instantPrizeCutIn->onStart([this](int) {
        if (instantPrizeCutIn->isPlaying(kMiniFadeIn.inLanguage()))
            playUnlessMuted("sound/Gameplay/Utilities/prize_chance_button_left_corner.m4a");
        instantPrizeCutInLabel->setVisible(false);
        instantPrizes.front()->setVisible(false);
        showBadgeOnly();
    });
    instantPrizeCutIn->onComplete([this](int) {
        // The ends of the earlier animations are ignored. The badge loops, so both handlers are
        // dropped after its first lap, or each further lap would start another roll phase.
        if (!instantPrizeCutIn->isPlaying(kMiniKeep.inLanguage())) return;
        instantPrizeCutIn->onStart(nullptr);
        instantPrizeCutIn->onComplete(nullptr);
        startRollPhase();
    });
}

void Gameplay::showBadgeOnly() {
    // The reset comes first, since it brings the panel back and would undo the line below.
    instantPrizeCutIn->setToSetupPose();
    instantPrizeCutIn->setAttachment(kAnnouncementPanel, "");
}

void Gameplay::placeAnnouncedPrize() {
    // Called from update() on each frame, mostly with nothing to do: the prize is placed only
    // while it is on show.
    if (instantPrizes.empty() || !instantPrizes.front()->isShown()) return;
    // The factor is 1 / 1.6 = 0.625.
    rideOn(instantPrizes.front(), instantPrizeCutIn, "gift_icon2", 1 / kPrizeBoneScale);
}

// Returns how many seconds the caller has to wait for the prize's show, or 0 if no number was
// announced or the roll missed it.
float Gameplay::chkIfGetInstantPrize() {
    if (!hasLuckyNumber) return 0;

    // Won or missed, the prize is used up.
    const Ref<InstantPrize> prize = instantPrizes.front();
    instantPrizes.pop_front();
    prize->removeFromParent(false);

    showBadgeOnly();
    after(instantPrizeCutIn->play(0, kMiniFadeOut.inLanguage()), [this] { instantPrizeCutIn->setVisible(false); });

    if (rollingResult != luckyNumber) return 0;
    wonInstantPrizes.push_back(prize);
    return showWonPrize();
}

float Gameplay::showWonPrize() {
    instantPrizeVfx->setVisible(true);
    const float length = instantPrizeVfx->play(0, kWonPrize.inLanguage());
    chestDropSoundId = playUnlessMuted("sound/Gameplay/Utilities/chest_drop_down.m4a");
    // In the tutorial the effect stays on screen, the sound is held, and the server isn't told of
    // a prize.
    if (tutorialIdx != 0) {
        Audio::pauseEffect(chestDropSoundId);  // The guide takes over from here.
        return length;
    }

    after(length, [this] {
        instantPrizeVfx->setVisible(false);
        if (!wonInstantPrizes.back()->getInstantPrize()) return;
        // The server gets the zero-based place of the newest prize: with three won so far it is 2.
        // The list must still be filled by then, and leaveForRewards is what empties it.
        serverLink().collectInstantPrize(static_cast<int>(wonInstantPrizes.size()) - 1);
        awaitAnswer(EVENT_COLLECT_INSTANT_PRIZE);
    });
    return length;
}

}  // namespace qm
