/*
 * Compresses RGB pixels to a JPEG in memory with libjpeg, and patches the size that a finished
 * file claims, so that header and pixels can be made to disagree.
 */
#include "support/Jpeg.h"

// The library's header needs FILE declared before it.
#include <cstdio>

#include <jpeglib.h>

#include <cstdlib>
#include <stdexcept>

std::string jpegOf(const JpegPicture& picture) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long length = 0;
    // The library allocates the buffer itself and settles its address and length in
    // jpeg_finish_compress, so both are read only after that call.
    jpeg_mem_dest(&info, &bytes, &length);
    info.image_width = picture.width;
    info.image_height = picture.height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    if (picture.progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, true);
    while (info.next_scanline < info.image_height) {
        // Rows are packed without padding, three bytes a pixel, so rgb must hold width * height *
        // 3 bytes.
        auto* row = const_cast<JSAMPLE*>(&picture.rgb[std::size_t{info.next_scanline} * picture.width * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::string file(reinterpret_cast<const char*>(bytes), length);
    jpeg_destroy_compress(&info);
    // Destroying the compressor leaves the output buffer to the caller.
    std::free(bytes);
    return file;
}

std::string withClaimedSize(std::string jpeg, int width, int height) {
    // A baseline or progressive frame header: marker, length, precision, then the height and the width.
    std::size_t frame = jpeg.find("\xff\xc0");
    if (frame == std::string::npos) frame = jpeg.find("\xff\xc2");
    if (frame == std::string::npos) throw std::runtime_error("the file has no frame header");
    // Sizes are stored high byte first: 300 is written as 0x01, 0x2c.
    const auto put = [&](std::size_t at, int value) {
        jpeg[at] = static_cast<char>(value >> 8);
        jpeg[at + 1] = static_cast<char>(value & 0xff);
    };
    put(frame + 5, height);
    put(frame + 7, width);
    return jpeg;
}
