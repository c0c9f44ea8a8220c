// The account screen, with three panels: register, log in, and choose the player's name.
// Login.cpp builds it and handles touches; LoginFlows.cpp talks to the server and the social network.
#pragma once

#include <json/value.h>

#include <string>

#include "engine/EditBox.h"
#include "net/Download.h"
#include "ui/BoneFollowers.h"
#include "ui/MenuScreen.h"

namespace qm {

class JsonView;

class Login : public MenuScreen, public EditBoxDelegate {
public:
    static Scene* createScene(int mode);  // A LoginPanel.
    explicit Login(int mode) : mode(mode) {}
    bool init();

    void update(float dt) override;
    void notify(PelkoComm* link) override;

    void editBoxEditingDidBegin(EditBox* box) override;
    void editBoxEditingDidEnd(EditBox* box) override;
    void editBoxTextChanged(EditBox* box, const std::string& text) override;
    void editBoxReturn(EditBox* box) override;

    // True for letters and digits only.
    static bool nameCheck(const std::string& name);

private:
    // Building and layout.
    void loadPanels();
    void addTitles();
    void addFieldCaptions();
    void addEditBoxes();
    EditBox* loadEditBox(Node* parent, int maxLength, EditBox::InputFlag flag);
    std::string& textOf(const EditBox* box);
    void listenToPanels();
    void placeSharedFields();
    void showLoginPanel(bool shown);
    void switchToNamePanel();
    void doName();

    // Touches.
    bool onTouchBegan(Vec2 point);
    void onTouchEnded(Vec2 point);
    void tapRegisterPanel(Vec2 point);
    void tapLoginPanel(Vec2 point);
    void tapNamePanel(Vec2 point);
    void clearAccountFields();
    void showMessage(int textId);

    // Requests and answers.
    void submitRegistration();
    void submitLogin();
    void submitName();
    void pollSocialLogin();
    void sendTokenToServer();
    void onRegistered(JsonView answer);
    void onLoggedIn(JsonView answer);
    void onSocialLogin(JsonView answer);
    void onNamed(JsonView answer);
    void continueWithAccount();
    void onDocumentsComplete();
    void closeAccountPanels(int track);
    void leaveAccountPanels();
    void askAgain() override;
    bool awaitsAnswer() const override;
    WayBack wayBackFromFailure() override;
    void giveUpDocuments();
    static void setDefaultData();

    int mode;
    bool touchReady = false;
    Json::Value fbLoginAnswer;  // The last social-network login that succeeded.
    // How far the account has come.
    bool fbDataFound = false, registered = false, existingLogin = false, nameChosen = false;
    bool retryLoginPending = false;
    bool retryFbLoginPending = false;
    bool retryNamePending = false;
    Download documents;
    std::string userNameText, passwordText, confirmText, playerNameText;

    Ref<Layer> registerLayer, loginLayer, nameLayer;
    Ref<Skeleton> registerSkeleton, loginSkeleton, nameSkeleton;
    Ref<Skeleton> backButtonSkeleton, okButtonSkeleton;
    BoneFollowers followers;
    std::vector<Ref<Label>> waitingLabels;  // Hidden until the panels are on their way in.

    // These serve the register and the login panel alike.
    Ref<Label> okCaption, userNameCaption, passwordCaption;
    Ref<EditBox> userNameBox, passwordBox;

    Ref<Label> nameOkCaption;
    Ref<EditBox> confirmBox, playerNameBox;
};

}  // namespace qm
