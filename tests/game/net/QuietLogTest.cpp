// What the debug log may hold while a newcomer registers, chooses a name and buys: no secret and no whole answer.
#include <gmock/gmock.h>

#include "core/Md5.h"
#include "core/Settings.h"
#include "game/GameTest.h"

namespace qm {
namespace {

class QuietLogTest : public GameTest {
protected:
    VerboseLog log;
};

TEST_F(QuietLogTest, NoSecretOrWholeAnswerIsLogged) {
    registerNewcomer("Ann", "hush", "marsh7");
    run("wait 3\ntap ui_home/home gem\nuntil screen Shop\nwait 1.5\n"
        "tap ui_shop/shop-btn _images/ui/btn-green 1\nwait 1\ntap ui_alert/alert-small _images/ui/btn-orange2\n"
        "until text Thank you\nwait 1");

    const Json::Value purchase = requests("ANDROID_IAB_add_money").at(0);
    ASSERT_THAT(log.text(), testing::HasSubstr("purchaseDiamond60Callback"));
    for (const std::string& secret :
         {Settings::getString("token"), md5("hush"), purchase["signtureReceipt"].asString(),
          purchase["itemDataReceipt"].asString(), std::string("\"state\""), std::string("\"player\"")}) {
        ASSERT_FALSE(secret.empty());
        EXPECT_THAT(log.text(), testing::Not(testing::HasSubstr(secret)));
    }
}

}  // namespace
}  // namespace qm
