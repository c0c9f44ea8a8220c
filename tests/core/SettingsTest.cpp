#include "core/Settings.h"

#include <gtest/gtest.h>

#include "core/Config.h"
#include "core/EncrytionUtil.h"
#include "core/UserEncryptionUtil.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "support/TemporaryFolder.h"

namespace qm {
namespace {

std::string scrambled(std::string text, int (*form)(std::string&, const char*) = EncrytionUtil::XORM_ENCRYPT_SP) {
    form(text, Config::passPhrase());
    return text;
}

TEST(Scrambling, KeepsTheStoredFormats) {
    std::string text = "Ab\xff";
    EXPECT_EQ(EncrytionUtil::XORM_ENCRYPT_SP(text, "AB"), 0);
    EXPECT_EQ(text, "aacalo");
    EXPECT_EQ(EncrytionUtil::XORM_DECRYPT_SP(text, "AB"), 0);
    EXPECT_EQ(text, "Ab\xff");

    text = "-Abc";
    EXPECT_EQ(EncrytionUtil::XORM(text, 1, 3, "AB"), 0);
    EXPECT_EQ(text, "-A \"");
    for (const auto& [first, last] : {std::pair(-1, 2), std::pair(2, 1), std::pair(0, 4)}) {
        EXPECT_EQ(EncrytionUtil::XORM(text, first, last, "AB"), -1);
    }
    EXPECT_EQ(EncrytionUtil::XORM_ENCRYPT_SP(text, ""), -1);
    EXPECT_EQ(text, "-A \"");
}

class SettingsTest : public testing::Test {
protected:
    SettingsTest() { restart(); }
    void restart() { SettingsStore::open(folder.path() + "/settings"); }

    TemporaryFolder folder;
};

TEST_F(SettingsTest, SurviveARestart) {
    EXPECT_EQ(Settings::getInt("wins"), 0);
    Settings::setString("playerName", "羽毛沼澤的勇者");
    Settings::setString("wins", " -12 so far");
    Settings::increase("wins", 15);
    restart();
    EXPECT_EQ(Settings::getString("playerName"), "羽毛沼澤的勇者");
    EXPECT_EQ(Settings::getInt("wins"), 3);
    EXPECT_EQ(UserEncryptionUtil::getIntegerForKey(nullptr, "wins", Config::passPhrase()), 0);
}

TEST_F(SettingsTest, AnOlderEntryIsUpgradedAndKept) {
    const std::string olderKey = scrambled("language", EncrytionUtil::Encryt_v1);
    EXPECT_FALSE(isChinese());
    SettingsStore::shared()->set(olderKey, scrambled("1", EncrytionUtil::Encryt_v1));
    EXPECT_TRUE(isChinese());
    restart();
    EXPECT_EQ(SettingsStore::shared()->get(scrambled("language"), ""), scrambled("1"));
    EXPECT_NE(SettingsStore::shared()->get(olderKey, ""), "");
}

TEST_F(SettingsTest, ADamagedValueIsHandedBackAndLoggedOnce) {
    int lines = 0;
    logging::setVerbose(true);
    logging::setSink([&](std::string_view) { ++lines; });
    for (const char* damaged : {"abc", "az", ""}) {
        SettingsStore::shared()->set(scrambled("token"), damaged);
        for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Settings::getString("token"), damaged);
    }
    logging::setSink({});
    logging::setVerbose(false);
    EXPECT_EQ(lines, 3);
}

}  // namespace
}  // namespace qm
