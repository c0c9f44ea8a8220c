/*
 * Creates accounts, signs players in, ties them to a social identity, names them and checks the
 * app's version. The sign-in paths end in a fresh token, which later requests send back to be
 * turned into a player again. Players are handled as copies, so a change has to be saved through
 * the store to last, and a new player is saved before a token is issued for it.
 */
#include "server/rules/Accounts.h"

#include <strings.h>

namespace server {
namespace {

constexpr std::size_t kLongestUserName = 16;
constexpr std::size_t kLongestPlayerName = 8;
constexpr std::size_t kLongestPassword = 128;
constexpr int kSaltBytes = 16;
constexpr std::size_t kFriendCodeLength = 8;
constexpr std::string_view kFriendCodeLetters = "ABCDEFGHJKLMNPRSTUVWXYZ23456789";  // none that look alike

// The local social network knows one person, whose access token is signed with the payload key.
constexpr char kLocalSocialId[] = "100000000000001";

// Counts bytes rather than letters, and takes printable ASCII alone: the bytes of an accented
// letter in UTF-8 lie outside the range whether char is signed or not.
bool isValidName(const std::string& name, std::size_t longest) {
    const auto isPrintable = [](char letter) { return letter >= ' ' && letter <= '~'; };
    return !name.empty() && name.size() <= longest && std::ranges::all_of(name, isPrintable);
}

std::string unusedFriendCode(const World& world) {
    std::string code;
    while (code.size() < kFriendCodeLength) {
        code += kFriendCodeLetters[world.random.between(0, kFriendCodeLetters.size() - 1)];
    }
    // A code already taken is dropped whole and drawn again. With 31 letters in 8 places there are
    // about 850 billion codes, so the recursion hardly ever goes deep.
    return world.store.withFriendCode(code) ? unusedFriendCode(world) : code;
}

// Starts with what the tutorial has shown the player to own. Not saved yet.
Player newPlayer(const World& world) {
    const Economy::NewPlayer& start = world.economy.newPlayer;
    Player player{.id = world.store.nextPlayerId(),
                  .friendCode = unusedFriendCode(world),
                  .experience = start.experience,
                  .lastKeyTime = world.now,
                  .team = start.team,
                  .magic = world.catalogue.unlimitedMagic(),
                  .friends = start.friends};
    grant(world, player, start.holdings);
    deliver(world, player, {.text = kWelcomeMail, .gift = start.welcomeGift});
    return player;
}

// The caller fills in the player, the rounds and perhaps a request id; the salt and the stretched
// password are added here, to this function's own copy. The checks come first, so a refused name
// costs no stretching.
void addLogin(const World& world, const std::string& userName, const std::string& password, Login login) {
    require(isValidName(userName, kLongestUserName), "bad userName");
    require(!password.empty() && password.size() <= kLongestPassword, "bad password");
    require(!world.store.loginOf(userName), "same userName in sever");
    login.salt = randomHex(kSaltBytes);
    login.stretchedPassword = stretchPassword(password, login.salt, login.rounds);
    world.store.addLogin(userName, login);
}

// Uses the salt and rounds kept in the login, not the current option, so that logins made with
// another number of rounds still match.
bool passwordFits(const Login& login, const std::string& password) {
    return sameSecret(login.stretchedPassword, stretchPassword(password, login.salt, login.rounds));
}

// Changes the player in memory; saving is left to the caller. Finding the player itself under the
// name is no clash, which lets a repeated request succeed.
void giveName(const World& world, Player& player, const std::string& name) {
    require(isValidName(name, kLongestPlayerName), "bad name");
    const std::optional<Player> namesake = world.store.withName(name);
    const bool isMadeUp = std::ranges::any_of(world.catalogue.madeUpPlayers, [&](const Player& other) {
        return strcasecmp(other.name.c_str(), name.c_str()) == 0;
    });
    require(!isMadeUp && (!namesake || namesake->id == player.id), "same name in sever");
    player.name = name;
}

Json::Value admit(const World& world, const Player& player, const char* message) {
    Json::Value answer = object({{"token", world.store.issueToken(player.id)}, {"message", message}});
    answer["name"] = player.name;  // even when empty, so that the device forgets an earlier account's name
    return answer;
}

Player caller(const AccountCall& call) {
    std::optional<Player> player = call.store.withToken(call.request.text("token"));
    require(player.has_value(), "unknown token");
    return *player;
}

std::string verifiedSocialId(const AccountCall& call) {
    const std::string expected = call.key.sign(std::string("social:") + kLocalSocialId);
    require(sameSecret(call.request.text("fb_token"), expected), "bad fb_token");
    return kLocalSocialId;
}

// Replaces quantities instead of adding to them. For a hero the quantity is a level, so 0 is
// refused, while 0 coins or 0 copies of a magic card are accepted. A card id of 0 marks a
// currency, which goes to the wallet.
void setHoldings(const World& world, Player& player, const std::map<std::string, int>& holdings) {
    for (const auto& [item, quantity] : holdings) {
        const int card = Prize{item}.cardId();
        const bool isHero = world.catalogue.findHero(card);
        require(world.catalogue.knowsItem(item), "unknown item");
        require(isHero ? quantity >= 1 && quantity <= kMaxHeroLevel : quantity >= 0, "bad quantity");
        (card ? player.cards[card] : player.wallet[item]) = quantity;
    }
}

void addMadeUpFriends(const World& world, Player& player, int count) {
    // With 2 friends, a count of 5 and a limit of 6, the goal is 6 and 4 are added. Fewer are
    // added when the made-up players run out.
    const std::size_t wanted = std::min<std::size_t>(player.friends.size() + count, world.economy.maxFriends);
    const auto& madeUp = world.catalogue.madeUpPlayers;
    for (auto other = madeUp.rbegin(); other != madeUp.rend() && player.friends.size() < wanted; ++other) {
        if (!contains(player.friends, other->id)) player.friends.push_back(other->id);
    }
}

}  // namespace

Json::Value registerAccount(AccountCall& call) {
    const std::string userName = call.request.text("userName");
    const std::string password = call.request.text("password");
    const std::string requestId = call.request.text("id");
    const std::optional<Login> earlier = call.store.loginOf(userName);
    // A request sent again after its answer was lost ends as a login instead of failing on its own
    // user name. The ids are compared first, so the costly stretching is skipped when they differ.
    if (earlier && earlier->requestId == requestId && passwordFits(*earlier, password)) return logIn(call);

    const Player player = newPlayer(call);
    addLogin(call, userName, password,
             {.playerId = player.id, .rounds = call.options.passwordRounds, .requestId = requestId});
    call.store.save(player);
    return admit(call, player, "account created");
}

Json::Value logIn(AccountCall& call) {
    const std::optional<Login> login = call.store.loginOf(call.request.text("userName"));
    // An unknown name and a wrong password get the same answer, which does not tell which of the
    // two was wrong.
    require(login && passwordFits(*login, call.request.text("password")), "wrong userName or password");
    return admit(call, call.store.withId(login->playerId).value(), "login ok");
}

Json::Value logInSocially(AccountCall& call) {
    const std::string socialId = verifiedSocialId(call);
    std::optional<Player> player = call.store.withSocialId(socialId);
    if (!player) {
        player = newPlayer(call);
        player->socialId = socialId;
        call.store.save(*player);
    }
    return admit(call, *player, player->name.empty() ? "Facebook Login ok" : "Exist playerData found");
}

Json::Value linkSocialIdentity(AccountCall& call) {
    Player player = caller(call);
    const std::string socialId = verifiedSocialId(call);
    std::optional<Player> owner = call.store.withSocialId(socialId);
    // If another account with a name holds the identity, the device is moved to that account and
    // the caller's own stays unlinked. If the caller already holds it, linking again changes
    // nothing.
    if (owner && owner->id != player.id) {
        if (!owner->name.empty()) return admit(call, *owner, "Facebook Find success");
        // An account that never got its name has never been played, and gives the identity up.
        owner->socialId.clear();
        // The former owner is saved first, so that two accounts do not hold the identity at once.
        call.store.save(*owner);
    }
    player.socialId = socialId;
    call.store.save(player);
    return admit(call, player, "Facebook Link success");
}

Json::Value choosePlayerName(AccountCall& call) {
    Player player = caller(call);
    giveName(call, player, call.request.text("name"));
    call.store.save(player);
    return object({{"player", playerDocument(call, player)}});
}

Json::Value checkAppVersion(AccountCall& call) {
    // The app's version is a float, which may fall just short of the same decimal as a double.
    const auto version = static_cast<float>(std::clamp(call.request.number("appVer"), 0.0, 1e9));
    if (version >= static_cast<float>(call.options.minimumAppVersion)) return {};
    return object({{"state", "fail"}, {"message", "update app"}, {"android", call.catalogue.events.storePage}});
}

std::string setUpAccount(const World& world, const AccountSetup& setup, int passwordRounds) {
    Player player = newPlayer(world);
    // The digest is stretched like any password, so a login must send this same digest as its
    // password.
    addLogin(world, setup.userName, setup.passwordDigest, {.playerId = player.id, .rounds = passwordRounds});
    if (!setup.playerName.empty()) giveName(world, player, setup.playerName);
    // Runs after newPlayer has granted the starting holdings, so the quantities given here win
    // over those.
    setHoldings(world, player, setup.holdings);
    player.experience = std::max(player.experience, setup.experience);
    player.stagesCleared = setup.stagesCleared;
    addMadeUpFriends(world, player, setup.extraFriends);
    for (const AccountSetup::Gift& gift : setup.mails) {
        require(world.catalogue.knowsItem(gift.item), "unknown item");
        deliver(world, player, {.text = kGiftMail, .gift = {gift.item, gift.quantity}});
    }
    world.store.save(player);
    return world.store.issueToken(player.id);
}

}  // namespace server
