#include "engine/Files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "engine/NameMap.h"

namespace qm::Files {
namespace {

struct Folders {
    std::string resourceRoot;
    std::string writable = "./";
    std::vector<std::string> searchPaths;
    NameMap<std::string> located;  // Only hits, so that a file written later is still found.
};

Folders& folders() {
    static Folders instance;
    return instance;
}

std::string withSlash(std::string folder) {
    if (!folder.ends_with('/')) folder += '/';
    return folder;
}

// Tidied as well, without "." or ".." or doubled slashes, since the paths found in it are compared with it as text.
std::string absoluteFolder(const std::string& folder) {
    std::error_code ignored;
    return withSlash(std::filesystem::absolute(folder, ignored).lexically_normal().string());
}

bool isFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The art in the resource folder never changes while the game runs, whereas the writable folder's files come and go.
bool isArt(const std::string& file) {
    const Folders& known = folders();
    return !known.resourceRoot.empty() && file.starts_with(known.resourceRoot) && !file.starts_with(known.writable);
}

std::string search(const std::string& path) {
    if (std::string direct = folders().resourceRoot + path; isFile(direct)) return direct;
    for (const std::string& folder : folders().searchPaths) {
        if (std::string candidate = folder + path; isFile(candidate)) return candidate;
    }
    return {};
}

std::optional<std::string> readWhole(const std::string& file) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!stream) return std::nullopt;
    std::string bytes;
    char block[16384];
    while (const size_t count = std::fread(block, 1, sizeof block, stream.get())) bytes.append(block, count);
    if (std::ferror(stream.get())) return std::nullopt;
    return bytes;
}

bool writeAndClose(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno != EINTR) break;
        if (count > 0) bytes.remove_prefix(count);
    }
    return ::close(descriptor) == 0 && bytes.empty();
}

// Whether a path, with its "." and ".." resolved, stays inside the folder (which ends in '/').
// An empty folder stands for wherever a relative path is looked up.
bool staysInside(const std::filesystem::path& path, std::string_view folder) {
    const std::filesystem::path resolved = path.lexically_normal();
    if (!folder.empty()) return resolved.string().starts_with(folder);
    return resolved.is_relative() && (resolved.empty() || *resolved.begin() != "..");
}

void tellTheLog() {
    std::vector<std::string> art{folders().resourceRoot};
    art.insert(art.end(), folders().searchPaths.begin(), folders().searchPaths.end());
    logging::setArtFolders(std::move(art));
}

}  // namespace

void setResourceRoot(const std::string& folder) {
    folders().resourceRoot = absoluteFolder(folder);
    folders().searchPaths.clear();
    folders().located.clear();
    tellTheLog();
}

void setWritableFolder(const std::string& folder) {
    folders().writable = absoluteFolder(folder);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) errorLog("Cannot make the folder %s: %s", folder.c_str(), error.message().c_str());
}

const std::string& writableFolder() {
    return folders().writable;
}

void addSearchPath(std::string_view folder) {
    const std::string base = folder.starts_with('/') ? "" : folders().resourceRoot;
    folders().searchPaths.push_back(absoluteFolder(base + std::string(folder)));
    tellTheLog();
}

std::string locate(std::string_view path) {
    if (const std::string* known = lookUp(folders().located, path)) return *known;
    const std::string name(path);
    if (path.starts_with('/')) {
        if (!isFile(name)) return "";
        if (isArt(name)) folders().located.emplace(name, name);
        return name;
    }
    std::string file = search(name);
    if (!file.empty()) folders().located.emplace(name, file);
    return file;
}

bool exists(std::string_view path) {
    return !locate(path).empty();
}

std::string namedBy(std::string_view artFile, std::string_view name) {
    const std::string_view folder = artFile.substr(0, artFile.rfind('/') + 1);
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    // A relative art file is found from the root or a search path, and what it names stays below that.
    const std::string_view boundary = !folder.starts_with('/')                     ? std::string_view()
                                      : folder.starts_with(folders().resourceRoot) ? folders().resourceRoot
                                                                                   : folder;
    if (!name.starts_with('/') && staysInside(path, boundary)) return path.lexically_normal().string();
    errorLog("%s: the file %s lies outside the resources and is not opened", std::string(artFile).c_str(),
             quoted(name, kLongestPath).c_str());
    return {};
}

std::optional<std::string> read(std::string_view path) {
    const std::string file = locate(path);
    if (file.empty()) {
        reportMissing("file", path);
        return std::nullopt;
    }
    std::optional<std::string> bytes = readWhole(file);
    // Each user of the file asks again; once in the log is enough, until it says something else.
    if (!bytes) {
        const std::string problem = std::strerror(errno);
        if (isNewDamage(file, problem)) errorLog("Cannot read %s: %s", file.c_str(), problem.c_str());
    }
    return bytes;
}

bool write(const std::string& path, std::string_view bytes) {
    std::string draft = path + ".XXXXXX";
    const int descriptor = ::mkstemp(draft.data());
    if (descriptor >= 0 && writeAndClose(descriptor, bytes) && std::rename(draft.c_str(), path.c_str()) == 0)
        return true;
    errorLog("Cannot write %s: %s", path.c_str(), std::strerror(errno));
    if (descriptor >= 0) ::unlink(draft.c_str());
    return false;
}

void remove(const std::string& path) {
    ::unlink(path.c_str());
    std::erase_if(folders().located, [&](const auto& entry) { return entry.second == path; });
}

}  // namespace qm::Files
