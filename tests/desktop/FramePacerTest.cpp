#include "desktop/FramePacer.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/Director.h"

namespace qm {
namespace {

// The game counts frames: time lost to a stall or to loading a scene must not make its animations jump.
TEST(FramePacer, DropsTheTimeLostToAStallOrToLoading) {
    const auto interval = static_cast<float>(Director::frameInterval());
    FramePacer pacer;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FLOAT_EQ(pacer.waitForNextFrame(false), interval) << "after a stall";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FLOAT_EQ(pacer.waitForNextFrame(true), interval) << "after a loading frame";
    EXPECT_FLOAT_EQ(pacer.waitForNextFrame(false), interval) << "on time";
}

}  // namespace
}  // namespace qm
