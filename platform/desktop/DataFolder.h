// The folder in which one copy of the game keeps everything. It is locked for as long as this object lives.
#pragma once

#include <string>

namespace qm {

class DataFolder {
public:
    // Makes the folder if need be. Throws std::runtime_error when it cannot be written or another copy is using it.
    explicit DataFolder(const std::string& path);
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder();

    static std::string defaultPath();

    const std::string& path() const { return path_; }
    std::string settingsFile() const { return path_ + "/settings"; }
    std::string databaseFile() const { return path_ + "/server.sqlite"; }
    // The server chooses the names of the files in here, so nothing else may lie in it.
    std::string downloadsFolder() const { return path_ + "/downloads/"; }

private:
    std::string path_;
    int lock_ = -1;
};

}  // namespace qm
