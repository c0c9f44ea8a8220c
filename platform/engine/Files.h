// Finds resource files and reads and writes the writable folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm::Files {

void setResourceRoot(const std::string& folder);  // Forgets the search paths.
void setWritableFolder(const std::string& folder);
const std::string& writableFolder();  // Ends in '/'.

void addSearchPath(std::string_view folder);

// From the resource root, then through the search paths; an absolute path is used as it is. "" when there is no file.
std::string locate(std::string_view path);
bool exists(std::string_view path);

// A file that an art file names, such as an atlas page or a particle picture: it lies beside that file. Empty, and
// logged with both names, when the name is absolute or climbs out of the resource root (or, for an art file outside
// it, out of that file's folder), so that damaged art opens nothing elsewhere.
std::string namedBy(std::string_view artFile, std::string_view name);
std::optional<std::string> read(std::string_view path);  // Reports a missing file.

bool write(const std::string& path, std::string_view bytes);  // All or nothing; only the owner may read it.
void remove(const std::string& path);

}  // namespace qm::Files
