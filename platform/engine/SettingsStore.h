// The key-value store that outlives a run. Keys and values are any bytes.
#pragma once

#include <map>
#include <string>

namespace qm {

class SettingsStore {
public:
    // Makes the shared store from that file. A damaged file is set aside, and the store starts empty.
    static void open(const std::string& file);
    static SettingsStore* shared();  // Held in memory only until open() names a file.

    std::string get(const std::string& key, const std::string& fallback) const;
    void set(const std::string& key, const std::string& value);
    void flush();  // Replaces the file in one step, if anything has changed.

private:
    std::string file_;
    std::map<std::string, std::string> values_;
    bool changed_ = false;
};

}  // namespace qm
