// The inbox. Each mail carries one gift and waits for a limited time.
#include "server/rules/Commands.h"

namespace server {
namespace {

constexpr int kGameAsSenderText = 95400;

Json::Value mailEntry(const World& world, const Mail& mail) {
    const std::optional<Player> sender = world.findPlayer(mail.sender);
    return object({{"mailID", mail.id},
                   {"senderID", mail.sender},
                   {"fdName", sender ? sender->name : ""},
                   {"fdLv", sender ? sender->level() : 0},
                   {"facebookID", sender ? sender->socialId : ""},
                   {"titleID", kGameAsSenderText},
                   {"contentID", mail.text},
                   {"rank", mail.rank},
                   {"gift", mail.gift.item},
                   {"giftQty", mail.gift.quantity},
                   {"remainder", (mail.expires - world.now + kDay - 1) / kDay}});
}

// The game stores these in place of the answers to the commands that they come from.
Json::Value asAnswer(Json::Value document) {
    document["state"] = "success";
    return document;
}

}  // namespace

// The newest mail comes first.
void deliver(const World& world, Player& player, Mail mail) {
    mail.id = ++player.lastMailId;
    mail.expires = world.now + world.economy.mailDays * kDay;
    player.mails.insert(player.mails.begin(), std::move(mail));
}

Json::Value mailList(Call& call) {
    return object({{"mails", arrayOf(call.player.mails, [&](const Mail& mail) { return mailEntry(call, mail); })}});
}

Json::Value mailCount(Call& call) {
    return object({{"mailCount", static_cast<int>(call.player.mails.size())}});
}

Json::Value collectMail(Call& call) {
    std::vector<Mail>& mails = call.player.mails;
    const auto mail = std::ranges::find(mails, call.request.integer("mailID"), &Mail::id);
    require(mail != mails.end() && mail->sender == call.request.integer("senderID"), "no such mail");
    const Json::Value content = mailEntry(call, *mail);
    grant(call, call.player, mail->gift);
    mails.erase(mail);

    Json::Value answer = mailList(call);
    answer["content"] = content;
    answer["hero"] = asAnswer(playerHeroes(call));
    answer["ownHero"] = asAnswer(ownHeroes(call));
    answer["ownPlayerHero"] = asAnswer(ownHeroLevels(call));
    return answer;
}

Json::Value collectAllMail(Call& call) {
    for (const Mail& mail : std::exchange(call.player.mails, {})) grant(call, call.player, mail.gift);
    return mailList(call);
}

}  // namespace server
