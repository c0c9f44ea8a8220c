// What the friend screen asks of the server, and what it does with the answers.
#include <algorithm>

#include "core/Placeholders.h"
#include "core/Settings.h"
#include "engine/text/Utf8.h"
#include "net/PelkoComm.h"
#include "net/QuestCounters.h"
#include "screens/social/Friend.h"
#include "ui/Sounds.h"

namespace qm {
namespace {

// Sends the friend screen's requests and takes in the answers. A tap handler raises the loading
// overlay and calls the link; the reply comes back through notify(), which hands the cached
// document to its handler. Sent keys change the existing rows in place. A removal or an added
// friend replaces the cached list and drops the rows, and runPendingWork() builds new ones. A
// handler has to hide the overlay itself or end in takeNewList(), which leaves that to the
// rebuild.
constexpr int kGiftSentText = 91017;
constexpr int kRemoveQuestionText = 91108;
constexpr int kUnknownCodeText = 91112;
constexpr int kKeysSentText = 91113;

// The reasons are compared with the server's message letter by letter, so they must match its
// wording. Two of them share one text.
constexpr std::pair<std::string_view, int> kSearchRefusals[] = {{"already is friend", 91114},
                                                                {"code is out day", 91018},
                                                                {"code already claim", 91018},
                                                                {"fd list is full", 91110}};

constexpr Color kNameHighlight{26, 156, 151};

int refusalText(const std::string& message) {
    for (const auto& [reason, textId] : kSearchRefusals) {
        if (reason == message) return textId;
    }
    // Any message not in the table is reported as an unknown code.
    return kUnknownCodeText;
}

// Counts characters and not bytes, as the highlight positions need: "José" has 5 bytes in UTF-8
// but counts as 4.
int letterCount(std::string_view text) {
    return static_cast<int>(decodeUtf8(text).size());
}

}  // namespace

void Friend::tapList(Vec2 point) {
    if (FriendRows::Row* row = rows->keyButtonAt(point)) {
        // A key button that cannot send still uses up the tap, so nothing else is tried at that
        // point.
        if (row->canSendKey) sendKey(*row);
    } else if (const FriendRows::Row* unwanted = rows->removeButtonAt(point)) {
        askToRemove(*unwanted);
    } else if (kSendToAllButton.isHit(listSkeleton, point)) {
        sendKeyToAll();
    } else if (kEditButton.isHit(listSkeleton, point)) {
        toggleEditMode();
    }
}

// The tap that closes a box goes no further: a row's remove button may lie right under it.
void Friend::tapMsgBox(Vec2 point) {
    if (dismissMsgBoxAt(point)) {
        // Closing a notice undoes what was set for it: the list scrolls again, and the rows that
        // runPendingWork() hid come back if their tab is open.
        isLoadingReady = false;
        setListScrolls(true);
        if (rows) rows->setVisible(!addFriendPanel->isVisible());
    } else if (hitsMsgBox(kRightButton, point)) {
        hideMsgBox();
        playSound(Sound::Ok);
        msgBoxSkeleton->play(3, "btn-right-onPress");
        showLoading();
        // The id was stored by askToRemove() when the question was put; the row itself is not
        // needed any more.
        serverLink().editFriend({selectedFriendId});
    } else if (hitsMsgBox(kLeftButton, point)) {
        hideMsgBox();
        playSound(Sound::Back);
        msgBoxSkeleton->play(4, "btn-left-onPress");
        setListScrolls(true);
    }
}

void Friend::sendKey(FriendRows::Row& row) {
    playSound("UI/ui_keys_button.m4a");
    row.keySkeleton->play(2, "btn-keyOnTOoff");
    showLoading();
    serverLink().sendFriendKey(row.friendId);
    // Scrolling stays off until onKeySent() turns it on again, whether the key was accepted or
    // not.
    setListScrolls(false);
}

void Friend::sendKeyToAll() {
    playSound(Sound::SendToAll);
    // With nobody waiting for a key, the tap makes its sound but sends no request.
    if (rows->countAwaitingKey() == 0) return;
    listSkeleton->play(4, "btn-sendToAll-onPress");
    showLoading();
    serverLink().sendFriendAllKey();
    setListScrolls(false);
}

void Friend::toggleEditMode() {
    playSound("UI/ui_misc_button.m4a");
    editMode = !editMode;
    // Edit mode and the key buttons exclude each other.
    rows->showKeyButtons(!editMode);
    listSkeleton->play(editMode ? kEditTrack : kEditTrack + 1, editMode ? "btn-editTOtick" : "btn-tickTOedit");
}

void Friend::askToRemove(const FriendRows::Row& row) {
    playSound(Sound::Tick);
    selectedFriendId = row.friendId;
    // Kept because the row is dropped before the message about the removal is filled in with this
    // name.
    subjectName = row.name;
    const std::string question = getTextByID(kRemoveQuestionText);
    // The highlight runs from where the placeholder stood to the end of the name. For "Remove %s?"
    // and "Ann" that is 7 to 10. If the text has no placeholder, find() gives npos, the whole
    // question is counted and the range starts at its end.
    const int nameStart = letterCount(question.substr(0, question.find("%s")));
    showConfirmMsgBox(this, fillPlaceholders(question, {row.name}), kNameHighlight, nameStart,
                      nameStart + letterCount(row.name));
    setListScrolls(false);
    row.removeSkeleton->play(2, "btn-minus");
}

void Friend::search() {
    playSound(Sound::Tick);
    listSkeleton->play(6, "btn-tick-onPress");
    showLoading();
    serverLink().serachFriend(toUpper(typedCode));
}

// Also true after the server has answered, as long as the rebuild is still pending, because the
// overlay is up until then.
bool Friend::awaitsAnswer() const {
    constexpr EVENT_TYPE kOwnAnswers[] = {EVENT_SEARCH_FRIENDS, EVENT_SEND_KEY, EVENT_SEND_KEY_ALL, EVENT_EDIT_FRIENDS};
    return pending != Pending::Nothing ||
           std::ranges::any_of(kOwnAnswers, [](EVENT_TYPE answer) { return serverLink().isPending(answer); });
}

void Friend::notify(PelkoComm* link) {
    switch (link->getEventType()) {
        case EVENT_BATCH_FAILED: return showConnectionFailure();
        case EVENT_SEARCH_FRIENDS: return onSearchAnswered(cached(Document::SearchFriend));
        case EVENT_SEND_KEY: return onKeySent(cached(Document::SendKey));
        case EVENT_SEND_KEY_ALL: return onAllKeysSent(cached(Document::SendAllKey));
        case EVENT_EDIT_FRIENDS: return onFriendRemoved(cached(Document::EditFriend));
        default: return;
    }
}

void Friend::onKeySent(JsonView answer) {
    hideLoading();
    setListScrolls(true);
    if (!answer.succeeded() || !rows) return;
    // Looked up by the id in the answer, so it does not depend on the row that was tapped. If no
    // such row exists, nothing is stored or shown.
    if (FriendRows::Row* row = rows->rowOf(answer["friend"]["friendID"].asInt())) {
        row->setCanSendKey(false);
        takeKeyAnswer(answer, 1);
    }
}

void Friend::onAllKeysSent(JsonView answer) {
    hideLoading();
    setListScrolls(true);
    if (!answer.succeeded() || !rows) return;
    // Counted before the rows are marked, since afterwards none of them would be waiting.
    const int sent = rows->countAwaitingKey();
    rows->markAllKeysSent();
    takeKeyAnswer(answer, sent);
}

// Stores the answer and reports the keys that came back. The link has counted them for the daily quest.
void Friend::takeKeyAnswer(JsonView answer, int friendsServed) {
    const int gained = keysGained(answer);
    serverLink().adopt(Document::PlayerData, answer);
    serverLink().adopt(Document::FriendList, answer);

    const std::string text = getTextByID(kKeysSentText);
    // The Chinese text takes two numbers, the friends served and the keys gained; the other one
    // takes only the keys.
    showMsgBox(this, isChinese() ? fillPlaceholders(text, {friendsServed, gained}) : fillPlaceholders(text, {gained}));
    showSendToAllState();
}

void Friend::onFriendRemoved(JsonView answer) {
    // On success the list is replaced. A refusal leaves it as it was and only gives the screen
    // back to the player.
    if (answer.succeeded()) return takeNewList(answer, Pending::EditResult);
    hideLoading();
    setListScrolls(true);
}

void Friend::onSearchAnswered(JsonView answer) {
    // The typed code is dropped whatever the answer says, both from the box and from the copy that
    // would refill it.
    typedCode.clear();
    codeBox->setText("");

    const std::string message = answer["message"].asString();
    // There are three outcomes: a refusal shows its reason, a success with another message reports
    // a sent gift, and only "friend added" goes on to a new list.
    if (!answer.succeeded() || message != "friend added") {
        hideLoading();
        showMsgBox(this, getTextByID(answer.succeeded() ? kGiftSentText : refusalText(message)));
        return;
    }
    // The name is taken from the new list through the friend's id, and is ready before the rebuild
    // puts it in the message.
    subjectName = answer["friendList"].find("friendID", answer["friend"]["friendID"].asInt())["name"].asString();
    takeNewList(answer, Pending::SearchResult);
    serverLink().adopt(Document::PlayerHero, answer);
    serverLink().getOwnHeroData();
    serverLink().getOwnPlayerHeroData();
}

// The order matters. The count reads the cached list, so the answer is adopted first. The
// send-to-all state looks at the rows, so they are dropped before it is set, which greys the
// button until the rebuild.
void Friend::takeNewList(JsonView answer, Pending result) {
    serverLink().adopt(Document::FriendList, answer);
    cleanData();
    showFriendCount();
    showSendToAllState();
    pending = result;
    showLoading();
}

}  // namespace qm
