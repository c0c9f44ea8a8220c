/*
 * Takes new and returning players through the account screen: registering, logging in, naming the
 * player and the social login. SetUp() brings each case to the register panel, and the helpers act
 * from there through touches and typing. The cases then check messages, requests and the screen
 * reached, including after refusals and outages. The last suite runs one failure through three
 * ways of gaining an account.
 */
#include "core/Md5.h"
#include "core/Settings.h"
#include "core/StoredTeams.h"
#include "engine/EditBox.h"
#include "game/GameTest.h"
#include "java/JavaHost.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

class LoginTest : public GameTest {
protected:
    void SetUp() override {
        // The flag must be set before the title is played through, since it decides that the login
        // screen follows.
        Settings::setFlag("isGoToLogin", true);
        run("until screen Cover\nautoplay\nuntil screen Login\nwait 1");
    }

    // An empty text still taps the field but types nothing, which leaves it blank.
    void fill(const std::string& panel, const std::string& field, const std::string& text) {
        session.tap(panel, field);
        if (!text.empty()) session.type(text);
    }
    void registerAs(const std::string& user, const std::string& password, const std::string& confirmation) {
        fill("ui_login/register", "field-user", user);
        fill("ui_login/register", "field-password", password);
        fill("ui_login/register", "field-passwordConfirm", confirmation);
        session.tap("ui_login/register", "_images/ui/btn-orange");
    }
    // Starts from the register panel, whose button leads to the login panel.
    void logInAs(const std::string& user, const std::string& password) {
        run("tap ui_login/register _images/ui/btn-existingUser\nwait 0.5");
        fill("ui_login/login", "field-user", user);
        fill("ui_login/login", "field-password", password);
        session.tap("ui_login/login", "_images/ui/btn-orange");
    }
    void chooseName(const std::string& name) {
        run("until text Tell us your name\nwait 1");
        fill("ui_login/register-name", "field-user", name);
        session.tap("ui/btn-ok", "_images/ui/btn-orange-R");
    }
    void dismiss(const std::string& message) {
        // A message box takes no tap until it has finished opening, hence the half second before
        // the button.
        session.untilText(message);
        run("wait 0.5\ntap ui_alert/alert-small _images/ui/btn-orange\nwait 0.2");
    }
    // Going to the other panel and back empties the fields.
    void startOver() {
        // From the register panel this goes to the login panel and back. From the login panel the
        // second step is enough, so both ways end on an empty register panel.
        if (findSkeleton("ui_login/register")) run("tap ui_login/register _images/ui/btn-existingUser\nwait 0.5");
        run("tap ui/btn-back _images/ui/btn-white-L\nwait 0.5");
    }
    void retry() { run("until text Retry\ntap ui_alert/connecting _images/ui/btn-green\nwait 0.5"); }
    void addAccount(const std::string& playerName) {
        // The server keeps the MD5 digest, the same form in which the game sends a password.
        server().createAccount({.userName = "Ann", .passwordDigest = md5("secret"), .playerName = playerName});
    }
};

TEST_F(LoginTest, RegisteringAndNamingLeadToTheHub) {
    registerAs("Ann", "abc", "abc");
    run("until text Tell us your name\nwait 1");
    EXPECT_EQ(drive::visible<EditBox>().size(), 1u) << "the account's fields leave with their panel";
    chooseName("wren");
    dismiss("player name is taken");
    EXPECT_TRUE(findLabel("WREN"));
    // The refused name stays in the field in capitals, so typing a 2 makes it WREN2.
    chooseName("2");
    run("until screen Home\nuntil text WREN2");
    // This is the MD5 digest of "abc": the password is not sent as it was typed.
    EXPECT_EQ(requests("userlogin").at(0)["password"], "9098b617171e5464c43a69093fed6963");
    EXPECT_EQ(StoredTeams::heroAt(2, 4), 26);
}

TEST_F(LoginTest, ABadRegistrationIsExplained) {
    // The account exists so that the last of the cases meets a name already taken.
    addAccount("ANN");
    const struct {
        const char *user, *password, *confirmation, *message;
    } cases[] = {
        {"Bob", "a", "", "Please check"},
        {"B-b", "a", "a", "letters and digits"},
        {"Bob", "a", "b", "passwords differ"},
        {"Ann", "a", "a", "user name is taken"},
    };
    for (const auto& [user, password, confirmation, message] : cases) {
        registerAs(user, password, confirmation);
        dismiss(message);
        startOver();
    }
    // The first three mistakes are found before anything is sent. The taken name needs the
    // server's word, which makes the one request.
    EXPECT_EQ(requests("userlogin").size(), 1u);
}

TEST_F(LoginTest, AFieldUnderAMessageTakesNoTap) {
    registerAs("Bob", "a", "");
    session.untilText("Please check");
    session.tap("ui_login/register", "field-user");
    EXPECT_FALSE(EditBox::focused());
    dismiss("Please check");
    // The user and the password typed before the message are still there, so filling in the
    // confirmation completes the form.
    fill("ui_login/register", "field-passwordConfirm", "a");
    session.tap("ui_login/register", "_images/ui/btn-orange");
    session.untilText("Tell us your name");
}

