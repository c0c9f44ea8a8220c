// The friend screen. One tab lists the friends, sends them keys and removes them; the other adds one by their code.
#pragma once

#include <string>

#include "engine/EditBox.h"
#include "screens/social/FriendRows.h"
#include "screens/social/SocialScreen.h"

namespace qm {

class Friend : public SocialScreen, public EditBoxDelegate {
public:
    static Friend* create();
    bool init();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void notify(PelkoComm* link) override;

    void editBoxEditingDidBegin(EditBox* box) override { box->setText(typedCode); }
    void editBoxEditingDidEnd(EditBox* box) override { typedCode = box->text(); }
    void editBoxTextChanged(EditBox* box, const std::string&) override { typedCode = box->text(); }
    void editBoxReturn(EditBox* box) override { typedCode = box->text(); }

    // Kept from an earlier visit when an answer does not state it.
    static inline int maxFriendCount = 0;
    // Set once the screen has been left: a picture that arrives later is kept on disk, but not shown.
    static inline bool isExit = false;

private:
    // Rows are built behind the loading overlay, once it has been up for a moment.
    enum class Pending { Nothing, InitialList, EditResult, SearchResult };

    static constexpr SkeletonButton kSendToAllButton{"btn-sendToAll", "_images/ui/btn-green-big"};
    static constexpr SkeletonButton kEditButton{"btn-edit", "_images/ui/btn-edit"};
    static constexpr SkeletonButton kSearchButton{"btn-tick", "_images/ui/btn-tick"};

    static constexpr int kEditTrack = 5;

    // Friend.cpp: the screen and its tabs.
    void buildAddFriendPanel();
    void updatePosition() override;
    void onTap(Vec2 point) override;
    void showTab(bool adding);
    void showListButtons(bool shown);
    bool isOnBack(Vec2 point) const override;
    void outAnimation() override;

    void createFriendList(bool showKeys);
    void cleanData();
    void showFriendCount();
    void showSendToAllState();
    void setListScrolls(bool scrolls);
    void runPendingWork();

    // FriendRequests.cpp: keys, removal and search.
    bool awaitsAnswer() const override;
    void tapMsgBox(Vec2 point);
    void tapList(Vec2 point);
    void sendKey(FriendRows::Row& row);
    void sendKeyToAll();
    void toggleEditMode();
    void askToRemove(const FriendRows::Row& row);
    void search();

    void onKeySent(JsonView answer);
    void onAllKeysSent(JsonView answer);
    void takeKeyAnswer(JsonView answer, int friendsServed);
    void onFriendRemoved(JsonView answer);
    void onSearchAnswered(JsonView answer);
    void takeNewList(JsonView answer, Pending result);

    Ref<Skeleton> listSkeleton, keyTab, addFriendTab;
    Ref<Layer> addFriendPanel;
    Ref<Label> sendToAllLabel, friendCountLabel;
    Ref<EditBox> codeBox;
    Ref<FriendRows> rows;  // Null while there is no list.

    Pending pending = Pending::Nothing;
    int friendCount = 0;
    bool editMode = false;
    int selectedFriendId = 0;
    std::string subjectName;  // Of the friend who is being removed, or has just been added.
    std::string typedCode;
};

}  // namespace qm
