// Stage 22 to the credits and back, by touch alone. It is no script because luck decides which screens lie on the way:
// cards won in the battle or from the chests are each revealed on a screen of their own.
#include <algorithm>

#include "core/StoredTeams.h"
#include "game/GameTest.h"

namespace qm {
namespace {

constexpr int kStrongestHeroes[] = {11, 16, 39, 22, 41};
constexpr int kMostAttempts = 8;

class EndingJourneyTest : public GameTest {
protected:
    void fightOnTheTopFloor() {
        run(R"(until text 22F
               wait 1
               tap ui_story/story-readyReward _images/ui/btn-green-R 22
               until screen Preparation)");
        while (screenClass() != "Story" && screenClass() != "Credit") run("autoplay");
    }
    void slayTheDragon() {
        const std::vector<Skeleton*> cast = visibleSkeletons("ui_credit/npc");
        const auto dragon = std::ranges::find(cast, "31-dragon", &Skeleton::skin);
        ASSERT_NE(dragon, cast.end());
        for (int hit = 0; hit < 7; ++hit) session.tap(middleOf(**dragon, "char"));
    }
};

TEST_F(EndingJourneyTest, Stage22LeadsToTheCreditsAndBack) {
    startAtHub();
    for (int place = 0; const int hero : kStrongestHeroes) StoredTeams::setHeroAt(0, place++, hero);
    run("tap ui_home/home _images/ui/btn_storymode");
    // Bad dice beat any team now and then, but a lost stage can be tried again at once.
    for (int attempt = 0; attempt < kMostAttempts && screenClass() != "Credit"; ++attempt) fightOnTheTopFloor();
    ASSERT_EQ(screenClass(), "Credit");

    session.wait(3);
    slayTheDragon();
    run(R"(until screen Story
           until text Floor 22 cleared!
           wait 1
           tap ui_alert/alert-big-B _images/ui/btn-orange
           wait 1.5
           tap ui/btn-back _images/ui/btn-white-L
           until screen Home
           wait 2
           tap ui_home/home _images/ui/btn_menu
           wait 1
           tap ui_home/home_menu _images/ui/btn_news
           until text The dragon bows to you.)");
}

}  // namespace
}  // namespace qm
