/*
 * Runs the mail screen as a chain of animations and server answers. The end of the "in" animation
 * asks for the mail list, notify passes each answer on, and showRows builds the rows. A successful
 * collect opens the reward pop-up and drops the rows; the mail list that follows then builds new
 * ones, because onMailList builds only while `rows` is null. Closing a pop-up page starts a short
 * timer that update carries on, after which the rows are revealed.
 */
#include "screens/social/Inbox.h"

#include <algorithm>

#include "engine/Director.h"
#include "net/PelkoComm.h"
#include "ui/Sounds.h"

namespace qm {
namespace {

constexpr int kTitleText = 90307;
constexpr int kCollectAllText = 91001;
constexpr int kNoMailText = 91007;

constexpr float kDragStep = 30;
constexpr float kRevealDelay = 0.1f;
constexpr int kOutTrack = 5;

constexpr SkeletonButton kCollectAllButton{"btn-collectAll", "_images/ui/btn-green-big"};

constexpr Color kGreyedOut{80, 80, 80};
constexpr LabelStyle kCollectAll{.english = {Font::Display, 100},
                                 .chinese = {.font = Font::Chinese, .size = 60, .kerning = -5, .color = {{45, 45, 45}}},
                                 .color = {66, 66, 66},
                                 .globalZ = 10};
constexpr LabelStyle kNoMail = displayStyle(80, 60);

}  // namespace

Inbox* Inbox::create() {
    return makeAndInit<Inbox>();
}

bool Inbox::init() {
    // The flag is static and outlives the screen, so a new visit must clear what the last onExit
    // set.
    isExit = false;
    addHubBackground(this);
    addDimLayer(this, 200, -10);
    screenSkeleton = loadSkeleton(this, "ui_inbox/inbox", Director::winCentre());
    buildFrame({.skin = "inbox", .textId = kTitleText, .backZ = 50, .backCaption = kBackCaption.atGlobalZ(10)},
               kDragStep);
    collectAllLabel = followers.add(addLabel(this, "", kCollectAll), screenSkeleton, kCollectAllButton.bone, {}, 1);
    rewardPopUp = add(MailRewardPopUp::create(
                          {.pageOpened = [this] { showButtons(false); }, .pageClosed = [this] { hideRewardPopUp(); }}),
                      200);

    screenSkeleton->onEnd([this](int track) {
        // The collect-all press and "out" end on this skeleton too; without the name check each of
        // them would ask for the list again.
        if (screenSkeleton->animationOn(track) != "in") return;
        showLoading();
        serverLink().getMailList();
    });
    titleBar.back.skeleton->onEnd([this](int track) {
        if (titleBar.back.skeleton->animationOn(track) == "onPress") outAnimation();
    });
    return true;
}

void Inbox::onEnter() {
    SocialScreen::onEnter();
    screenSkeleton->play(0, "in");
}

void Inbox::onExit() {
    SocialScreen::onExit();
    isExit = true;
}

void Inbox::update(float dt) {
    SocialScreen::update(dt);
    revealRows(dt);
}

void Inbox::updatePosition() {
    if (rows) rows->updatePosition();
    rewardPopUp->updatePosition();
}

// The order matters: an open pop-up takes every tap, and the back button is tried before the rows
// so that it works while there are no mails. With an empty list, the collect-all button is not
// even tested.
void Inbox::onTap(Vec2 point) {
    if (rewardPopUp->isVisible()) {
        rewardPopUp->tap(point);
    } else if (serveBack(point)) {
        return;
    } else if (!rows || rows->empty()) {
        return;
    } else if (kCollectAllButton.isHit(screenSkeleton, point)) {
        collectAll();
    } else if (const MailRows::Row* row = rows->acceptButtonAt(point)) {
        accept(*row);
    }
}

// The reward pop-up hides the button.
bool Inbox::isOnBack(Vec2 point) const {
    return !rewardPopUp->isVisible() && SocialScreen::isOnBack(point);
}

// The screen plays out once the button has sprung back.
void Inbox::goBack() {
    inputReady = false;
    titleBar.pressBack(1);
}

void Inbox::outAnimation() {
    if (rows) rows->hideScrollBar();
    screenSkeleton->play(kOutTrack, "out");
    titleBar.playOut(kOutTrack);
    slideAway(rows);
}

void Inbox::accept(const MailRows::Row& row) {
    row.buttonSkeleton->play(2, "btn-accept-onPress");
    playSound(Sound::Collect);
    showLoading();
    serverLink().collect_mail(row.mailId, row.senderId);
    // The collect answer is shown from these copies, not from the row: a mail with 50 gems leaves
    // "gem" and 50 for onCollected.
    pendingGift = row.gift.kind;
    pendingQty = row.gift.quantity;
}

void Inbox::collectAll() {
    screenSkeleton->play(2, "btn-collectAll-onPress");
    showLoading();
    serverLink().collect_all_mail();
    playSound(Sound::Collect);
}

// Counts only the list and collect requests. The hero and magic requests sent after a collect do
// not count as awaited.
bool Inbox::awaitsAnswer() const {
    const PelkoComm& link = serverLink();
    return link.isPending("mail_list") || link.isPending("collect_mail") || link.isPending("collect_all_mail");
}

// The link follows each collect answer, refused or not, with EVENT_MAIL_LIST.
void Inbox::notify(PelkoComm* link) {
    const EVENT_TYPE event = link->getEventType();
    // A failed batch must reach the switch even while a late answer is announced, or the failure
    // would not be shown.
    if (event != EVENT_BATCH_FAILED && link->announcesLateAnswer()) {
        // An earlier visit's collect: the link has kept the mails that it left, and no reward is this visit's.
        if (event == EVENT_LATE_ANSWER && rows) showRows(cached(Document::MailList)["mails"]);
        return;
    }
    switch (event) {
        case EVENT_BATCH_FAILED: return showConnectionFailure();
        case EVENT_MAIL_LIST: return onMailList(cached(Document::MailList));
        case EVENT_COLLECT_MAIL: return onCollected(cached(Document::CollectMail));
        case EVENT_COLLECT_ALL_MAIL: return onAllCollected(cached(Document::CollectAllMail));
        default: return;
    }
}

void Inbox::onMailList(JsonView answer) {
    logAnswer(answer);
    // Comes before the check on `rows`, since the list that follows a refused collect must still
    // end the loading.
    hideLoading();
    if (rows) return;  // A refused collect has changed nothing.
    // A failed request goes through showRows as well, with a default JsonView, so that `rows` is
    // set in either case.
    showRows(answer.succeeded() ? answer["mails"] : JsonView());
}

void Inbox::showRows(JsonView mails) {
    if (rows) removeItem();
    rows = add(MailRows::create(mails));
    // A list rebuilt behind a reward pop-up waits until the pop-up has closed.
    if (!listBuilt || !rewardPopUp->isVisible()) rows->reveal();
    listBuilt = true;
    screenSkeleton->setColor(rows->empty() ? kGreyedOut : kWhite);
    restyle(collectAllLabel, rows->empty() ? kNoMail : kCollectAll);
    collectAllLabel->setText(getTextByID(rows->empty() ? kNoMailText : kCollectAllText));
}

void Inbox::onCollected(JsonView answer) {
    // A refusal leaves the rows and the loading display alone; the mail list that follows ends the
    // loading.
    if (!answer.succeeded() || !rows) return;
    const Gift gift{pendingGift, pendingQty};
    const bool heroCollected = gift.isCard();
    rewardPopUp->showOne(gift);
    takeCollectAnswer(answer);

    PelkoComm& link = serverLink();
    link.adopt(Document::PlayerHero, answer, "hero");
    link.adopt(Document::OwnHero, answer, "ownHero");
    link.adopt(Document::OwnPlayerHero, answer, "ownPlayerHero");
    if (!heroCollected) return;
    link.getPlayerHero();
    link.getPlayerMagic();
}

void Inbox::onAllCollected(JsonView answer) {
    if (!answer.succeeded() || !rows) return;
    const bool anyCard = !rows->rewardHeroIds().empty();
    // Must come before takeCollectAnswer, which drops the rows that both lists are read from.
    rewardPopUp->showAll(rows->rewardKinds(), rows->rewardHeroIds());
    takeCollectAnswer(answer);

    if (!anyCard) return;
    PelkoComm& link = serverLink();
    link.getPlayerHero();
    link.getPlayerMagic();
    link.getOwnHeroData();
    link.getOwnPlayerHeroData();
}

void Inbox::takeCollectAnswer(JsonView answer) {
    logAnswer(answer);
    removeItem();
    serverLink().adopt(Document::PlayerData, answer);
    if (serverLink().adopt(Document::MailList, answer)) serverLink().setMailCountValue(answer["mails"].size());
}

// Needs `rows` to be set: showRows checks it, and both collect handlers return early on null.
void Inbox::removeItem() {
    rows->removeFromParent();
    rows = nullptr;
}

// Their captions would shine through the pop-up's shade.
void Inbox::showButtons(bool shown) {
    kCollectAllButton.setShown(screenSkeleton, shown);
    collectAllLabel->setVisible(shown);
    kBackButton.setShown(titleBar.back.skeleton, shown);
    titleBar.back.caption->setVisible(shown);
}

void Inbox::hideRewardPopUp() {
    showButtons(true);
    revealPending = true;
    revealTimer = 0;
}

void Inbox::revealRows(float dt) {
    if (!revealPending) return;
    revealTimer += dt;
    // Time runs on while `rows` is null, so a list that comes late need not wait again. At 0.016 s
    // a frame, rows that are already there show on the seventh update: 0.112 is the first sum to
    // reach 0.1.
    if (revealTimer < kRevealDelay || !rows) return;
    rows->reveal();
    revealPending = false;
    revealTimer = 0;
}

}  // namespace qm
