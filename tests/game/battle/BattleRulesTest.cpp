/*
 * Checks two small rules with plain tables and no scene: how a total of experience splits into
 * levels, and which picture lies behind a battle.
 */
#include <gtest/gtest.h>

#include "battle/Backdrop.h"
#include "battle/Experience.h"

namespace qm {
namespace {

TEST(Experience, CountsFromTheStartOfTheLevel) {
    struct Case {
        int total, level, within, needed;
    };
    // With 50 points at level 3, 6 count within the level, so it starts at 44. Level 0 is treated
    // like the first.
    for (const auto& [total, level, within, needed] : {Case{5, 1, 5, 12}, {50, 3, 6, 52}, {660, 9, 4, 172}, {0, 0, 0, 12}}) {
        const Experience experience = Experience::of(total, level);
        EXPECT_EQ(experience.expValue, within) << level;
        EXPECT_EQ(experience.expToNextLevel, needed) << level;
    }
}

TEST(Backdrop, FollowsTheStageOrTheTimeOfDay) {
    const std::string folder = "ui_gameplay/bg/";
    // Pictures change every four stages and start over at 17, but 21 shows the fourth.
    for (const auto& [stage, picture] : {std::pair{4, 1}, {5, 2}, {8, 2}, {9, 3}, {12, 3}, {16, 4}, {17, 1}, {21, 4}}) {
        EXPECT_EQ(Backdrop::ofStage(stage).picture, folder + "bg_story" + std::to_string(picture) + ".png") << stage;
    }
    for (const auto& [hour, suffix] : {std::pair{5, "3"}, {6, ""}, {16, ""}, {17, "2"}, {18, "2"}, {19, "3"}}) {
        EXPECT_EQ(Backdrop::ofDuel("", hour).picture, folder + "bg_pvp" + suffix + ".png") << hour;
    }
    // The dark home screen decides for the night picture even at noon.
    EXPECT_EQ(Backdrop::ofDuel("ui_home/png/background_dark.png", 12).picture, folder + "bg_pvp3.png");
}

}  // namespace
}  // namespace qm
