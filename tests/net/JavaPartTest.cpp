/*
 * Calls the Java part through its native wrappers, and once an entry point as Java itself would,
 * and checks what arrives in the server link, the settings and the log. What Java reports takes
 * effect only as frames run, so a test that needs a report lets a tenth of a second pass with wait
 * before it looks. A preset outcome holds for one purchase or login; the next one without a preset
 * succeeds.
 */
#include "net/Cryptor_android.h"
#include "net/FacebookInterface_android.h"
#include "net/Java.h"
#include "net/LinkTest.h"
#include "net/PaymentInterface_android.h"

extern "C" void Java_com_tallowfen_x_x_getPurchaseItem(JNIEnv*, jclass, jobjectArray, jintArray, jstring, jint);

namespace qm {
namespace {

using JavaHost::Outcome;
using JavaPartTest = LinkTest;
using Payment = PaymentInterface_android;
using Social = FacebookInterface_android;

TEST_F(JavaPartTest, TheCipherCarriesAnyTextAndNoticesTampering) {
    const std::string& key = Config::payloadKey();
    // The last two characters lie beyond U+FFFF: four bytes each in UTF-8 but a surrogate pair in
    // Java, so they come back intact only if both sides convert the text properly.
    const std::string text = "Quill 羽毛 𠮷🎲";
    std::string wire = Cryptor_android::encryptWithKey(text, key);
    EXPECT_THAT(wire, testing::MatchesRegex("[A-Za-z0-9_-]+"));
    EXPECT_NE(Cryptor_android::encryptWithKey(text, key), wire);
    EXPECT_EQ(Cryptor_android::decryptWithKey(wire, key), text);

    EXPECT_EQ(Cryptor_android::decryptWithKey(wire, std::string(32, '0')), "");
    EXPECT_EQ(Cryptor_android::decryptWithKey("\xff?", key), "");
    // Whatever stood here, the character changes: an 'A' becomes a 'B' and anything else an 'A'.
    wire[20] = wire[20] == 'A' ? 'B' : 'A';
    EXPECT_EQ(Cryptor_android::decryptWithKey(wire, key), "");
}

TEST_F(JavaPartTest, ReportsTakeEffectOnlyOnTheMainThread) {
    Payment::getInternetConnection();
    Payment::getPurchasePrice();
    JavaHost::waitUntilIdle();
    // Java has finished by now, but no frame has run, so the country is still empty. The six
    // frames of the next wait bring it in.
    EXPECT_EQ(serverLink().getUserCountry(), "");
    wait(0.1);
    EXPECT_TRUE(serverLink().getInternetConnection());
    EXPECT_EQ(serverLink().getUserCountry(), "US");
    EXPECT_THAT(serverLink().getProductIdList(), testing::Contains("com.pelko.30rerolls"));
    EXPECT_THAT(serverLink().getProductPriceList(), testing::AllOf(testing::SizeIs(10), testing::Each(testing::Gt(0))));
}

TEST_F(JavaPartTest, PricesAreCutToWholeUnitsAndTheShorterListCounts) {
    // Prices come in millionths and are cut, not rounded: 990'000 becomes 0 and 1'990'000 becomes
    // 1. The third id has no price and is dropped.
    serverLink().android_Price_notify({"a", "b", "c"}, {990'000, 1'990'000}, "HK", 3, 0);
    EXPECT_EQ(serverLink().getProductPriceList(), (std::vector{0, 1}));
    EXPECT_THAT(serverLink().getProductIdList(), testing::ElementsAre("a", "b"));
}

TEST_F(JavaPartTest, APriceReportMayHoldNullsAndUnevenArrays) {
    JavaVM* machine = nullptr;
    JNIEnv* env = nullptr;
    JNI_GetCreatedJavaVMs(&machine, 1, nullptr);
    machine->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    const jobjectArray threeNullIds = env->NewObjectArray(3, env->FindClass("java/lang/String"), nullptr);

    Java_com_tallowfen_x_x_getPurchaseItem(env, nullptr, nullptr, nullptr, nullptr, 0);
    // Three ids meet two prices, so two entries remain, and each null id turns into an empty text.
    Java_com_tallowfen_x_x_getPurchaseItem(env, nullptr, threeNullIds, env->NewIntArray(2), nullptr, 0);
    wait(0.1);
    EXPECT_THAT(serverLink().getProductIdList(), testing::ElementsAre("", ""));
}

TEST_F(JavaPartTest, AMissingMethodGivesNothingAndSparesTheNextCall) {
    EXPECT_EQ(Java::askString("noSuchMethod"), "");
    EXPECT_FALSE(Java::askFlag("noSuchMethod"));
    EXPECT_THAT(log, testing::HasSubstr("noSuchMethod"));
    // A Java exception left pending by the failed look-ups would spoil the next JNI call, so a
    // working cipher shows that none was left.
    EXPECT_NE(Cryptor_android::encryptWithKey("text", Config::payloadKey()), "");
}

TEST_F(JavaPartTest, ACancelledOrFailedPurchaseQueuesNothing) {
    JavaHost::setNextPurchaseOutcome(Outcome::Cancel);
    Payment::purchase30Key();
    JavaHost::setNextPurchaseOutcome(Outcome::Fail);
    Payment::purchase30Key();
    EXPECT_EQ(wait(0.1), (Codes{EVENT_PURCHASE_CANCEL, EVENT_PURCHASE_FAIL}));
    EXPECT_FALSE(serverLink().isPending(EVENT_ADD_KEY));

    Payment::purchase30Key();
    wait(0.1);
    EXPECT_TRUE(serverLink().isPending(EVENT_ADD_KEY));
}

TEST_F(JavaPartTest, TheSocialLoginLeavesItsMarksInTheSettings) {
    JavaHost::setNextSocialLoginOutcome(Outcome::Cancel);
    Social::FacebookLogin(true);
    wait(0.1);
    EXPECT_FALSE(Settings::getFlag("isLoginFacebook"));
    EXPECT_EQ(Social::getAndroidFacebookToken(), "");

    Social::FacebookLogout();
    Social::FacebookLogin(true);
    wait(0.1);
    EXPECT_TRUE(Settings::getFlag("isLoginFacebook"));
    EXPECT_TRUE(Social::isLogin());
    const std::string userId = Social::getAndroidFacebookUserID();
    EXPECT_THAT(Social::getAndroidFacebookImage(), testing::HasSubstr(userId));
    EXPECT_NE(Social::getAndroidFacebookPermission(), "");

    Social::FacebookLogout();
    wait(0.1);
    EXPECT_FALSE(Settings::getFlag("isLoginFacebook"));
    // Logging out clears the flag but keeps the user id.
    EXPECT_EQ(Settings::getString("userID"), userId);
}

TEST_F(JavaPartTest, LeavingForTheStoreClosesTheGame) {
    Payment::linkQuillmarshStore("https://store.example/quillmarsh");
    Payment::exit();
    EXPECT_TRUE(closed);
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("Java")));
}

}  // namespace
}  // namespace qm
