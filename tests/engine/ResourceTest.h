// A running scene with an empty resource root of its own, and a record of what the engine complains about.
#pragma once

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/StageTest.h"
#include "support/TemporaryFolder.h"

namespace qm {

class ResourceTest : public StageTest {
protected:
    ResourceTest() {
        Files::setResourceRoot(root_.path());
        logging::setSink([this](std::string_view line) { (log += line) += '\n'; });
    }
    ~ResourceTest() override { logging::setSink(nullptr); }

    std::string pathOf(const std::string& name) const { return root_.path() + "/" + name; }
    void write(const std::string& name, std::string_view bytes) const {
        ASSERT_TRUE(Files::write(pathOf(name), bytes));
    }
    // The lines since the last call.
    std::string logged() { return std::exchange(log, {}); }

    std::string log;

private:
    TemporaryFolder root_;
};

}  // namespace qm
