#include "engine/Jpeg.h"

// The library's headers need FILE declared before them.
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <string>

namespace qm::jpeg {
namespace {

// The whole-picture buffers of a progressive file of the largest size allowed fit in this; a file that asks for more
// is refused by the library rather than given it.
constexpr long kMostLibraryBytes = 64 << 20;
constexpr std::string_view kStartOfImage = "\xff\xd8\xff";
// A progressive file has a dozen scans or so, and each scan goes over the whole picture: a scan of a few bytes given
// thousands of times would keep the decoder, and the game that waits for its picture, busy for minutes.
constexpr int kMostScans = 100;

// What the library said while it read one file. A fault jumps back to the point set in `back`.
struct Reading {
    jpeg_error_mgr errors;  // First, as the library hands back only a pointer to it.
    std::jmp_buf back;
    std::string complaint;
    bool isPartial = false;  // Some pixels are the library's grey rather than the file's.
};

Reading& readingOf(j_common_ptr info) {
    return *reinterpret_cast<Reading*>(info->err);
}

std::string messageOf(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    return message;
}

[[noreturn]] void fault(j_common_ptr info) {
    readingOf(info).complaint = messageOf(info);
    std::longjmp(readingOf(info).back, 1);
}

// Level -1 is a warning, and the others are traces. Of the warnings only these leave the pixels whole.
void warn(j_common_ptr info, int level) {
    if (level >= 0) return;
    Reading& reading = readingOf(info);
    const int code = info->err->msg_code;
    const bool isHarmless = code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM || code == JWRN_BOGUS_ICC;
    if (!isHarmless && !reading.isPartial) {
        reading.isPartial = true;
        reading.complaint = messageOf(info);
    } else if (reading.complaint.empty()) {
        reading.complaint = messageOf(info);
    }
}

// Called by the library as it reads the file, several times a scan.
void watchScans(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= kMostScans) return;
    readingOf(info).complaint = "the file holds more than " + std::to_string(kMostScans) + " scans";
    std::longjmp(readingOf(info).back, 1);
}

// A decompressor whose faults and warnings go to its reading. It is made below a jump point, as making it may fail.
class Decompressor {
public:
    Decompressor() {
        info.err = jpeg_std_error(&reading.errors);
        reading.errors.error_exit = fault;
        reading.errors.emit_message = warn;
        progress.progress_monitor = watchScans;
    }
    ~Decompressor() {
        if (isMade) jpeg_destroy_decompress(&info);
    }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    jpeg_decompress_struct info{};
    Reading reading;
    jpeg_progress_mgr progress{};
    bool isMade = false;
};

// Reads up to the first scan, and refuses a size that no picture may have. Call only below a jump point.
bool readHeader(Decompressor& jpeg, std::string_view bytes) {
    jpeg.isMade = true;  // Destroying what was made only in part is safe.
    jpeg_create_decompress(&jpeg.info);
    jpeg.info.progress = &jpeg.progress;  // Making it clears what it was given but the error handler.
    jpeg.info.mem->max_memory_to_use = kMostLibraryBytes;
    jpeg_mem_src(&jpeg.info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (jpeg_read_header(&jpeg.info, true) != JPEG_HEADER_OK) {
        jpeg.reading.complaint = "the file holds no picture";
        return false;
    }
    std::string refusal = Image::refusalOfSize(jpeg.info.image_width, jpeg.info.image_height);
    if (refusal.empty()) return true;
    jpeg.reading.complaint = std::move(refusal);
    return false;
}

bool readSize(Decompressor& jpeg, std::string_view bytes) {
    if (setjmp(jpeg.reading.back)) return false;
    return readHeader(jpeg, bytes);
}

// Print shops' CMYK, which the library leaves as it is: stored inverted, as its usual writers do.
void convertCmyk(Image& image) {
    for (std::size_t at = 0; at < image.pixels.size(); at += 4) {
        std::uint8_t* pixel = &image.pixels[at];
        const unsigned black = pixel[3];
        for (int channel = 0; channel < 3; ++channel) pixel[channel] = pixel[channel] * black / 255;
        pixel[3] = 255;
    }
}

// The pixels as RGBA. Nothing here may own memory, as a fault jumps back to the start; the image is the caller's.
bool readPixels(Decompressor& jpeg, std::string_view bytes, Image& image) {
    jpeg_decompress_struct& info = jpeg.info;
    if (setjmp(jpeg.reading.back) || !readHeader(jpeg, bytes)) return false;
    const bool isCmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = isCmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    if (info.output_components != 4) {
        jpeg.reading.complaint = "the file's colours cannot be shown";
        return false;
    }
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.pixels.resize(std::size_t{info.output_width} * info.output_height * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &image.pixels[std::size_t{info.output_scanline} * info.output_width * 4];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    if (isCmyk) convertCmyk(image);
    return true;
}

}  // namespace

bool isJpeg(std::string_view bytes) {
    return bytes.starts_with(kStartOfImage);
}

std::optional<Size> measure(std::string_view bytes, std::string* complaint) {
    Decompressor jpeg;
    const bool read = readSize(jpeg, bytes);
    if (complaint) *complaint = jpeg.reading.complaint;
    if (!read) return std::nullopt;
    return Size{static_cast<float>(jpeg.info.image_width), static_cast<float>(jpeg.info.image_height)};
}

std::optional<Image> decode(std::string_view bytes, std::string* complaint) {
    Decompressor jpeg;
    Image image;
    const bool read = readPixels(jpeg, bytes, image);
    if (complaint) *complaint = jpeg.reading.complaint;
    if (!read || jpeg.reading.isPartial) return std::nullopt;
    return image;
}

}  // namespace qm::jpeg
