// Reading and writing whole files, and the folder that the built files go to.
#pragma once

#include <filesystem>
#include <map>

#include "language/Statement.h"

namespace art {

std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, const std::string& bytes);

// The resource folder as one description sees it. It remembers which statement made which file.
class Output {
public:
    explicit Output(std::filesystem::path root) : root_(std::move(root)) {}

    // Reserves a file for a statement, makes its folder and returns its full path.
    std::filesystem::path claim(const std::string& path, const Statement& statement);

    // One line a file: its path, a tab, and the place of its description.
    std::string list() const;

private:
    std::filesystem::path root_;
    std::map<std::string, std::string> places_;
};

// Fails if two of the lists share a file, and removes the files that are on none.
void tidy(const std::filesystem::path& root, const std::vector<std::string>& lists);

}  // namespace art
