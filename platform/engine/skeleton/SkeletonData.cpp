#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace qm::skeleton {
namespace {

constexpr size_t kMostProblemsLogged = 10;  // A file of noise would otherwise flood the log.

// Measures the pages' pictures too, which the regions are checked against.
Atlas loadAtlas(const std::string& file) {
    const std::optional<std::string> text = Files::read(file);
    if (!text) return {};
    Atlas atlas = Atlas::parse(*text);
    atlas.file = file;
    std::vector<Size> pictures;
    for (AtlasPage& page : atlas.pages) {
        page.file = Files::namedBy(file, page.file);
        // A refused name has been logged already. A missing picture is named with the atlas, since the picture's own
        // name rarely tells whose page it is.
        page.lacksPicture = page.file.empty() || !Files::exists(page.file);
        if (!page.file.empty() && page.lacksPicture)
            reportMissing("file", page.file, "a page of " + quoted(file, kLongestPath));
        pictures.push_back(page.lacksPicture ? Size{} : Texture::measureFile(page.file).value_or(Size{}));
    }
    atlas.fitToPictures(pictures);
    for (size_t i = 0; i < std::min(atlas.problems.size(), kMostProblemsLogged); ++i) {
        errorLog("%s: %s", file.c_str(), atlas.problems[i].c_str());
    }
    if (atlas.problems.size() > kMostProblemsLogged) {
        errorLog("%s: and %zu problems more", file.c_str(), atlas.problems.size() - kMostProblemsLogged);
    }
    return atlas;
}

std::optional<SkeletonData> loadFiles(const std::string& file, const std::string& atlasFile, float scale) {
    const std::optional<std::string> json = Files::read(file);
    if (!json) return std::nullopt;
    return readSkeleton(file, *json, loadAtlas(atlasFile), scale);
}

}  // namespace

const Picture* Skin::find(int slot, std::string_view attachment) const {
    const auto pictures = picturesBySlot.find(slot);
    return pictures == picturesBySlot.end() ? nullptr : lookUp(pictures->second, attachment);
}

std::shared_ptr<const SkeletonData> SkeletonData::load(std::string_view path, float scale) {
    const std::string name(path);
    const std::string file = Files::locate(name + ".json");
    // The atlas and its pages lie beside the skeleton, whichever search path led there.
    const std::string stem = file.empty() ? name : file.substr(0, file.rfind('.'));
    return load(stem + ".json", stem + ".atlas", scale);
}

std::shared_ptr<const SkeletonData> SkeletonData::load(std::string_view jsonFile, std::string_view atlasFile,
                                                       float scale) {
    static std::map<std::tuple<std::string, std::string, float>, std::shared_ptr<const SkeletonData>> cache;
    const std::tuple key(Files::locate(jsonFile), Files::locate(atlasFile), scale);
    if (const auto known = cache.find(key); known != cache.end()) return known->second;

    const auto& [file, atlas, _] = key;
    std::optional<SkeletonData> data =
        loadFiles(file.empty() ? std::string(jsonFile) : file, atlas.empty() ? std::string(atlasFile) : atlas, scale);
    // A damaged file is named once, however many instances ask for it; a missing one may yet be written.
    const bool isFound = !file.empty() && !atlas.empty();
    auto loaded = data ? std::make_shared<SkeletonData>(std::move(*data)) : std::make_shared<SkeletonData>();
    if (data || isFound) cache[key] = loaded;
    return loaded;
}

Transform placement(Vec2 position, float degrees, float scaleX, float scaleY) {
    if (degrees == 0) return {scaleX, 0, 0, scaleY, position.x, position.y};
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {cosine * scaleX, sine * scaleX, -sine * scaleY, cosine * scaleY, position.x, position.y};
}

}  // namespace qm::skeleton
