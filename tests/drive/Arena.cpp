#include "drive/Arena.h"

#include <algorithm>

#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "core/Navigator.h"
#include "core/Settings.h"
#include "drive/Session.h"
#include "engine/Director.h"
#include "net/PelkoComm.h"

namespace qm::drive {
namespace {

// The server never looks at who fights, so it is told of a team that every new account owns.
const std::vector<int> kStartingTeam{6, 5, 1, 4, 26};
constexpr int kHalfSecond = Session::kFramesPerSecond / 2;

Json::Value arrayOf(const std::vector<int>& numbers) {
    Json::Value array(Json::arrayValue);
    for (const int number : numbers) array.append(number);
    return array;
}

void describe(const LineUp& lineUp, Json::Value& profile) {
    profile["name"] = lineUp.name;
    profile["lastTeam"] = arrayOf(lineUp.heroIds);
    profile["heroQty"] = arrayOf(lineUp.heroLevels);
    profile["lastMagic"] = arrayOf(lineUp.magicIds);
}

void cacheStartOf(const Arena::Duel& duel) {
    Json::Value start = serverLink().getStartGameValue();
    describe(duel.player, start["player"]);
    start["player"]["reRoll"] = duel.rerollItems;
    start["dice"] = arrayOf(duel.dice);
    start["cards"] = arrayOf(duel.player.cardOrder);
    start["oppCards"] = arrayOf(duel.opponent.cardOrder);
    start["instantPrize"].resize(duel.offersPrize ? 1 : 0);
    start["isLeave"] = duel.opponentMayLeave;
    serverLink().setStartGameValue(start);

    Json::Value found;
    describe(duel.opponent, found["opponent"]);
    serverLink().setGetOpponentValue(found);
}

}  // namespace

Arena::Arena(Session& session) : session_(session) {
    session_.launch();
    clearStage();
    signUp({});
    PelkoComm& link = serverLink();
    link.getTextData();
    link.getHeroData();
    link.getHeroEffectData();
    link.getSkillData();
    link.getMagicData();
    link.getMagicEffectData();
    link.getPlayerLevelUpReward();
    awaitAnswers({"text_data", "hero_data", "hero_effect_data", "skill_data", "magic_data", "magic_effect_data",
                  "player_LvUp_Reward"});
}

void Arena::start(const Duel& duel) {
    clearStage();
    signUp(duel);
    serverLink().getPlayerTeam(kStartingTeam, duel.player.magicIds);
    awaitAnswers({"player_team"});
    serverLink().startGame();
    awaitAnswers({"start_game"});
    if (!cached(Document::StartGame).succeeded()) throw Failure("the server would not start the duel");

    cacheStartOf(duel);
    navigator().showBattle({.friendIdx = -1});
    session_.untilScreen("Gameplay");
}

void Arena::clearStage() {
    Director::replaceScene(Scene::create());
    session_.frame();
}

void Arena::signUp(const Duel& duel) {
    const std::string name = "No" + std::to_string(++accounts_);
    server::AccountSetup account{.userName = name, .passwordDigest = "unused", .playerName = name};
    account.holdings["reroll"] = duel.rerollItems;
    for (const int magic : duel.player.magicIds) ++account.holdings[std::to_string(magic)];
    Settings::setString("token", session_.server().createAccount(account));
}

void Arena::awaitAnswers(std::initializer_list<const char*> types) {
    const double deadline = session_.now() + Session::kPatience;
    while (std::ranges::any_of(types, [](const char* type) { return serverLink().isPending(type); })) {
        if (session_.now() > deadline) throw Failure("the server never answered");
        session_.frame(kHalfSecond);
    }
}

Vec2 pointOnFigure(const Character& character) {
    if (const Node* place = battle().deadPoolPlaceOf(&character)) return place->parent()->toWorld(place->position());
    return character.toWorld(character.body->boundingBox().centre());
}

Vec2 pointOnSkillButton(const Character& character) {
    return character.toWorld(character.skillButton->boundingBox().centre());
}

}  // namespace qm::drive
