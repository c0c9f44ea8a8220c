// Friendships, which are mutual, the keys that friends send each other, and the codes typed on the friend screen.
#include "server/rules/Commands.h"

namespace server {
namespace {

// Made-up players keep nothing, so there is nothing to change for them.
template <class Change>
void changeIfReal(Call& call, int playerId, Change change) {
    // This is a copy, so the change is lost unless it is saved below. It must not be used for the
    // calling player, whose own record is saved after the command and would overwrite it.
    std::optional<Player> other = call.store.withId(playerId);
    if (!other) return;
    change(*other);
    call.store.save(*other);
}

// Allows one key a day for each friend: keysSentTo is part of today, which is replaced when a new
// day begins.
bool canSendKey(const Player& player, int friendId) {
    return contains(player.friends, friendId) && !contains(player.today.keysSentTo, friendId);
}

// The sender gains a key as well.
void sendKeyTo(Call& call, int friendId) {
    // A made-up friend gets no mail, yet the sender is still marked, rewarded and counted below.
    changeIfReal(call, friendId, [&](Player& other) {
        deliver(call, other, {.sender = call.player.id, .text = kKeyMail, .gift = {kKey}});
    });
    call.player.today.keysSentTo.push_back(friendId);
    grant(call, call.player, Prize{kKey});
    countForQuests(call.player, "sendkeyToFriend");
}

Json::Value friendListNaming(Call& call, int friendId) {
    Json::Value answer = friendList(call);
    answer["friend"]["friendID"] = friendId;
    return answer;
}

// Made-up players are searched first, so their codes take precedence over those in the store.
std::optional<Player> ownerOfCode(const Call& call, const std::string& code) {
    const auto& madeUp = call.catalogue.madeUpPlayers;
    const auto found = std::ranges::find(madeUp, code, &Player::friendCode);
    return found != madeUp.end() ? *found : call.store.withFriendCode(code);
}

Json::Value addFriend(Call& call, const std::string& code) {
    const std::optional<Player> other = ownerOfCode(call, code);
    // The player's own code and that of someone whose name is still empty get the same refusal as
    // an unknown code.
    require(other && other->id != call.player.id && !other->name.empty(), "no such code");
    require(!contains(call.player.friends, other->id), "already is friend");
    const int limit = call.economy.maxFriends;
    // Both lists need room, since both grow: with a limit of 50, a player with 49 friends passes
    // and one with 50 is refused.
    require(std::ssize(call.player.friends) < limit && std::ssize(other->friends) < limit, "fd list is full");
    // The caller's half is saved by run after the command and the other half at once, both inside
    // one transaction, so neither is stored alone.
    call.player.friends.push_back(other->id);
    changeIfReal(call, other->id, [&](Player& real) { real.friends.push_back(call.player.id); });

    Json::Value answer = friendListNaming(call, other->id);
    answer["message"] = "friend added";
    return answer;
}

Json::Value claimGift(Call& call, const std::string& code, const GiftCode& gift) {
    // The moment of expiry is already too late: a code that expires at 1000 works at 999 and not
    // at 1000.
    require(gift.expires == 0 || call.now < gift.expires, "code is out day");
    require(!contains(call.player.giftCodesUsed, code), "code already claim");
    call.player.giftCodesUsed.push_back(code);
    deliver(call, call.player, {.text = kGiftMail, .gift = gift.gift});

    Json::Value answer = friendList(call);
    answer["message"] = "gift sent";
    return answer;
}

}  // namespace

Json::Value friendList(Call& call) {
    const auto entryOf = [&](int id) {
        // Each id in the friend list must lead to a player, real or made up, because value()
        // throws on an empty result.
        Json::Value entry = profileOf(call.findPlayer(id).value());
        entry["friendID"] = id;
        entry["canSendKey"] = canSendKey(call.player, id);
        return entry;
    };
    return object({{"maxFriend", call.economy.maxFriends}, {"friendList", arrayOf(call.player.friends, entryOf)}});
}

// Someone who has ended the friendship from the other side is gone already, which is no reason to refuse.
Json::Value removeFriends(Call& call) {
    for (const int id : call.request.integers("friends")) {
        // An id that was not in the caller's list is passed over, so the other player's list stays
        // untouched.
        if (std::erase(call.player.friends, id) == 0) continue;
        changeIfReal(call, id, [&](Player& other) { std::erase(other.friends, call.player.id); });
    }
    return friendList(call);
}

Json::Value sendKey(Call& call) {
    const int friendId = call.request.integer("friendID");
    require(canSendKey(call.player, friendId), "cannot send a key");
    sendKeyTo(call, friendId);
    return friendListNaming(call, friendId);
}

Json::Value sendKeyToAll(Call& call) {
    // The loop runs over friends while sendKeyTo appends to keysSentTo, a different list, so
    // sending does not disturb it.
    for (const int friendId : call.player.friends) {
        if (canSendKey(call.player, friendId)) sendKeyTo(call, friendId);
    }
    return friendList(call);
}

Json::Value enterCode(Call& call) {
    const std::string code = call.request.text("friendCode");
    const auto gift = call.economy.giftCodes.find(code);
    const bool isGift = gift != call.economy.giftCodes.end();
    // A text that is both a gift code and someone's friend code is treated as the gift.
    Json::Value answer = isGift ? claimGift(call, code, gift->second) : addFriend(call, code);
    answer["list"] = playerHeroes(call)["list"];  // the game stores this answer as its hero list too
    return answer;
}

}  // namespace server
