// The requests that travel alone: registering, the two kinds of login, the player's name and the version check.
#pragma once

#include "server/GameServer.h"
#include "server/rules/Rules.h"

namespace server {

struct AccountCall : World {
    const Options& options;
    Request request;
};

// Each returns the members of its answer, or throws a Refusal. Sent again, each has the same outcome, though with a
// token of its own: the first one cannot be repeated, since only its hash is kept.
Json::Value registerAccount(AccountCall& call);
Json::Value logIn(AccountCall& call);
Json::Value logInSocially(AccountCall& call);
Json::Value linkSocialIdentity(AccountCall& call);
Json::Value choosePlayerName(AccountCall& call);
Json::Value checkAppVersion(AccountCall& call);

// Returns the login token.
std::string setUpAccount(const World& world, const AccountSetup& setup, int passwordRounds);

}  // namespace server
