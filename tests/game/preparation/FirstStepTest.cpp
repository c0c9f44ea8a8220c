/*
 * Drives the first step before a duel by simulated touches and checks what it keeps: the chosen
 * team, the three magic slots and the battle that follows. The tests put their data into the
 * stored teams, the settings or the server link first and then open the step. From there they tap,
 * hold or carry cards, and read the outcome from the labels on screen, from the battle, or from
 * the settings once the hub is back. The points below are fixed places on that screen, so a
 * changed layout makes the touches miss.
 */
#include <algorithm>
#include <map>

#include "battle/Card.h"
#include "battle/Character.h"
#include "battle/Gameplay.h"
#include "battle/Team.h"
#include "battle/actions/Magic.h"
#include "core/Settings.h"
#include "core/StoredTeams.h"
#include "game/preparation/PreparationTest.h"
#include "net/PelkoComm.h"

namespace qm {
namespace {

using Ids = std::vector<int>;

constexpr Vec2 kRightArrow{1298, 1624};

constexpr Vec2 heroPlace(int place) {
    return {376.0f + 196 * place, 1570};
}
constexpr Vec2 magicSlot(int slot) {
    return {410.0f + 358 * slot, 1122};
}
// The seasoned player's panel begins 501, 502, 503 (unlimited), 504 (three copies), 505 (one).
constexpr Vec2 panelCell(int index) {
    // Five cells make a row, and y grows upwards, so later rows have a smaller y. Index 12 is
    // column 2 of row 2: x is 348 + 420 = 768 and y is 740 - 420 = 320.
    return {348.0f + 210 * (index % 5), 740.0f - 210 * (index / 5)};
}

class FirstStepTest : public PreparationTest {
protected:
    // The still hold gives a card time to be lifted, and a short one turns the same gesture into a
    // flick. The way is then cut into equal steps, one a frame: with six frames the finger moves a
    // sixth of the way at a time and the last step lands on the goal.
    void carry(Vec2 from, Vec2 to, double holdSeconds = 0.4, int frames = 6) {
        Input::touchBegan(from);
        session.wait(holdSeconds);
        for (int frame = 1; frame <= frames; ++frame) {
            Input::touchMoved(from + (to - from) * (static_cast<float>(frame) / frames));
            session.frame();
        }
        Input::touchEnded(to);
        session.frame();
    }
    // The settings are read after the hub has come up, so the result is what the step left stored
    // on its way out. An empty slot reads as 0.
    Ids leaveAndReadStoredMagic() {
        session.tap(kBack);
        session.untilScreen("Home");
        return {Settings::getInt("magicChosen1"), Settings::getInt("magicChosen2"), Settings::getInt("magicChosen3")};
    }
    // Runs the quantities held by the server link through the given function and puts the list
    // back. Call it before the step is opened, so that the panel is built from the new numbers.
    static void editOwnedMagic(const std::function<int(int id, int quantity)>& newQuantity) {
        Json::Value owned = serverLink().getPlayerMagicValue();
        for (Json::Value& card : owned["list"]) card["qty"] = newQuantity(card["cardID"].asInt(), card["qty"].asInt());
        serverLink().setPlayerMagicValue(owned);
    }
    static bool showsCard() { return !drive::visible<Card>().empty(); }
};

TEST_F(FirstStepTest, TheChosenTeamMagicAndHelperGoIntoBattle) {
    const Ids teamB{2, 3, 7, 8, 11};
    // Index 1 is the second team, which one tap on the right arrow brings up as Team B.
    for (int place = 0; place < 5; ++place) StoredTeams::setHeroAt(1, place, teamB[place]);
    openFirstStep();
    tapAndSettle(kRightArrow);
    EXPECT_TRUE(findLabel("Team B"));
    // Card 505 has a single copy, so using it in the middle slot, in place of 502, leaves x0 on
    // the panel.
    carry(panelCell(4), magicSlot(1));
    EXPECT_TRUE(findLabel("x0"));
    goToSecondStep();
    session.tap({768, 1073});
    Ids expected = teamB;
    // The tapped helper joins the five of the team, so six heroes are expected. It is looked up
    // while the second step is still open, and the comparison ignores the order.
    expected.push_back(cached(Document::FriendHelpList)["list"][2]["leader"]["cardID"].asInt());
    session.tap(kOk);
    session.untilScreen("Gameplay");

    const Team& team = *battle().getPlayerTeam();
    Ids heroes, magic;
    for (const Character* hero : team.getNotAppearedTeammates()) heroes.push_back(hero->getHeroID());
    for (const Magic* card : team.getMagics()) magic.push_back(card->getCardId());
    EXPECT_TRUE(std::ranges::is_permutation(heroes, expected));
    EXPECT_TRUE(std::ranges::is_permutation(magic, Ids{501, 505, 503}));
    EXPECT_EQ(Settings::getInt("teamChosen"), 1);
}

TEST_F(FirstStepTest, OnlyALiftedCardDroppedOnASlotChangesTheChoice) {
    openFirstStep();
    session.tap(panelCell(3));
    carry(panelCell(3), magicSlot(0), 0.05, 1);  // Flicked before it was lifted.
    carry(panelCell(3), panelCell(12));
    carry(panelCell(0), magicSlot(2));  // Already in a slot.
    EXPECT_TRUE(findLabel("x3"));

    carry(panelCell(4), magicSlot(0));
    carry(panelCell(3), magicSlot(0), 0.4, 90);  // Slowly, and in the place of 505.
    EXPECT_FALSE(showsCard());
    // x3 has gone because a copy of 504 is now in use, and x0 because the only copy of 505 went
    // back when 504 took its place.
    EXPECT_FALSE(findLabel("x3"));
    EXPECT_FALSE(findLabel("x0"));
    EXPECT_EQ(leaveAndReadStoredMagic(), (Ids{504, 502, 503}));
}

TEST_F(FirstStepTest, TheStoredChoiceComesBackAsFarAsItIsStillOwned) {
    // 501 and 507 are still owned but 518 is not, so the unlimited 502 fills the gap. The expected
    // result is in ascending order, not in the order stored here.
    Settings::setInt("magicChosen1", 507);
    Settings::setInt("magicChosen2", 518);
    Settings::setInt("magicChosen3", 501);
    openFirstStep();
    EXPECT_EQ(leaveAndReadStoredMagic(), (Ids{501, 502, 507}));
}

TEST_F(FirstStepTest, SlotsWithoutAnUnlimitedCardStayEmptyUntilFilled) {
    editOwnedMagic([](int id, int quantity) { return id == 502 || id == 503 ? 0 : quantity; });
    openFirstStep();
    session.hold(magicSlot(2), 1);
    EXPECT_FALSE(showsCard());
    // Without 502 and 503 the panel closes up and cell 1 holds 504. Though dropped on the third
    // slot, the card is stored second, and the 0 stands for the slot left empty.
    carry(panelCell(1), magicSlot(2));
    EXPECT_EQ(leaveAndReadStoredMagic(), (Ids{501, 504, 0}));
}

TEST_F(FirstStepTest, ACardMissingFromTheMagicDataShowsNothingAndTakesNoOtherCardsStars) {
    Json::Value catalogue = serverLink().getMagicDataValue();
    std::map<int, std::size_t> stars;
    Json::Value kept(Json::arrayValue);
    for (const Json::Value& magic : catalogue["list"]) {
        // The stars are noted for the whole catalogue, 504 included, before that card is left out
        // of the copy that the screen gets.
        stars[magic["magicID"].asInt()] = magic["star"].asUInt();
        if (magic["magicID"].asInt() != 504) kept.append(magic);
    }
    catalogue["list"] = kept;
    serverLink().setMagicDataValue(catalogue);
    const auto starsShown = [] { return visibleSkeletons("ui_preparation/pvp1-magicStar").size(); };

    openFirstStep();
    session.hold(panelCell(3), 1.2);
    EXPECT_FALSE(showsCard());
    carry(panelCell(3), magicSlot(1));
    // 504 has taken the slot of 502 but brings no stars of its own, so just those of 501 and 503
    // may show.
    EXPECT_EQ(starsShown(), stars[501] + stars[503]);
    carry(panelCell(4), magicSlot(1));
    EXPECT_EQ(starsShown(), stars[501] + stars[505] + stars[503]);
    EXPECT_EQ(leaveAndReadStoredMagic(), (Ids{501, 505, 503}));
}

TEST_F(FirstStepTest, TheLastCardsOfAFullPanelCanBeScrolledClearOfTheButtons) {
    editOwnedMagic([](int, int quantity) { return quantity == 0 ? 1 : quantity; });
    openFirstStep();
    // The drag is 420 units long, two rows of cells, and the wait lets the list come to rest
    // before a card is lifted from it.
    session.drag(panelCell(12), panelCell(2));
    session.wait(2);
    carry(panelCell(10), magicSlot(2));
    EXPECT_EQ(leaveAndReadStoredMagic(), (Ids{501, 502, 516}));
}

TEST_F(FirstStepTest, AHeldCardShowsAndClosesThoughTheFingerLeftWhileItCameIn) {
    StoredTeams::setHeroAt(0, 0, 999);
    openFirstStep();
    session.hold(heroPlace(0), 1);
    EXPECT_FALSE(showsCard());

    struct Case {
        Vec2 point;
        double seconds;
        const char* name;
    };
    // The panel cell is held longer than the hero and the slot, 1.05 against 0.55 seconds, before
    // the finger leaves.
    for (const auto& [point, seconds, name] : {Case{heroPlace(1), 0.55, "Slime"}, Case{magicSlot(1), 0.55, "Fireball"},
                                               Case{panelCell(4), 1.05, "Anthem"}}) {
        session.hold(point, seconds);
        session.wait(1);
        EXPECT_TRUE(findLabel(name)) << name;
        tapAndSettle(kOk);
        EXPECT_FALSE(showsCard()) << name;
    }
    // Holding 505 must not use up its copy. The OK that closes a card lies where the step's own OK
    // is, so the screen must also still be the first step.
    EXPECT_FALSE(findLabel("x0"));
    EXPECT_EQ(screenClass(), "Preparation");
}

TEST_F(FirstStepTest, RetryAsksAgainForWhatWasRefused) {
    const std::size_t helperRequests = requests("friends_help_list").size();
    run("refuse get_opponent");
    // Opened directly, because openFirstStep would wait for a loading sign to go while the refusal
    // is still unanswered.
    navigator().showPreparation(0);
    retry();
    ASSERT_TRUE(session.waitFor([&] { return requests("get_opponent").size() == 2; }));
    arriveAt("Preparation");
    // The helpers were answered the first time, so the retry must not ask for them again.
    EXPECT_EQ(requests("friends_help_list").size(), helperRequests + 1);
    goToSecondStep();
}

TEST_F(FirstStepTest, TheLessonsHintLiesClearOfTheButtonsAndTheNote) {
    for (const int language : {kEnglish, kChinese}) {
        SCOPED_TRACE(language);
        Settings::setInt("language", language);
        Settings::setFlag("tutorial_preparation", false);
        openFirstStep();
        expectTapHintClearOfTheNotes("ui_tutorial/tutor-prep");
    }
}

TEST_F(FirstStepTest, TheLessonTakesTheFirstTapAndIsShownOnce) {
    Settings::setFlag("tutorial_preparation", false);
    openFirstStep();
    session.untilText("Tap to continue");
    // This point is the way to the second step. The lesson must swallow the tap, so the screen
    // stays the same.
    tapAndSettle(kOk);
    EXPECT_EQ(screenClass(), "Preparation");
    openFirstStep();
    session.wait(2);
    EXPECT_FALSE(findSkeleton("ui_tutorial/tutor-prep"));
}

}  // namespace
}  // namespace qm
