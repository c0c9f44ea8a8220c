/*
 * Checks the hub as the tutorial shows it, on the visit before and the visit after the card
 * lesson. The flag passed to visit() chooses between them, and taps on the card button move the
 * guide along.
 */
#include "core/Navigator.h"
#include "game/GameTest.h"

namespace qm {
namespace {

class HomeForTutorialTest : public GameTest {
protected:
    void visit(bool cardTutorialDone) {
        startAtHub();
        navigator().showTutorialHome(cardTutorialDone);
        session.wait(2);
    }
    void tapCards() { run("tap ui_home/home _images/ui/btn_card\nwait 1"); }
};

TEST_F(HomeForTutorialTest, TheCardButtonWorksOnlyOnceTheGuideHasFinished) {
    visit(false);
    EXPECT_TRUE(findLabel("636"));
    tapCards();
    EXPECT_TRUE(findLabel("Tap CARDS"));
    EXPECT_TRUE(findSkeleton("ui_tutorial/ui_select"));
    tapCards();
    // Two taps on the card button have moved only the guide. The team button must not lead away
    // either, and the third card tap at last opens the cards.
    run("tap ui_home/home _images/ui/btn_team\nwait 1");
    EXPECT_EQ(screenClass(), "HomeForTutorial");
    tapCards();
    EXPECT_EQ(screenClass(), "Card_UI");
}

TEST_F(HomeForTutorialTest, TheSecondVisitCountsTheGemsUpAndLeadsToTheAccountScreen) {
    visit(true);
    // Held by reference, so the same label is read again after its count.
    const Label& gems = label("50");
    tapCards();
    EXPECT_EQ(gems.text(), "75");
    EXPECT_TRUE(findLabel("Make an account"));
    run("autoplay");
    EXPECT_EQ(screenClass(), "Login");
}

}  // namespace
}  // namespace qm
