// Art damaged in one file, a kind of damage to each row, met as a player would meet it: the script that leads past the
// damaged screen reaches its end, the game's own log names the file, nothing outside the art's folder is opened, and
// nothing but the game writes to standard error.
#include <gmock/gmock.h>
#include <json/json.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <sstream>

#include "drive/Session.h"
#include "engine/Log.h"
#include "support/TemporaryFolder.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using Damage = std::function<std::string(std::string)>;

// What damages a file: each takes its bytes and gives them back damaged.
Damage replaced(std::string part, std::string damage) {
    return [part = std::move(part), damage = std::move(damage)](std::string bytes) {
        const size_t at = bytes.find(part);
        if (at == std::string::npos) throw std::runtime_error("the file holds no \"" + part + "\"");
        return bytes.replace(at, part.size(), damage);
    };
}

Damage editedJson(std::function<void(Json::Value&)> edit) {
    return [edit = std::move(edit)](const std::string& bytes) {
        Json::Value root;
        std::istringstream(bytes) >> root;
        edit(root);
        return Json::writeString(Json::StreamWriterBuilder(), root);
    };
}

Damage withoutAnimation(std::string name) {
    return editedJson([name = std::move(name)](Json::Value& root) {
        if (Json::Value removed; !root["animations"].removeMember(name, &removed))
            throw std::runtime_error("there is no animation " + name);
    });
}

// Every key after the start is moved to that time.
Damage withKeyTimesOf(double seconds) {
    const auto move = [seconds](const auto& self, Json::Value& value) -> void {
        if (value.isObject() && value["time"].isNumeric() && value["time"].asDouble() > 0) value["time"] = seconds;
        for (Json::Value& inner : value) {
            if (inner.isObject() || inner.isArray()) self(self, inner);
        }
    };
    return editedJson([move](Json::Value& root) { move(move, root["animations"]); });
}

// The scripts lead through the damaged screen and on, to show that the game still answers.
constexpr const char* kToTheHub = "player seasoned\nuntil screen Cover\nautoplay\nuntil screen Home\nwait 2\n";
const std::string kThroughTheTeamEditor = std::string(kToTheHub) +
                                          "tap ui_home/home _images/ui/btn_team\nuntil screen Team_UI\nwait 1\n"
                                          "tap ui/btn-back _images/ui/btn-white-L\nuntil screen Home\nwait 2\n"
                                          "tap ui_home/home _images/ui/btn_team\nuntil screen Team_UI\n";
const std::string kThroughADuel = std::string(kToTheHub) +
                                  "tap ui_home/home _images/ui/btn_pvpmode\nuntil screen Preparation\nautoplay\n"
                                  "until screen Preparation2\nautoplay\nuntil screen Gameplay\nautoplay\nwait 2\n";

struct DamagedArt {
    std::string name;    // Of the case.
    std::string file;    // Within the art's folder.
    Damage damage;       // The bytes of the damaged file, from those of the built one.
    std::string script;  // In the driver's language.
    std::string named;   // What the game's log must hold.
};

void PrintTo(const DamagedArt& art, std::ostream* out) {
    *out << art.name;
}

// The art's folder sits beside a file of its own; a path read from the art that leads out of it by one "../" more than
// its file lies deep reaches that file, which must never be opened.
constexpr const char* kOutside = "passwd";

