// A fixture with a running, empty scene and a diary for what happens in it.
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/Director.h"
#include "engine/Node.h"

namespace qm {

class StageTest : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    StageTest() {
        Director::runWithScene(Scene::create());
        frames(1);
    }
    ~StageTest() override { Director::shutDown(); }

    static Scene& scene() { return *Director::runningScene(); }
    static void frames(int count) {
        while (count-- > 0) Director::runFrame(kFrame);
    }

    void note(const std::string& entry) { diary_ += (diary_.empty() ? "" : " ") + entry; }
    auto noting(const std::string& entry) {
        return [this, entry](auto&&...) { note(entry); };
    }
    // The entries since the last call.
    std::string happened() { return std::exchange(diary_, {}); }

private:
    std::string diary_;
};

}  // namespace qm
