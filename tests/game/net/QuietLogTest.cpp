// What the debug log may hold while a newcomer registers, chooses a name and buys: no secret and no whole answer.
#include <gmock/gmock.h>

#include "core/Md5.h"
#include "core/Settings.h"
#include "engine/Log.h"
#include "game/GameTest.h"

namespace qm {
namespace {

class QuietLogTest : public GameTest {
protected:
    QuietLogTest() {
        logging::setVerbose(true);
        logging::setSink([this](std::string_view line) { (log += line) += '\n'; });
    }
    ~QuietLogTest() override { logging::setVerbose(false); }

    void fill(const std::string& panel, const std::string& field, const std::string& text) {
        session.tap(panel, field);
        session.type(text);
    }

    std::string log;
};

TEST_F(QuietLogTest, NoSecretOrWholeAnswerIsLogged) {
    for (const char* seen : {"isGoToLogin", "tutorial_home", "tutorial_team", "tutorial_preparation"}) {
        Settings::setFlag(seen, true);
    }
    run("until screen Cover\nautoplay\nuntil screen Login\nwait 1");
    fill("ui_login/register", "field-user", "Ann");
    fill("ui_login/register", "field-password", "hush");
    fill("ui_login/register", "field-passwordConfirm", "hush");
    session.tap("ui_login/register", "_images/ui/btn-orange");
    run("until text Tell us your name\nwait 1");
    fill("ui_login/register-name", "field-user", "marsh7");
    session.tap("ui/btn-ok", "_images/ui/btn-orange-R");
    run("until screen Home\nwait 3\ntap ui_home/home gem\nuntil screen Shop\nwait 1.5\n"
        "tap ui_shop/shop-btn _images/ui/btn-green 1\nwait 1\ntap ui_alert/alert-small _images/ui/btn-orange2\n"
        "until text Thank you\nwait 1");

    const Json::Value purchase = requests("ANDROID_IAB_add_money").at(0);
    ASSERT_THAT(log, testing::HasSubstr("purchaseDiamond60Callback"));
    for (const std::string& secret :
         {Settings::getString("token"), md5("hush"), purchase["signtureReceipt"].asString(),
          purchase["itemDataReceipt"].asString(), std::string("\"state\""), std::string("\"player\"")}) {
        ASSERT_FALSE(secret.empty());
        EXPECT_THAT(log, testing::Not(testing::HasSubstr(secret)));
    }
}

}  // namespace
}  // namespace qm
