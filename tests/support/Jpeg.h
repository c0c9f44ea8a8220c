// Pictures written as JPEG files, to feed the game's decoder with what a picture host or a damaged folder may hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct JpegPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // Top row first.
    bool progressive = false;
};

std::string jpegOf(const JpegPicture& picture);

// The file with the size in its frame header changed, and its pixels left as they were.
std::string withClaimedSize(std::string jpeg, int width, int height);
