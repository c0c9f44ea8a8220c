// Decodes an M4A file, piece by piece, to the mixer's format. It may be used on any one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

namespace qm {

class SoundDecoder {
public:
    using Sample = std::int16_t;
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;  // Interleaved.

    // Null when the file holds no sound that can be decoded.
    static std::unique_ptr<SoundDecoder> open(const std::string& file);
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;
    ~SoundDecoder();

    // The next few milliseconds, valid until the next call; empty at the end. A packet that the decoder rejects is
    // left out, and the file is named.
    std::span<const Sample> next();

    // Names a damaged sound once, however often it is played or looped. A sound that cannot be read at all has been
    // named so already, and is not called damaged too.
    static void logDamage(const std::string& file, const std::string& problem = "");

private:
    static void logOnce(const std::string& file, const std::string& line);
    SoundDecoder() = default;
    bool start(const std::string& file);
    bool receiveFrame();
    bool convertFrame();
    void noteRejected();

    std::string file_;
    bool rejected_ = false;
    std::int64_t packetTime_ = 0;  // Of the last packet sent, in the stream's time base.
    AVFormatContext* container_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    SwrContext* resampler_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVFrame* converted_ = nullptr;
    int stream_ = -1;
    std::int64_t framesLeft_ = INT64_MAX;
};

}  // namespace qm
