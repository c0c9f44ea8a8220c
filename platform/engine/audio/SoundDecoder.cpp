/*
 * Turns the first audio stream of a file into 16-bit stereo at 44100 Hz with FFmpeg. open()
 * prepares the container, the codec and the buffers; each next() then pulls one decoded frame
 * through receiveFrame() and convertFrame() and lends out the result. framesLeft_ counts down what
 * may still be given out, so that the padding at the end is cut off. Complaints pass through
 * logOnce(), which keeps one set of names for all decoders.
 */
#include "engine/audio/SoundDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

#include "engine/Log.h"

namespace qm {

std::unique_ptr<SoundDecoder> SoundDecoder::open(const std::string& file) {
    static std::once_flag quietened;
    std::call_once(quietened, av_log_set_level, AV_LOG_QUIET);
    std::unique_ptr<SoundDecoder> decoder(new SoundDecoder);
    return decoder->start(file) ? std::move(decoder) : nullptr;
}

// start() may have failed at any step, and FFmpeg's free functions accept what is still null.
SoundDecoder::~SoundDecoder() {
    av_frame_free(&converted_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    swr_free(&resampler_);
    avcodec_free_context(&codec_);
    avformat_close_input(&container_);
}

void SoundDecoder::logOnce(const std::string& file, const std::string& line) {
    static std::mutex mutex;  // The mixer's thread decodes music, and other threads effects.
    static std::set<std::string> named;
    const std::lock_guard lock(mutex);
    if (named.insert(file).second) errorLog("%s", line.c_str());
}

void SoundDecoder::logDamage(const std::string& file, const std::string& problem) {
    logOnce(file, "The sound " + file + " is damaged" + problem);
}

bool SoundDecoder::start(const std::string& file) {
    file_ = file;
    // A sound that cannot be read is not damaged, and is named for what it is.
    if (const std::unique_ptr<std::FILE, int (*)(std::FILE*)> readable(std::fopen(file.c_str(), "rb"), std::fclose);
        !readable) {
        logOnce(file, "Cannot read " + file + ": " + std::strerror(errno));
        return false;
    }
    // The "file:" prefix keeps a colon in the path from being taken for the end of a protocol's
    // name. Naming the format skips the guessing from content.
    if (avformat_open_input(&container_, ("file:" + file).c_str(), av_find_input_format("m4a"), nullptr) < 0)
        return false;
    const auto isSound = [](const AVStream* stream) { return stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO; };
    // A stream without a known duration leaves framesLeft_ at its huge default, and the sound then
    // runs until the decoder ends. A duration of 96000 in units of 1/48000 s becomes 88200 frames.
    const std::span streams(container_->streams, container_->nb_streams);
    const auto found = std::ranges::find_if(streams, isSound);
    if (found == streams.end()) return false;
    const AVStream& stream = **found;
    stream_ = stream.index;

    // The encoder pads the last packet with silence, which would be a gap in a loop.
    if (stream.duration > 0) framesLeft_ = av_rescale_q(stream.duration, stream.time_base, {1, kSampleRate});

    const AVCodec* kind = avcodec_find_decoder(stream.codecpar->codec_id);
    codec_ = avcodec_alloc_context3(kind);
    resampler_ = swr_alloc();
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    converted_ = av_frame_alloc();
    codec_->pkt_timebase = stream.time_base;
    // A null `kind` is checked only here; allocating a context for it is allowed, and the
    // destructor frees it.
    return kind && avcodec_parameters_to_context(codec_, stream.codecpar) >= 0 &&
           avcodec_open2(codec_, kind, nullptr) >= 0;
}

bool SoundDecoder::receiveFrame() {
    int result = 0;
    // EAGAIN means that the decoder wants another packet. At the end of the file a null packet
    // makes it hand out the frames it still holds, after which it answers AVERROR_EOF and the loop
    // ends.
    while ((result = avcodec_receive_frame(codec_, frame_)) == AVERROR(EAGAIN)) {
        if (av_read_frame(container_, packet_) < 0) {
            avcodec_send_packet(codec_, nullptr);
        } else if (packet_->stream_index == stream_) {
            packetTime_ = packet_->pts;
            if (avcodec_send_packet(codec_, packet_) < 0) noteRejected();
        }
        av_packet_unref(packet_);
    }
    if (result < 0 && result != AVERROR_EOF) noteRejected();
    return result >= 0;
}

void SoundDecoder::noteRejected() {
    // Only the first rejection in a decoder is put into words. A time of 88200 in units of 1/44100
    // s is shown as 2.00 s.
    if (std::exchange(rejected_, true)) return;
    const AVRational timeBase = container_->streams[stream_]->time_base;
    const double seconds = packetTime_ == AV_NOPTS_VALUE ? 0 : packetTime_ * av_q2d(timeBase);
    char problem[64];
    std::snprintf(problem, sizeof problem, ": its decoder rejects the packet at %.2f s", seconds);
    logDamage(file_, problem);
}

bool SoundDecoder::convertFrame() {
    // Unreferencing wipes the frame's format too, so it is set again each time. The resampler then
    // allocates new samples, which ends the life of the span that next() gave out before.
    av_frame_unref(converted_);
    av_channel_layout_default(&converted_->ch_layout, kChannels);
    converted_->format = AV_SAMPLE_FMT_S16;
    converted_->sample_rate = kSampleRate;
    return swr_convert_frame(resampler_, converted_, frame_) >= 0;
}

std::span<const SoundDecoder::Sample> SoundDecoder::next() {
    while (framesLeft_ > 0 && receiveFrame() && convertFrame()) {
        // With 500 frames left, a converted frame of 1024 is cut to 500, that is 1000 samples. A
        // conversion that yields no frames goes round again, because an empty span would mean the
        // end.
        const std::int64_t frames = std::min<std::int64_t>(converted_->nb_samples, framesLeft_);
        framesLeft_ -= frames;
        if (frames > 0)
            return {reinterpret_cast<Sample*>(converted_->data[0]), static_cast<size_t>(frames * kChannels)};
    }
    return {};
}

}  // namespace qm
