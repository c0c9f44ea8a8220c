// The friend screen's layout, tabs and list.
#include "screens/social/Friend.h"

#include "core/Placeholders.h"
#include "engine/Director.h"
#include "net/PelkoComm.h"

namespace qm {
namespace {

// Lays out the friend screen, switches its two tabs and rebuilds its list. Entering with friends,
// or receiving a changed list, sets pending and raises the loading overlay; update() does the work
// once isLoadingReady is set. The rows are then made from the cached friend list, followed by a
// message box if someone was added or removed. There may be no rows, before the first build or
// after cleanData(), so code that uses them has to check.
constexpr int kTitleText = 90306;
constexpr int kSendToAllText = 91101;
constexpr int kCodePlaceholderText = 91106;
constexpr int kOwnCodeText = 91107;
constexpr int kRemovedText = 91109;
constexpr int kAddedText = 91111;

constexpr float kDragStep = 50;
constexpr int kCodeLength = 8;
constexpr float kTitleLeavesEarlyBy = 0.1f;

constexpr SkeletonButton kTabButton{"tabBase", "base", Anchor::Left};
constexpr TabArt kTabs{"ui_friend/friendList-tab", kTabButton.slot, "_images/ui/friend-btn"};
constexpr const char* kInputField = "_images/ui/inputField";

constexpr Color kFaintText{165, 165, 165};
constexpr LabelStyle kSendToAll = displayStyle(100, 60, {66, 66, 66}).atZ(11);
constexpr LabelStyle kOwnCode{.english = {Font::Black, 60}, .anchor = Anchor::Left, .z = 11};
constexpr LabelStyle kOwnCodeCaption{
    .english = {Font::Black, 60}, .chinese = {Font::Chinese, 60}, .anchor = Anchor::Left, .z = 11};
constexpr LabelStyle kFriendCount{.english = {Font::Black, 48}, .color = kFaintText, .anchor = Anchor::Left, .z = 11};

// Read from the cache at each call, so a newly adopted answer is seen at once.
JsonView cachedFriends() {
    return cached(Document::FriendList)["friendList"];
}

}  // namespace

Friend* Friend::create() {
    return makeAndInit<Friend>();
}

bool Friend::init() {
    // Static, so it still holds true from the last visit and has to be cleared for this one.
    isExit = false;
    if (const int capacity = cached(Document::FriendList)["maxFriend"].asInt()) maxFriendCount = capacity;

    addHubBackground(this);
    addDimLayer(this, 200, -50);
    listSkeleton = loadSkeleton(this, "ui_friend/friendList", Director::winCentre(), -1);
    // The search button belongs to the other tab and stays hidden until showTab() opens that tab.
    kSearchButton.setShown(listSkeleton, false);
    listSkeleton->setAttachment(kSearchButton.slot, kSearchButton.slot);
    keyTab = addTab(kTabs, 0, "_images/ui/friend-btn-frdKey");
    addFriendTab = addTab(kTabs, 1, "_images/ui/friend-btn-frdAdd");
    buildFrame({.skin = "friend", .textId = kTitleText, .titleZ = 20}, kDragStep);

    sendToAllLabel = followers.add(addLabel(this, kSendToAllText, kSendToAll), listSkeleton, kSendToAllButton.bone);
    friendCountLabel = followers.add(addLabel(this, "", kFriendCount), listSkeleton, "txt-count-frd");
    // Needs the label made just above, and sets friendCount, which onEnter() tests to decide
    // whether there is a list to build.
    showFriendCount();
    buildAddFriendPanel();
    return true;
}

void Friend::buildAddFriendPanel() {
    addFriendPanel = add(Layer::create());
    addFriendPanel->setVisible(false);

    Label* caption = addLabel(addFriendPanel, getTextByID(kOwnCodeText) + " : ", kOwnCodeCaption);
    Label* code = addLabel(addFriendPanel, cached(Document::PlayerData)["player"]["code"].asString(), kOwnCode);
    followers.add(caption, listSkeleton, "txt-mycode");
    // Both labels hang on the same bone. The caption's width is the offset, so the code starts
    // where the caption ends in any language.
    followers.add(code, listSkeleton, "txt-mycode", {caption->contentSize().width, 0});

    codeBox = addEditBox(addFriendPanel, {715, 126}, this);
    codeBox->setPosition(Director::winCentre().x + 60, 1792);
    codeBox->setMaxLength(kCodeLength);
    codeBox->setPlaceholder(getTextByID(kCodePlaceholderText), Font::Black, 60, kFaintText);
    codeBox->setInputFlag(EditBox::InputFlag::CapitaliseAll);
}

void Friend::onExit() {
    SocialScreen::onExit();
    isExit = true;
}

void Friend::onEnter() {
    SocialScreen::onEnter();
    for (Skeleton* piece : {listSkeleton, addFriendTab, keyTab}) piece->play(0, "in");
    // An empty list gets no rows and no overlay, only the count.
    if (friendCount > 0) {
        pending = Pending::InitialList;
        showLoading();
    }
    logAnswer(cached(Document::FriendList));
}

void Friend::update(float dt) {
    SocialScreen::update(dt);
    // Worked out again on each frame, so the buttons follow the friend count and the open tab
    // without a call from the code that changes them.
    showListButtons(friendCount > 0 && !addFriendPanel->isVisible());
    if (isLoadingReady) runPendingWork();
}

void Friend::updatePosition() {
    if (rows) rows->updatePosition();
}

void Friend::showListButtons(bool shown) {
    kSendToAllButton.setShown(listSkeleton, shown);
    kEditButton.setShown(listSkeleton, shown);
    sendToAllLabel->setVisible(shown);
}

void Friend::runPendingWork() {
    // Cleared while it is read, so the next frame does not build the list a second time.
    const Pending work = std::exchange(pending, Pending::Nothing);
    if (work == Pending::Nothing) return;
    // A removal happens in edit mode, where the key buttons are hidden, so the rebuilt rows leave
    // them out too.
    createFriendList(work != Pending::EditResult);
    if (work == Pending::InitialList) return;
    // The rows stay hidden under the message box. tapMsgBox() shows them again when it is
    // dismissed, unless the add tab is open.
    rows->setVisible(false);
    showMsgBox(this,
               fillPlaceholders(getTextByID(work == Pending::EditResult ? kRemovedText : kAddedText), {subjectName}));
}

// Expects the old rows to be gone already: takeNewList() calls cleanData() first, and on entering
// there are none.
void Friend::createFriendList(bool showKeys) {
    rows = add(FriendRows::create(cachedFriends(), showKeys));
    showFriendCount();
    showSendToAllState();
    hideLoading();
}

void Friend::cleanData() {
    // Comes before the pointer is cleared, which is still needed to reach the node.
    if (rows) rows->removeFromParent();
    rows = nullptr;
}

void Friend::showFriendCount() {
    friendCount = cachedFriends().size();
    friendCountLabel->setText(fillPlaceholders("%d/%d", {friendCount, maxFriendCount}));
}

void Friend::showSendToAllState() {
    // Without rows the button is greyed as well. Each channel of its face then drops to 80/255,
    // about 0.31.
    const bool usable = rows && rows->countAwaitingKey() > 0;
    sendToAllLabel->setTextColor(usable ? kSendToAll.color : kWhite);
    Slot& face = listSkeleton->slot(kSendToAllButton.slot);
    face.r = face.g = face.b = usable ? 1 : 80.0f / 255;
}

void Friend::setListScrolls(bool scrolls) {
    if (rows) rows->setTouchEnabled(scrolls);
}

// Goes from the top down: an open message box takes the tap, then the way back, then the tab. Only
// the tab that is not open is tested, so tapping the current one does not switch.
void Friend::onTap(Vec2 point) {
    const bool adding = addFriendPanel->isVisible();
    if (isShowMsgBox()) {
        tapMsgBox(point);
    } else if (serveBack(point)) {
        return;
    } else if (kTabButton.isHit(adding ? keyTab : addFriendTab, point)) {
        showTab(!adding);
    } else if (adding) {
        if (kSearchButton.isHit(listSkeleton, point)) search();
    } else if (rows && friendCount > 0) {
        tapList(point);
    }
}

void Friend::showTab(bool adding) {
    switchTabs(adding ? keyTab : addFriendTab, adding ? addFriendTab : keyTab);
    // Switching tabs ends edit mode. Its track is cleared and the button pictures are put back,
    // since the edit clip would otherwise leave its tick showing on return.
    editMode = false;
    listSkeleton->clearTrack(kEditTrack);
    for (const char* slot : {kEditButton.slot, kSearchButton.slot, kInputField})
        listSkeleton->setAttachment(slot, slot);
    if (!adding) addFriendTab->setAttachment(kTabButton.slot, kIdleTabBase);

    addFriendPanel->setVisible(adding);
    offerEditBox(codeBox, adding);
    kSearchButton.setShown(listSkeleton, adding);
    listSkeleton->slot(kInputField).a = adding ? 1 : 0;
    friendCountLabel->setVisible(!adding);
    if (!rows) return;
    rows->setVisible(!adding);
    // Matches the editMode that was reset above; rows left from edit mode would still lack their
    // key buttons.
    rows->showKeyButtons(true);
}

// A message box takes every touch.
bool Friend::isOnBack(Vec2 point) const {
    return !isShowMsgBox() && SocialScreen::isOnBack(point);
}

void Friend::outAnimation() {
    titleBar.playOut();
    // The caption goes 0.1 seconds before the title's exit clip ends: at 0.4 seconds for a clip of
    // half a second.
    after(titleBar.title.skeleton->duration("out") - kTitleLeavesEarlyBy,
          [this] { titleBar.title.caption->setVisible(false); });
    for (Skeleton* piece : {listSkeleton, addFriendTab, keyTab}) piece->play(1, "out");
    codeBox->setVisible(false);
    if (rows) rows->outAnimation();
}

}  // namespace qm
