/*
 * Takes accounts through registration, login, naming and social linking, and checks what the
 * server answers and keeps. The helpers of the fixture fill in the request bodies. A login answers
 * with a token, which a test puts into the shared token before it acts as that player, so the
 * order of logins and assignments decides whose account is used. Some tests restart the server or
 * read its files to see what was really stored.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "server/SeasonedPlayer.h"
#include "server/ServerFixture.h"

namespace server {
namespace {

constexpr char kDigest[] = "5f4dcc3b5aa765d61d8327deb882cf99";
constexpr char kSocialToken[] = "26a6d42070369bdfef8f049be49617bdd60107a4d6697d6e1e21c4c75e438936";

class Accounts : public ServerFixture {
protected:
    // The defaults describe one and the same caller, so a test names just what differs, such as
    // another password or another id.
    Json::Value credentials(const char* endpoint, const std::string& userName, const char* password = kDigest,
                            const char* id = "1") {
        return post(endpoint, object({{"id", id}, {"userName", userName}, {"password", password}, {"token", ""}}));
    }
    Json::Value name(const char* name) { return post("playerName", object({{"token", token}, {"name", name}})); }
    Json::Value social(const char* endpoint, const char* accessToken = kSocialToken) {
        return post(endpoint, object({{"token", token}, {"fb_token", accessToken}}));
    }
};

TEST_F(Accounts, ANewPlayerOwnsWhatTheTutorialShowed) {
    token = credentials("userlogin", "Ann")["token"].asString();
    EXPECT_EQ(name("ANN")["player"]["name"], "ANN");
    // The name has to come back after a restart, which shows that it was stored and not merely
    // held in memory.
    restart();
    const Json::Value login = credentials("userExistinglogin", "Ann");
    EXPECT_EQ(login["name"], "ANN");
    token = login["token"].asString();

    const Json::Value expected = json(
        "{'coin': 36, 'gem': 75, 'key': 16, 'maxKey': 20, 'reRoll': 1, 'swipePoint': 1,"
        " 'exp': 6, 'level': 1, 'storyCount': 1}");
    // Goes through the expected members alone, so the player may have others that are not
    // compared.
    for (const std::string& member : expected.getMemberNames()) EXPECT_EQ(player()[member], expected[member]) << member;
    const Json::Value own = must("own_hero");
    EXPECT_EQ(arrayOf(own["charList"], [](const auto& hero) { return hero["heroID"]; }), json("[1, 4, 5, 6, 8, 26]"));
    // The list of health values runs parallel to the list of heroes, and a new hero has the health
    // of level 1.
    EXPECT_EQ(own["hp"][0], own["charList"][0]["hp_1"]);
    EXPECT_EQ(must("friends_list")["friendList"].size(), 3u);
    EXPECT_EQ(must("mail_count")["mailCount"], 1);
}

TEST_F(Accounts, TakenNamesAndWrongPasswordsAreRefused) {
    join("BOB");
    token = credentials("userlogin", "Ann")["token"].asString();
    // Names are compared without regard to case, even when the request comes with another id.
    EXPECT_EQ(credentials("userlogin", "ann", kDigest, "2")["message"], "same userName in sever");
    // The same name and id with a different password is a clash, not the repeated registration
    // that is accepted further down.
    EXPECT_EQ(credentials("userlogin", "Ann", "another password")["message"], "same userName in sever");
    EXPECT_EQ(credentials("userExistinglogin", "Ann", "wrong")["state"], "fail");
    EXPECT_EQ(credentials("userExistinglogin", "Ann' OR '1'='1")["state"], "fail");
    EXPECT_EQ(credentials("userlogin", "")["state"], "fail");
    EXPECT_EQ(name("bob")["message"], "same name in sever");
    EXPECT_EQ(name("WREN")["message"], "same name in sever");  // a made-up player
    // Ten letters are too many, while the six of SOCIAL are accepted below.
    EXPECT_EQ(name("FARTOOLONG")["state"], "fail");
    token = "Quillmarsh";
    // No player is called ANN yet, so the refusal must come from the unknown token and not from
    // the name.
    EXPECT_EQ(name("ANN")["state"], "fail");
}

TEST_F(Accounts, ARegistrationWhoseAnswerWasLostMakesOneAccount) {
    token = credentials("userlogin", "Ann")["token"].asString();
    const Json::Value first = player();
    // The same id, name and password once more must lead to the same player, with nothing granted
    // a second time.
    token = credentials("userlogin", "Ann")["token"].asString();
    EXPECT_EQ(player(), first);
}

TEST_F(Accounts, NoSecretIsStoredAsItCame) {
    token = credentials("userlogin", "Annabel")["token"].asString();
    must("collect_all_mail");
    // The server is shut down first, so that its files are complete and closed when they are read.
    gameServer.reset();
    std::string stored;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        std::ifstream stream(file.path());
        stored.append(std::istreambuf_iterator<char>(stream), {});
    }
    // Shows that the files do hold the account. Without it the two searches below would also pass
    // on an empty folder.
    EXPECT_NE(stored.find("Annabel"), stored.npos);
    EXPECT_EQ(stored.find(token), stored.npos);
    EXPECT_EQ(stored.find(kDigest), stored.npos);
}

TEST_F(Accounts, TheSocialLoginMakesAnAccountAndFindsItAgain) {
    EXPECT_EQ(social("fblogin", "forged")["state"], "fail");
    const Json::Value first = social("fblogin");
    EXPECT_EQ(first["message"], "Facebook Login ok");
    token = first["token"].asString();
    name("SOCIAL");
    const Json::Value second = social("fblogin");
    EXPECT_EQ(second["message"], "Exist playerData found");
    EXPECT_EQ(second["name"], "SOCIAL");

    // BOB asks with an identity that already belongs to a named account. He is given that
    // account's token instead of a link, so the player from here on is SOCIAL.
    join("BOB");
    const Json::Value found = social("userToFB");
    EXPECT_EQ(found["message"], "Facebook Find success");
    token = found["token"].asString();
    EXPECT_EQ(player()["name"], "SOCIAL");
}

TEST_F(Accounts, LinkingTakesTheIdentityFromAnAccountThatWasNeverNamed) {
    // This account gets no name, and that alone sets the case apart from the one above: the
    // identity moves to ANN, and later social logins lead to her.
    social("fblogin");
    join("ANN");
    EXPECT_EQ(social("userToFB")["message"], "Facebook Link success");
    EXPECT_EQ(social("fblogin")["name"], "ANN");
}

TEST_F(Accounts, AnOldAppIsSentToTheStore) {
    options.minimumAppVersion = 1.3;
    restart();
    // As a float 1.3 is about 1.29999995, slightly below the minimum held as a double, and must
    // still pass.
    EXPECT_EQ(post("appVersion", object({{"appVer", 1.3f}}))["state"], "success");
    const Json::Value answer = post("appVersion", object({{"appVer", 1.0}}));
    EXPECT_EQ(answer["state"], "fail");
    EXPECT_EQ(answer["message"], "update app");
    EXPECT_THAT(answer["android"].asString(), testing::StartsWith("https://"));
}

TEST_F(Accounts, TheSeasonedPlayerHasEveryStageOpen) {
    const SeasonedPlayer seasoned = createSeasonedPlayer(*gameServer);
    token = seasoned.token;
    // A new player has a count of 1, and 22 is the number of the last stage.
    EXPECT_EQ(player()["storyCount"], 22);
    EXPECT_EQ(credentials("userExistinglogin", seasoned.userName)["name"], seasoned.name);
}

}  // namespace
}  // namespace server
