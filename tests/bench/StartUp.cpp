/*
 * Starts the launcher as a child process with its standard error piped back here, and times it
 * until its log tells of the first frame. Each start gets a temporary folder of its own, and the
 * median is taken over kStarts of them.
 */
#include "bench/StartUp.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "bench/Measure.h"
#include "drive/Failure.h"
#include "support/TemporaryFolder.h"

namespace qm::bench {
namespace {

constexpr int kStarts = 5;
// Has to match the launcher's log word for word, or the wait lasts until the launcher ends.
constexpr const char* kFirstFrameLine = "The first frame is shown";

// A running launcher whose log can be read.
class Launcher {
public:
    explicit Launcher(const std::string& dataFolder) {
        const std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("quillmarsh");
        const char* arguments[] = {program.c_str(), "--verbose",        "--size", "576x1024",
                                   "--data-dir",    dataFolder.c_str(), nullptr};
        int ends[2];
        // O_CLOEXEC closes both ends in the child on exec; the copy that adddup2 makes as its
        // standard error stays open.
        if (pipe2(ends, O_CLOEXEC) != 0) throw drive::Failure("no pipe could be made");
        log_ = ends[0];

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
        const int error =
            posix_spawn(&process_, arguments[0], &actions, nullptr, const_cast<char**>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        // With the writing end still open here, read() would not report the end of the log when
        // the child dies.
        close(ends[1]);
        if (error != 0) throw drive::Failure(program + " could not be started");
    }

    ~Launcher() {
        kill(process_, SIGTERM);
        // Closing the log before the wait releases a child that is blocked on a full pipe; waitpid
        // then reaps it.
        close(log_);
        waitpid(process_, nullptr, 0);
    }

    void waitForLine(const char* line) const {
        // The pieces are joined before the search, since a read may end in the middle of the line.
        std::string log;
        while (log.find(line) == std::string::npos) {
            char piece[4096];
            const ssize_t size = read(log_, piece, sizeof piece);
            if (size <= 0) throw drive::Failure("the launcher ended before its first frame:\n" + log);
            log.append(piece, size);
        }
    }

private:
    pid_t process_ = 0;
    int log_ = -1;
};

double timeOneStart() {
    const TemporaryFolder folder;
    // Declared outside the timed work, so that ending the launcher is not timed, and after the
    // folder, so that the launcher is gone before the folder object is.
    std::optional<Launcher> launcher;
    return timeOf([&] { launcher.emplace(folder.path()).waitForLine(kFirstFrameLine); }).wall;
}

}  // namespace

double startMilliseconds() {
    std::vector<double> times;
    for (int start = 1; start <= kStarts; ++start) {
        times.push_back(timeOneStart());
        std::fprintf(stderr, "start %d: %.0f ms\n", start, times.back());
    }
    return percentile(times, 0.5);
}

}  // namespace qm::bench
