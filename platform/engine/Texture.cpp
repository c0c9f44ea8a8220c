/*
 * Recognises PNG and JPEG by content, checks the size in the header, and makes either pixels or
 * cached textures of them. Loading a texture keeps the encoded bytes and the measured size, and
 * decodes no pixels. The PNG decoder gives libpng callbacks that share one reading state, which
 * hands out the bytes and collects faults and warnings. Trimming drops the textures asked for
 * longest ago among those that only the cache still holds.
 */
#include "engine/Texture.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/Files.h"
#include "engine/Jpeg.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"

namespace qm {
namespace {

constexpr std::size_t kIdlePixelBudget = 4'000'000;
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface own(SDL_Surface* surface) {
    return {surface, SDL_FreeSurface};
}

std::unordered_map<std::string, Ref<Texture>>& cache() {
    static std::unordered_map<std::string, Ref<Texture>> textures;
    return textures;
}

std::uint32_t bigEndianAt(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    // The cast stops a byte above 127 from being sign-extended over the bits already gathered.
    // Bytes 0, 0, 1 and 2 give 258.
    for (const char byte : bytes.substr(at, 4)) value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

// The size in the header of a PNG file that has not been cut short.
std::optional<Size> measurePng(std::string_view bytes, std::string* complaint) {
    constexpr std::size_t kChunkFrame = 12, kWidthAt = 16, kHeightAt = 20;
    // Steps from chunk to chunk: the first starts at 8, and its 13 bytes of data lead to 8 + 12 +
    // 13 = 33. Running out of bytes before IEND means that the file was cut short.
    for (std::size_t at = kPngSignature.size(); at + kChunkFrame <= bytes.size();
         at += kChunkFrame + bigEndianAt(bytes, at)) {
        if (at < kHeightAt || bytes.substr(at + 4, 4) != "IEND") continue;
        const std::uint32_t width = bigEndianAt(bytes, kWidthAt), height = bigEndianAt(bytes, kHeightAt);
        if (std::string refusal = Image::refusalOfSize(width, height); !refusal.empty()) {
            if (complaint) *complaint = std::move(refusal);
            return std::nullopt;
        }
        return Size{static_cast<float>(width), static_cast<float>(height)};
    }
    if (complaint) *complaint = "the file ends early";
    return std::nullopt;
}

// Only from the header, so that a file that claims a huge picture costs no more than its bytes.
std::optional<Size> measure(std::string_view bytes, std::string* complaint) {
    if (bytes.starts_with(kPngSignature)) return measurePng(bytes, complaint);
    if (jpeg::isJpeg(bytes)) return jpeg::measure(bytes, complaint);
    if (complaint) *complaint = "the file is no PNG or JPEG picture";
    return std::nullopt;
}

// A PNG being read from memory, and what the picture library has to say of it: the image loader would let the library
// print that to standard error, and from several threads at once. A fault outweighs the warnings before it, and of
// these the first is enough, so that a picture is one line in the log.
struct PngReading {
    std::string_view bytes;
    std::string complaint;
    // Tells a fault from a mere warning, as complaint may also be set for a picture that decoded
    // well.
    bool failed = false;
};

void readPngBytes(png_structp png, png_bytep into, png_size_t count) {
    auto& reading = *static_cast<PngReading*>(png_get_io_ptr(png));
    // png_error does not return, so the copy below cannot run past the end of the bytes.
    if (count > reading.bytes.size()) png_error(png, "the file ends early");
    std::memcpy(into, reading.bytes.data(), count);
    reading.bytes.remove_prefix(count);
}

void pngFault(png_structp png, png_const_charp message) {
    auto& reading = *static_cast<PngReading*>(png_get_error_ptr(png));
    reading.complaint = message;
    reading.failed = true;
    // libpng requires that an error handler does not return. The jump lands at the setjmp in
    // readPngPixels, with the outcome already stored in the reading.
    png_longjmp(png, 1);
}

void pngWarning(png_structp png, png_const_charp message) {
    auto& reading = *static_cast<PngReading*>(png_get_error_ptr(png));
    if (reading.complaint.empty()) reading.complaint = message;
}

// The pixels as the file holds them, widened to 8-bit RGBA and never converted to another colour space, whatever
// gamma or colour chunks the file has: art is drawn as it was painted. Nothing here may own memory, as a fault jumps
// back to the start.
void readPngPixels(png_structp png, png_infop info, Image& image) {
    if (setjmp(png_jmpbuf(png))) return;
    png_read_info(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    // Fills in full alpha only where the picture has none of its own, so that each pixel ends up
    // as four bytes.
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const auto width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    // Both checks must come before the resize: the rows are written at 4 bytes a pixel into a
    // buffer of exactly that size.
    if (!Image::refusalOfSize(width, height).empty()) png_error(png, "the picture's size is refused");
    if (png_get_rowbytes(png, info) != width * 4) png_error(png, "unexpected picture size");
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(std::size_t{width} * height * 4);
    // An interlaced picture takes several passes over the same rows, each adding pixels to what
    // the earlier ones left there.
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, &image.pixels[std::size_t{y} * width * 4], nullptr);
    }
    png_read_end(png, nullptr);
}

std::optional<Image> decodePng(std::string_view bytes, std::string* complaint) {
    PngReading reading{.bytes = bytes};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, pngFault, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &reading, readPngBytes);
    Image image;
    readPngPixels(png, info, image);
    png_destroy_read_struct(&png, &info, nullptr);
    // Also set on success, when it may hold a warning, so only the returned value tells whether
    // decoding worked.
    if (complaint) *complaint = reading.complaint;
    if (reading.failed) return std::nullopt;
    return image;
}

}  // namespace

