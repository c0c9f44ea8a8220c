// What the link does for a change whose screen is no longer there to take its answer, and for the paid receipts that a
// new-login order takes out of the queue.
#include <algorithm>
#include <utility>

#include "core/Settings.h"
#include "core/UserEncryptionUtil.h"
#include "engine/Log.h"
#include "net/Commands.h"
#include "net/PelkoComm.h"

namespace qm {
namespace {

// A document that the answer to a change carries besides the player's data, with the member that holds it (none: the
// whole answer), as the screen that made the change keeps it.
struct Carried {
    std::string_view type;
    Document document;
    std::string_view member = {};
};
constexpr Carried kCarried[] = {
    {"collect_mail", Document::MailList},
    {"collect_mail", Document::PlayerHero, "hero"},
    {"collect_mail", Document::OwnHero, "ownHero"},
    {"collect_mail", Document::OwnPlayerHero, "ownPlayerHero"},
    {"collect_all_mail", Document::MailList},
    {"buy_card_pack", Document::PlayerHero},
    {"redeem_hero", Document::PlayerHero},
    {"search_friends", Document::FriendList},
    {"search_friends", Document::PlayerHero},
    {"edit_friends", Document::FriendList},
    {"send_key", Document::FriendList},
    {"send_key_all", Document::FriendList},
};

constexpr std::string_view kChests[] = {"open_treasure_with_key", "open_treasure_with_gem"};

// Whether the change brought a card, whose copies and levels only the card documents hold, asked for anew. What
// "collect all" brought is not in its answer, so it may have been a card; a new friend brings a helper.
bool bringsCard(JsonView answer) {
    const std::string type = answer["type"].asString();
    if (type == "buy_card_pack" || type == "redeem_hero" || type == "collect_all_mail") return true;
    if (std::ranges::count(kChests, type) > 0) return answer["treasure"]["item"].isNumber();
    if (type == "collect_mail") return UserEncryptionUtil::toInteger(answer["content"]["gift"].asString()) >= 1;
    return type == "search_friends" && answer["message"].asString() == "friend added";
}

bool isReceipt(JsonView request) {
    const Command* command = findCommand(request["type"].asString());
    return command && command->thenAnnounces == EVENT_PURCHASE_DONE;
}

int playerOfCachedData(const PelkoComm& link) {
    return link.read(Document::PlayerData)["player"]["playerID"].asInt();
}

}  // namespace

// The screen that made the change would have kept what its answer carries and asked again for what it does not. Once
// that screen has gone the link does the same, so that every screen shows what the server has done, and the one on
// top shows it at once.
void PelkoComm::keepLateAnswer(JsonView answer) {
    if (!answer.succeeded()) return;
    const std::string type = answer["type"].asString();
    adopt(Document::PlayerData, answer);
    for (const Carried& carried : kCarried) {
        if (carried.type != type || !adopt(carried.document, answer, carried.member)) continue;
        if (carried.document == Document::MailList) mailCount = answer["mails"].size();
    }
    if (bringsCard(answer)) refreshCards();
    notifyPelkoCommListener(EVENT_LATE_ANSWER);
}

void PelkoComm::refreshCards() {
    getPlayerHero();
    getPlayerMagic();
    getOwnHeroData();
    getOwnPlayerHeroData();
}

// A new-login order carries out nothing of the post, and the player has paid for each receipt in it, so they wait for
// that player's next login. Nothing of them is stored: after a restart the store delivers again what it was not told
// was credited.
void PelkoComm::setReceiptsAside() {
    const int player = playerOfCachedData(*this);
    if (player == 0) return;
    for (const Json::Value& request : _messagesPending) {
        if (isReceipt(request)) heldReceipts.push_back(request);
    }
    if (!heldReceipts.empty()) receiptOwner = player;
}

// Once the player data of a new login has come, the receipts go to the server again with its token if it is the player
// who paid, and are dropped for another. The shop that sent them has gone, so their answers are late ones.
void PelkoComm::resumeReceipts() {
    const int player = playerOfCachedData(*this);
    if (player == 0 || Settings::getString("token").empty()) return;
    std::vector<Json::Value> receipts = std::exchange(heldReceipts, {});
    if (player != receiptOwner)
        return debugLog("drop %d receipts of another player", static_cast<int>(receipts.size()));
    for (Json::Value& receipt : receipts) {
        const std::string type = receipt["type"].asString();
        queueCommand(type, std::move(receipt));
        Asked& queued = asked[_messagesPending.back()["id"].asString()];
        queued.byScene = true;
        queued.scene = nullptr;
    }
}

}  // namespace qm
