/*
 * Encodes zero samples as AAC into an M4A file with FFmpeg and returns the file's bytes. The
 * encoder is opened before the file, because the stream copies its parameters from it. Then come
 * the header, the frames, a null frame to drain the encoder, and the trailer. One Encoding owns
 * the FFmpeg objects throughout, so a failed check at any step still releases them.
 */
#include "support/Sound.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/TemporaryFolder.h"

namespace {

constexpr int kSampleRate = 8000;
constexpr int kFrameSamples = 1024;

void check(int result) {
    if (result < 0) throw std::runtime_error("the silence cannot be encoded");
}

// What one encoding holds, freed however it ends.
struct Encoding {
    Encoding() = default;
    Encoding(const Encoding&) = delete;
    Encoding& operator=(const Encoding&) = delete;
    // The container is still null if opening the encoder failed, hence the test before its pb is
    // reached. The stream belongs to the container and goes with it.
    ~Encoding() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (container) avio_closep(&container->pb);
        avformat_free_context(container);
    }

    AVCodecContext* codec = nullptr;
    AVFormatContext* container = nullptr;
    AVStream* stream = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
};

void openEncoder(Encoding& encoding) {
    const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!aac) throw std::runtime_error("there is no AAC encoder");
    AVCodecContext* codec = encoding.codec = avcodec_alloc_context3(aac);
    codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    codec->sample_rate = kSampleRate;
    codec->time_base = {1, kSampleRate};
    // M4A keeps the codec's setup in the file header instead of in the packets; the flag must be
    // set before the encoder is opened.
    codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_channel_layout_default(&codec->ch_layout, 1);
    check(avcodec_open2(codec, aac, nullptr));
}

void openFile(Encoding& encoding, const std::string& file) {
    check(avformat_alloc_output_context2(&encoding.container, nullptr, "ipod", file.c_str()));
    encoding.stream = avformat_new_stream(encoding.container, nullptr);
    encoding.stream->time_base = encoding.codec->time_base;
    check(avcodec_parameters_from_context(encoding.stream->codecpar, encoding.codec));
    // The prefix keeps FFmpeg from reading a colon in the path as the end of a protocol name.
    check(avio_open(&encoding.container->pb, ("file:" + file).c_str(), AVIO_FLAG_WRITE));
    check(avformat_write_header(encoding.container, nullptr));
}

// A null frame drains the encoder.
void encode(Encoding& encoding, const AVFrame* frame) {
    check(avcodec_send_frame(encoding.codec, frame));
    // One frame may yield no packet or several, as the encoder holds samples back.
    while (avcodec_receive_packet(encoding.codec, encoding.packet) == 0) {
        // Writing the header may have changed the stream's time base, so timestamps are converted
        // from the encoder's.
        av_packet_rescale_ts(encoding.packet, encoding.codec->time_base, encoding.stream->time_base);
        check(av_interleaved_write_frame(encoding.container, encoding.packet));
    }
}

// Frame by frame, so that hours of silence take no more memory than the file.
void encodeSilence(int seconds, const std::string& file) {
    Encoding encoding;
    openEncoder(encoding);
    openFile(encoding, file);
    AVFrame* frame = encoding.frame;
    frame->nb_samples = kFrameSamples;
    frame->format = encoding.codec->sample_fmt;
    check(av_channel_layout_copy(&frame->ch_layout, &encoding.codec->ch_layout));
    check(av_frame_get_buffer(frame, 0));
    std::fill_n(reinterpret_cast<float*>(frame->data[0]), kFrameSamples, 0.0f);
    // Whole frames only: one second is 8000 samples, so frames start at 0, 1024 and so on up to
    // 7168, and the eighth runs 192 samples over. The 64-bit product does not overflow, as an int
    // would beyond 268435 seconds.
    for (std::int64_t first = 0; first < std::int64_t{seconds} * kSampleRate; first += kFrameSamples) {
        frame->pts = first;
        encode(encoding, frame);
    }
    encode(encoding, nullptr);
    check(av_write_trailer(encoding.container));
}

}  // namespace

std::string silentM4a(int seconds) {
    // Declared first, so the folder is removed only after the file has been read and closed.
    const TemporaryFolder place;
    const std::string file = place.path() + "/silence.m4a";
    encodeSilence(seconds, file);
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
