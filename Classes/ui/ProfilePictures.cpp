#include "ui/ProfilePictures.h"

#include "core/Config.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace qm::ProfilePictures {
namespace {

enum class Keep { AsPng, Unchanged };

// A portrait is a few kilobytes: a host that sends megabytes sends no portrait.
constexpr std::size_t kMostPictureBytes = 4 << 20;

// A picture that the host spoiled is named, as a damaged file would be. Its size is checked before it is decoded.
bool store(const HttpResponse& response, const std::string& path, Keep keep) {
    if (response.status != 200) return false;
    std::string complaint;
    const std::optional<Image> image = Image::decode(response.body, &complaint);
    if (!image) {
        // Rows that share a picture each download it while it is missing.
        if (isNewDamage(path, response.body))
            errorLog("Damaged picture of %s: %s", quoted(response.tag).c_str(), complaint.c_str());
        return false;
    }
    return keep == Keep::AsPng ? image->savePng(path, false) : Files::write(path, response.body);
}

// The file is kept for next time even when its owner has gone.
void download(Object* owner, HttpRequest request, const std::string& path, Keep keep, Arrival arrival) {
    request.mostBodyBytes = kMostPictureBytes;
    Http::send(request, [path, keep, arrive = whileAlive(owner, std::move(arrival))](const HttpResponse& response) {
        arrive(store(response, path, keep) ? path : std::string());
    });
}

// A damaged file is thrown away, or it would stand in its picture's way for good.
bool isCached(const std::string& path) {
    if (!Files::exists(path)) return false;
    if (Texture::load(path)) return true;
    Files::remove(path);
    return false;
}

void fetchPng(Object* owner, const std::string& url, const std::string& name, Arrival arrival) {
    const std::string path = Files::writableFolder() + name + ".png";
    const bool exists = isCached(path);
    debugLog("image url = %s", url.c_str());
    debugLog("image path = %s", path.c_str());
    debugLog("isFileExist = %d", exists);
    if (exists) {
        arrival(path);
        debugLog("profile image exist");
    } else {
        download(owner, {.url = url, .tag = name}, path, Keep::AsPng, std::move(arrival));
        debugLog("profile image not exist, downloading...");
    }
}

}  // namespace

bool isUsableId(const std::string& id) {
    constexpr std::string_view kSeparators("/\\\0", 3);
    return !id.empty() && id != "." && id != ".." && id.find_first_of(kSeparators) == std::string::npos;
}

std::string addressOf(const std::string& id) {
    return Config::pictureServiceAddress() + Http::escape(id) + "/picture?type=square";
}

void fetch(Object* owner, const std::string& id, Arrival arrival) {
    debugLog("downloadImage");
    debugLog("image userID = %s", id.c_str());
    if (!isUsableId(id)) return arrival({});
    fetchPng(owner, addressOf(id), id, std::move(arrival));
}

void fetchPlaceholder(Object* owner, Arrival arrival) {
    fetchPng(owner, Config::placeholderPictureAddress(), "noIcon", std::move(arrival));
}

void downloadUnchanged(Object* owner, const std::string& url, const std::string& fileName, Arrival arrival) {
    if (!isUsableId(fileName)) return arrival({});
    const std::string path = Files::writableFolder() + fileName;
    download(owner, {.url = url, .tag = fileName}, path, Keep::Unchanged, std::move(arrival));
}

}  // namespace qm::ProfilePictures