// One row for each kind of damage.
const DamagedArt kDamagedArt[] = {
    {"SplashWithoutItsAnimation", "ui_splash/qz_logo.json", withoutAnimation("animation"), kToTheHub,
     "animation in ui_splash/qz_logo"},
    {"SplashForEver", "ui_splash/qz_logo.json", withKeyTimesOf(5e8), kToTheHub, "ui_splash/qz_logo.json"},
    {"TitleWithoutItsEntrance", "cover/cover.json", withoutAnimation("in"), kToTheHub, "in in cover/cover"},
    {"CurtainWithoutItsEntrance", "cover/loading.json", withoutAnimation("trans-in"), kToTheHub,
     "trans-in in cover/loading"},
    {"BackWithoutItsPress", "ui/btn-back.json", withoutAnimation("onPress"), kThroughTheTeamEditor,
     "onPress in ui/btn-back"},
    {"TitleBarWithItsExitRenamed", "ui/ui-title.json", replaced(R"("out":{)", R"("gone":{)"), kThroughTheTeamEditor,
     "out in ui/ui-title"},
    {"HubForEver", "ui_home/home.json", withKeyTimesOf(1e8), kThroughTheTeamEditor, "ui_home/home.json"},
    {"HeroesForEver", "char/char.json", withKeyTimesOf(1e8), kThroughADuel, "char/char.json"},
};

// Counts the files opened directly within a folder, by anyone: the folders in it are not watched.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK)) {
        if (fd_ < 0 || inotify_add_watch(fd_, folder.c_str(), IN_OPEN) < 0) throw std::runtime_error("no watch");
    }
    ~OpenWatch() { close(fd_); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    std::vector<std::string> openedFiles() const {
        std::vector<std::string> names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t length; (length = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (!(event->mask & IN_ISDIR) && event->len > 0) names.emplace_back(event->name);
                at += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int fd_;
};

// Standard error goes to an unnamed file meanwhile.
class CapturedErrors {
public:
    CapturedErrors() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        dup2(fileno(file_), STDERR_FILENO);
    }
    ~CapturedErrors() {
        restore();
        std::fclose(file_);
    }
    CapturedErrors(const CapturedErrors&) = delete;
    CapturedErrors& operator=(const CapturedErrors&) = delete;

    std::string text() {
        restore();
        std::string text;
        std::rewind(file_);
        for (int byte; (byte = std::fgetc(file_)) != EOF;) text += static_cast<char>(byte);
        return text;
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(std::exchange(saved_, -1));
    }

    std::FILE* file_;
    int saved_;
};

// The built art, with one file damaged, in a folder of its own beside the file that it must not reach.
std::string damagedCopy(const TemporaryFolder& place, const DamagedArt& art) {
    const std::string folder = place.path() + "/Resources";
    fs::copy(fs::read_symlink("/proc/self/exe").replace_filename("Resources"), folder, fs::copy_options::recursive);
    std::ofstream(place.path() + "/" + kOutside) << "root:x:0:0:root:/root:/bin/sh\n";
    const fs::path file = folder + "/" + art.file;
    std::ifstream in(file, std::ios::binary);
    const std::string damaged = art.damage(std::string(std::istreambuf_iterator<char>(in), {}));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
    return folder;
}

class DamagedArtTest : public testing::TestWithParam<DamagedArt> {
protected:
    // Pictures are decoded, and so logged, on threads of their own.
    void keepLog() {
        logging::setSink([this](std::string_view line) {
            const std::lock_guard lock(logMutex);
            (log += line) += '\n';
        });
    }
    std::string logged() {
        const std::lock_guard lock(logMutex);
        return log;
    }

    TemporaryFolder place;
    std::mutex logMutex;
    std::string log;
};

TEST_P(DamagedArtTest, TheGameGoesOnAndNamesTheFile) {
    const DamagedArt& art = GetParam();
    const std::string folder = damagedCopy(place, art);
    drive::Session session({.resourceFolder = folder});
    keepLog();
    const OpenWatch outside(place.path());
    CapturedErrors errors;

    try {
        session.run(art.script);
    } catch (const std::exception& stall) {
        ADD_FAILURE() << stall.what();
    }
    EXPECT_THAT(logged(), testing::HasSubstr(art.named));
    EXPECT_THAT(outside.openedFiles(), testing::IsEmpty());
    EXPECT_EQ(errors.text(), "");
}

INSTANTIATE_TEST_SUITE_P(EachDamage, DamagedArtTest, testing::ValuesIn(kDamagedArt),
                         [](const testing::TestParamInfo<DamagedArt>& info) { return info.param.name; });

}  // namespace
}  // namespace qm
