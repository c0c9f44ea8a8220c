/*
 * Reads and writes whole files and keeps the resource folder in step with its descriptions.
 * Output::claim records which statement makes each file, and list() writes that record as lines
 * that tidy() can read back. tidy() compares several such lists, stops if two describe the same
 * file, and otherwise deletes what none of them names.
 */
#include "Files.h"

#include <fstream>
#include <set>
#include <sstream>

namespace art {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream input(file, std::ios::binary);
    if (!input) throw Error(file.string(), "cannot be read");
    std::ostringstream bytes;
    bytes << input.rdbuf();
    return bytes.str();
}

void writeFile(const fs::path& file, const std::string& bytes) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream output(file, std::ios::binary);
    // Flushing brings a late failure, such as a full disk, to light here; the destructor would
    // swallow it.
    if (!(output << bytes).flush()) throw Error(file.string(), "cannot be written");
}

fs::path Output::claim(const std::string& path, const Statement& statement) {
    // Normalising gives one spelling to each file, so "a/./b" clashes with "a/b", and "a/../../b"
    // shows itself as "../b" and is refused.
    const fs::path normal = fs::path(path).lexically_normal();
    if (normal.empty() || normal.is_absolute() || *normal.begin() == "..") {
        statement.fail("\"" + path + "\" lies outside the resource folder");
    }
    const auto [entry, isNew] = places_.emplace(normal.string(), statement.where);
    if (!isNew) statement.fail(path + " is also described at " + entry->second);
    fs::create_directories((root_ / normal).parent_path());
    return root_ / normal;
}

std::string Output::list() const {
    std::string text;
    for (const auto& [path, where] : places_) text += path + "\t" + where + "\n";
    return text;
}

void tidy(const fs::path& root, const std::vector<std::string>& lists) {
    struct Maker {
        std::string list;
        std::string where;
    };
    std::map<std::string, Maker> makers;
    std::set<std::string> clashing;
    std::string clashes;
    for (const auto& list : lists) {
        std::istringstream lines(readFile(list));
        for (std::string path, where; std::getline(lines, path, '\t') && std::getline(lines, where);) {
            // The first list to name a file stays its maker, and each later one is reported
            // against it.
            const auto [first, isNew] = makers.emplace(path, Maker{list, where});
            if (isNew) continue;
            clashes += "\n" + where + ": " + path + " is also described at " + first->second.where;
            clashing.insert({list, first->second.list});
        }
    }
    // Either description may have written last, so both must be built again once the clash is settled.
    for (const auto& list : clashing) fs::remove(list);
    if (!clashes.empty()) throw Error(root.string(), "files are described twice" + clashes);

    // Collected first, because deleting files during the walk could upset the iterator.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && !makers.contains(entry.path().lexically_relative(root))) stale.push_back(entry);
    }
    for (const auto& file : stale) fs::remove(file);
}

}  // namespace art