TEST_F(LoginTest, ALoginSurvivesAWrongPasswordAnOutageAndARefusedDocument) {
    addAccount("ANN");
    logInAs("Ann", "wrong");
    dismiss("Please check");
    startOver();

    run("network down\nrefuse story_list");
    logInAs("Ann", "secret");
    run("until text Retry\nnetwork up");
    // The first retry meets the restored network but then the refused document, and the second
    // brings that document.
    retry();
    retry();
    session.untilScreen("Home");
}

// Another login asks for every document again, and the ones that came before count once more.
TEST_F(LoginTest, ADocumentThatRetryCannotBringLeavesAWayBackToTheLoginPanel) {
    addAccount("ANN");
    constexpr int kRetries = 2;
    // One refusal more than there are retries: with 2 retries, the first request and both repeats
    // are refused, which makes the 3 requests counted below.
    for (int i = 0; i <= kRetries; ++i) session.wiretap().refuseNext("story_list");
    logInAs("Ann", "secret");
    for (int i = 0; i < kRetries; ++i) retry();
    session.untilText("Retry");
    EXPECT_EQ(requests("story_list").size(), 1u + kRetries);

    run("tap ui/btn-back _images/ui/btn-white-L\nwait 1");
    EXPECT_FALSE(UI_Manager::getInstance()->isShowFailed());
    // Logging in starts with a tap on the register panel, so the way back must have removed the
    // pop-up and left that panel usable.
    logInAs("Ann", "secret");
    session.untilScreen("Home");
}

TEST_F(LoginTest, ALoginToAnAccountWithoutANameAsksForOne) {
    addAccount("");
    logInAs("Ann", "secret");
    chooseName("Ann");
    session.untilScreen("Home");
}

TEST_F(LoginTest, TheSocialLoginCanBeTriedAgainAfterACancelAndARefusal) {
    const std::string press = "tap ui_login/register _images/ui/btn-connectWithFb\nwait 4";
    // The outcome holds for the next attempt. A cancelled one must not reach the server.
    JavaHost::setNextSocialLoginOutcome(JavaHost::Outcome::Cancel);
    run(press);
    EXPECT_TRUE(requests("fblogin").empty());
    run("refuse fblogin\n" + press);
    // A refused login must leave no user behind, or the third attempt would not start afresh.
    EXPECT_EQ(Settings::getString("userID"), "");
    run(press);
    chooseName("Ann");
    session.untilScreen("Home");
}

// Where the account came from a panel without a back button, the way back leads to the title, which loads the stored
// account in full.
class LoginWayBackTest;
// A plain function pointer is enough because the lambdas in the table capture nothing. The class
// is declared above since its definition needs this type as its parameter.
struct WayIn {
    const char* name;
    void (*enter)(LoginWayBackTest&);
};
// GoogleTest finds this by the argument's type and prints the name in its messages in place of the
// raw bytes.
void PrintTo(const WayIn& way, std::ostream* out) {
    *out << way.name;
}

// The ways in are public because the lambdas that call them stand outside the class, while the
// helpers they use are protected.
class LoginWayBackTest : public LoginTest, public testing::WithParamInterface<WayIn> {
public:
    void registerAndName() {
        registerAs("Ann", "abc", "abc");
        chooseName("newt");
    }
    void logInAndName() {
        addAccount("");
        logInAs("Ann", "secret");
        chooseName("newt");
    }
    // The edited answer already carries a player name, so this way has no naming step.
    void findNamedAccountSocially() {
        session.wiretap().editNext("fblogin", [](Json::Value& answer) {
            answer["message"] = "Exist playerData found";
            answer["name"] = "NEWT";
        });
        run("tap ui_login/register _images/ui/btn-connectWithFb");
    }
};

const WayIn kWaysIn[] = {
    {"Registered", [](LoginWayBackTest& test) { test.registerAndName(); }},
    {"LoggedInWithoutName", [](LoginWayBackTest& test) { test.logInAndName(); }},
    {"FoundSocially", [](LoginWayBackTest& test) { test.findNamedAccountSocially(); }},
};

TEST_P(LoginWayBackTest, ADocumentThatRetryCannotBringLeavesAWayBackToTheTitle) {
    session.wiretap().refuseNext("story_list");
    GetParam().enter(*this);
    session.untilText("Retry");
    session.tap({200, 200});
    session.untilScreen("Cover");
    EXPECT_FALSE(UI_Manager::getInstance()->isShowFailed());
    run("autoplay");
    EXPECT_EQ(screenClass(), "Home");
    // One request was refused during the login. The other belongs to the title's loading, which
    // therefore fetched the document again.
    EXPECT_EQ(requests("story_list").size(), 2u);
}

// Test names may hold just letters, digits and underscores, so the names in the table must keep to
// these and differ from each other.
INSTANTIATE_TEST_SUITE_P(EachWayIn, LoginWayBackTest, testing::ValuesIn(kWaysIn),
                         [](const testing::TestParamInfo<WayIn>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm
