// The debug log of a whole run, from registration through a duel, its chests, a purchase and the inbox, holds no
// login token, password digest or store receipt.
#include <gmock/gmock.h>

#include "core/Md5.h"
#include "core/Navigator.h"
#include "core/Settings.h"
#include "game/GameTest.h"

namespace qm {
namespace {

class WholeRunLogTest : public GameTest {
protected:
    void playOnTo(const std::string& screen) {
        for (int visit = 0; visit < 8 && screenClass() != screen; ++visit) run("autoplay");
        session.untilScreen(screen);
    }

    VerboseLog log;
};

TEST_F(WholeRunLogTest, HoldsNoTokenDigestOrReceipt) {
    registerNewcomer("Bea", "marshlight", "bea9");
    run("wait 3");

    navigator().showPreparation(0);
    session.untilScreen("Preparation");
    playOnTo("Home");
    navigator().showShop(ShopList::Gem);
    run("until screen Shop\nwait 1.5\ntap ui_shop/shop-btn _images/ui/btn-green 1\nwait 1\n"
        "tap ui_alert/alert-small _images/ui/btn-orange2\nuntil text Thank you\nwait 1");
    navigator().showInbox();
    run("until screen Inbox\nwait 3\ntap ui_inbox/inbox-user-btn _images/ui/btn-green-small 1\nwait 3");

    const Json::Value purchase = requests("ANDROID_IAB_add_money").at(0);
    ASSERT_THAT(log.text(), testing::HasSubstr("finish_game id"));
    ASSERT_THAT(log.text(), testing::HasSubstr("collect_mail id"));
    for (const std::string& secret : {Settings::getString("token"), md5("marshlight"),
                                      purchase["signtureReceipt"].asString(), purchase["itemDataReceipt"].asString()}) {
        ASSERT_FALSE(secret.empty());
        EXPECT_THAT(log.text(), testing::Not(testing::HasSubstr(secret)));
    }
}

}  // namespace
}  // namespace qm
