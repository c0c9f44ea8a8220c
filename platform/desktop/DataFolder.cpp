/*
 * Prepares the game's folder and holds an exclusive lock on it through an open file, so two
 * processes cannot share it. The constructor either ends with the lock held or throws.
 */
#include "desktop/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace qm {
namespace {

std::runtime_error unwritable(const std::string& path, const std::string& reason) {
    return std::runtime_error("The data folder " + path + " cannot be written: " + reason + ".");
}

}  // namespace

DataFolder::DataFolder(const std::string& path) : path_(std::filesystem::absolute(path)) {
    std::error_code error;
    // True only when a folder was made, so one that already exists keeps its permissions.
    if (std::filesystem::create_directories(path_, error)) {
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, error);
    }
    if (!error) std::filesystem::create_directory(downloadsFolder(), error);
    if (error) throw unwritable(path_, error.message());
    if (access(path_.c_str(), W_OK) != 0) throw unwritable(path_, std::strerror(errno));

    // The system lets go of this lock when the process ends, however it ends.
    lock_ = open((path_ + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (lock_ < 0) throw unwritable(path_, std::strerror(errno));
    // LOCK_NB makes a second copy fail at once in place of waiting for the first to end.
    if (flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        // The destructor does not run when a constructor throws.
        close(lock_);
        throw std::runtime_error("Another copy of the game is using the data folder " + path_ + ".");
    }
}

DataFolder::~DataFolder() {
    close(lock_);
}

std::string DataFolder::defaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is passed over.
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/quillmarsh";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/quillmarsh";
}

}  // namespace qm