std::string Image::refusalOfSize(std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0) return "the picture is empty";
    // The side test comes first and bounds the product, which therefore cannot overflow. 8192 x
    // 1024 is exactly the most allowed; 4096 x 2049 is refused although both sides fit.
    if (std::max(width, height) <= kLongestSide && width * height <= kMostPixels) return {};
    return "the header claims " + std::to_string(width) + " x " + std::to_string(height) + " pixels, beyond the " +
           std::to_string(kLongestSide) + " on a side and " + std::to_string(kMostPixels) +
           " in all that a picture may have";
}

std::optional<Image> Image::decode(std::string_view bytes, std::string* complaint) {
    if (bytes.starts_with(kPngSignature)) {
        return measurePng(bytes, complaint) ? decodePng(bytes, complaint) : std::nullopt;
    }
    if (jpeg::isJpeg(bytes)) return jpeg::decode(bytes, complaint);
    // The loaders of other formats print to standard error, and no picture of the game needs them.
    if (complaint) *complaint = "the file is no PNG or JPEG picture";
    return std::nullopt;
}

bool Image::savePng(const std::string& path, bool withAlpha) const {
    // SDL takes a mutable pointer, and the surface borrows these pixels rather than copying them,
    // so they must outlive it.
    auto* data = const_cast<std::uint8_t*>(pixels.data());
    Surface surface =
        own(SDL_CreateRGBSurfaceWithFormatFrom(data, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
    if (surface && !withAlpha) surface = own(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (surface && IMG_SavePNG(surface.get(), path.c_str()) == 0) return true;
    errorLog("Cannot save the picture %s: %s", path.c_str(), SDL_GetError());
    return false;
}

Color Image::at(int x, int y) const {
    // There is no range check: x and y must lie inside the picture. In one 10 wide, the pixel at
    // 3, 2 starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

Texture::Texture(int width, int height) : width_(width), height_(height) {}

Texture::~Texture() {
    Renderer::discard(*this);
}

Texture* Texture::load(std::string_view path) {
    static std::uint64_t requests = 0;
    const std::string file = Files::locate(path);
    const auto found = cache().find(file);
    Texture* texture = found == cache().end() ? nullptr : found->second.get();

    // Resources never change, but a download may be written anew under its old name.
    if (!texture || file.starts_with(Files::writableFolder())) {
        auto bytes = Files::read(path);
        if (!bytes) return nullptr;
        // Comparing the bytes lets an unchanged download give the same texture again. Changed
        // bytes make a new one, and whoever holds the old one keeps the old picture.
        if (!texture || texture->encoded_ != *bytes) {
            std::string complaint;
            const auto size = measure(*bytes, &complaint);
            if (!size) {
                if (isNewDamage(file, *bytes)) errorLog("Damaged picture: %s: %s", file.c_str(), complaint.c_str());
                return nullptr;
            }
            texture = make<Texture>(static_cast<int>(size->width), static_cast<int>(size->height));
            texture->path_ = file;
            texture->encoded_ = std::move(*bytes);
            cache()[file] = texture;
        }
    }
    texture->lastAskedFor_ = ++requests;
    return texture;
}

std::optional<Size> Texture::measureFile(std::string_view path) {
    const auto found = cache().find(Files::locate(path));
    if (found != cache().end()) return found->second->size();
    const std::optional<std::string> bytes = Files::read(path);
    return bytes ? measure(*bytes, nullptr) : std::nullopt;
}

void Texture::trimCache() {
    std::vector<const Texture*> idle;
    for (const auto& [file, texture] : cache()) {
        // The one reference is the cache's own.
        if (texture->referenceCount() == 1) idle.push_back(texture);
    }
    std::ranges::sort(idle, std::greater{}, &Texture::lastAskedFor_);
    std::size_t pixels = 0;
    for (const Texture* texture : idle) {
        pixels += texture->width_ * texture->height_;
        // The latest asked for come first and the sum only grows, so once it passes the budget
        // each older picture goes too. With three of 1500 x 1500, the second brings it to
        // 4,500,000 and the last two are dropped. The path is copied because erasing can destroy
        // the texture that owns it.
        if (pixels > kIdlePixelBudget) cache().erase(std::string(texture->path_));
    }
}

Size Texture::size() const {
    return {static_cast<float>(width_), static_cast<float>(height_)};
}

Texture* Texture::createCanvas(int side) {
    auto* canvas = make<Texture>(side, side);
    canvas->coverage_.resize(side * side);
    return canvas;
}

void Texture::paint(int x, int y, int width, int height, const std::uint8_t* coverage, int pitch) {
    for (int row = 0; row < height; ++row)
        std::memcpy(&coverage_[(y + row) * width_ + x], coverage + row * pitch, width);
    // While staleTo is 0 no rows are waiting, and the 0 in staleFrom must not pull the minimum
    // down. Painting rows 10 to 19 and then 40 to 44 gives 10 and 45, one span that also covers
    // the rows between.
    upload_.staleFrom = upload_.staleTo > 0 ? std::min(upload_.staleFrom, y) : y;
    upload_.staleTo = std::max(upload_.staleTo, y + height);
}

Rect Texture::fractionOf(const Rect& pixels) const {
    return {pixels.x / width_, pixels.y / height_, pixels.width / width_, pixels.height / height_};
}

}  // namespace qm
