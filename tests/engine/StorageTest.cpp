#include <filesystem>

#include "engine/ResourceTest.h"
#include "engine/SettingsStore.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::HasSubstr;
using StorageTest = ResourceTest;

TEST_F(StorageTest, FilesAreFoundFromTheRootThenThroughTheSearchPathsInOrder) {
    for (const char* folder : {"first", "second"}) {
        fs::create_directory(pathOf(folder));
        Files::addSearchPath(folder);
        write(folder + "/a"s, folder);
        write(folder + "/b"s, folder);
    }
    write("a", "root");
    EXPECT_EQ(Files::read("a"), "root");
    EXPECT_EQ(Files::read("b"), "first");
    EXPECT_FALSE(Files::exists("B"));
    EXPECT_FALSE(Files::exists("first"));

    EXPECT_EQ(Files::read("late"), std::nullopt);
    EXPECT_THAT(logged(), HasSubstr("late"));
    write("second/late", "here");
    EXPECT_EQ(Files::read("late"), "here");
    Files::remove(Files::locate("late"));
    EXPECT_FALSE(Files::exists("late"));
}

TEST_F(StorageTest, SettingsKeepAnyBytesInAPrivateFile) {
    const std::string file = pathOf("settings");
    const std::string odd = "3:\0\nend\n\xff"s;
    SettingsStore& store = *SettingsStore::shared();
    SettingsStore::open(file);
    store.set(odd, odd);
    store.set("empty", "");
    store.flush();
    store.set("unflushed", "1");

    SettingsStore::open(file);
    EXPECT_EQ(store.get(odd, ""), odd);
    EXPECT_EQ(store.get("empty", "missing"), "");
    EXPECT_EQ(store.get("unflushed", "missing"), "missing");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    fs::remove(file);
    store.set("empty", "");
    store.flush();
    EXPECT_FALSE(fs::exists(file)) << "nothing changed, so nothing is written";
}

TEST_F(StorageTest, ASettingsFileCutOffAnywhereIsSetAside) {
    const std::string file = pathOf("settings");
    SettingsStore::open(file);
    SettingsStore::shared()->set("key", "value");
    SettingsStore::shared()->flush();
    const std::string whole = *Files::read(file);

    for (size_t length = 0; length < whole.size(); ++length) {
        write("settings", whole.substr(0, length));
        SettingsStore::open(file);
        EXPECT_EQ(SettingsStore::shared()->get("key", "missing"), "missing");
        EXPECT_THAT(logged(), HasSubstr(file));
        EXPECT_EQ(Files::read(file + ".damaged" + (length ? std::to_string(length + 1) : "")), whole.substr(0, length));
    }
}

}  // namespace
}  // namespace qm
