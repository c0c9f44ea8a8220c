/*
 * Builds the line-up of either side: fixed ones for tutorials 1 and 2, otherwise one read from
 * cached server documents. heroIds and heroLevels are filled in step, and short teams are padded
 * with empty places. The padding matters because cardOrder holds indices that count through the
 * heroes' places and then the magic cards, so a missing hero would shift what follows.
 */
#include "battle/LineUp.h"

#include <iterator>

#include "net/PelkoComm.h"
#include "ui/UI_Manager.h"

namespace qm {
namespace {

constexpr int kNoFriend = -1;
constexpr int kNoHero = 0;  // Holds a card index that no card answers to.
constexpr int kTeamPlaces = 5;
constexpr int kGuardHeroes = 5;  // A stage's "guard" lists its heroes and then its magic cards.

LineUp scripted(const char* name, std::vector<int> heroIds, std::vector<int> cardOrder = {0, 1, 2, 3, 4, 5, 6, 7}) {
    // Five levels match the five heroes passed in, and five heroes with three magic cards make the
    // eight indices 0 to 7.
    return {name, std::move(heroIds), {1, 1, 1, 1, 1}, {501, 502, 503}, std::move(cardOrder)};
}

void addHero(LineUp& lineUp, JsonView id, JsonView level) {
    lineUp.heroIds.push_back(id.asInt());
    // A level that is missing or no number becomes 1, so both lists stay the same length.
    lineUp.heroLevels.push_back(level.isNumber() ? level.asInt() : 1);
}

void keepPlaces(LineUp& lineUp, int places) {
    while (std::ssize(lineUp.heroIds) < places) {
        lineUp.heroIds.push_back(kNoHero);
        lineUp.heroLevels.push_back(1);
    }
}

LineUp lastTeamOf(JsonView player) {
    LineUp lineUp;
    lineUp.name = player["name"].asString();
    for (int i = 0; i < player["lastTeam"].size(); ++i) addHero(lineUp, player["lastTeam"][i], player["heroQty"][i]);
    lineUp.magicIds = player["lastMagic"].asInts();
    return lineUp;
}

LineUp guardOf(JsonView stage) {
    LineUp lineUp;
    // Without a stage the result is empty, and ofOpponent then pads it to five empty places.
    if (!stage.isObject()) return lineUp;
    lineUp.name = UI_Manager::getAnyText(stage["infoID"].asInt());
    const JsonView guard = stage["guard"];
    for (int i = 0; i < guard.size(); ++i) {
        if (i < kGuardHeroes) {
            addHero(lineUp, guard[i], stage["guardLv"][i]);
        } else {
            lineUp.magicIds.push_back(guard[i].asInt());
        }
    }
    return lineUp;
}

}  // namespace

LineUp LineUp::ofPlayer(int tutorialIdx, int friendIdx) {
    if (tutorialIdx == 1) return scripted("YOU", {6, 5, 1, 4, 26}, {0, 1, 6, 2, 3, 4, 5, 7});
    if (tutorialIdx == 2) return scripted("YOU", {1, 4, 5, 6, 26}, {0, 6, 1, 2, 3, 4, 5, 7});

    const JsonView start = cached(Document::StartGame);
    // The server deals a card to the helper's place whether or not a friend helps, and the magic cards follow it.
    LineUp lineUp = lastTeamOf(start["player"]);
    // Padding to five first puts the friend at index 5 even when the player brings four heroes;
    // the second call fills that place when nobody helps.
    keepPlaces(lineUp, kTeamPlaces);
    if (friendIdx != kNoFriend) {
        const JsonView leader = cached(Document::FriendHelpList)["list"][friendIdx]["leader"];
        addHero(lineUp, leader["cardID"], leader["qty"]);
    }
    keepPlaces(lineUp, kTeamPlaces + 1);
    lineUp.cardOrder = start["cards"].asInts();
    return lineUp;
}

LineUp LineUp::ofOpponent(int tutorialIdx, int storyId) {
    if (tutorialIdx == 1) return scripted("RIVAL", {26, 1, 4, 5, 6});
    if (tutorialIdx == 2) return scripted("RIVAL", {21, 2, 1, 4, 5});

    // Stories count from 1, so story 3 is read at index 2; 0 means an opponent from GetOpponent.
    LineUp lineUp = storyId != 0 ? guardOf(cached(Document::StoryList)["stories"][storyId - 1])
                                 : lastTeamOf(cached(Document::GetOpponent)["opponent"]);
    keepPlaces(lineUp, kTeamPlaces);
    lineUp.cardOrder = cached(Document::StartGame)["oppCards"].asInts();
    return lineUp;
}

}  // namespace qm
