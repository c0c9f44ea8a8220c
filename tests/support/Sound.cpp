#include "support/Sound.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "support/TemporaryFolder.h"

namespace {

constexpr int kSampleRate = 8000;
constexpr int kFrameSamples = 1024;

void check(int result) {
    if (result < 0) throw std::runtime_error("the silence cannot be encoded");
}

struct Release {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(AVFormatContext* container) const {
        avio_closep(&container->pb);
        avformat_free_context(container);
    }
};

template <typename T>
using Owned = std::unique_ptr<T, Release>;

Owned<AVCodecContext> openEncoder() {
    const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!aac) throw std::runtime_error("there is no AAC encoder");
    Owned<AVCodecContext> codec(avcodec_alloc_context3(aac));
    codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    codec->sample_rate = kSampleRate;
    codec->time_base = {1, kSampleRate};
    codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_channel_layout_default(&codec->ch_layout, 1);
    check(avcodec_open2(codec.get(), aac, nullptr));
    return codec;
}

// Frame by frame, so that hours of silence take no more memory than the file.
void encodeSilence(int seconds, const std::string& file) {
    const Owned<AVCodecContext> codec = openEncoder();
    AVFormatContext* opened = nullptr;
    check(avformat_alloc_output_context2(&opened, nullptr, "ipod", file.c_str()));
    const Owned<AVFormatContext> container(opened);
    AVStream* stream = avformat_new_stream(opened, nullptr);
    stream->time_base = codec->time_base;
    check(avcodec_parameters_from_context(stream->codecpar, codec.get()));
    check(avio_open(&opened->pb, ("file:" + file).c_str(), AVIO_FLAG_WRITE));
    check(avformat_write_header(opened, nullptr));

    const Owned<AVPacket> packet(av_packet_alloc());
    const auto encode = [&](const AVFrame* frame) {
        check(avcodec_send_frame(codec.get(), frame));
        while (avcodec_receive_packet(codec.get(), packet.get()) == 0) {
            av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
            check(av_interleaved_write_frame(opened, packet.get()));
        }
    };
    const Owned<AVFrame> frame(av_frame_alloc());
    frame->nb_samples = kFrameSamples;
    frame->format = codec->sample_fmt;
    check(av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout));
    check(av_frame_get_buffer(frame.get(), 0));
    std::fill_n(reinterpret_cast<float*>(frame->data[0]), kFrameSamples, 0.0f);
    for (std::int64_t first = 0; first < std::int64_t{seconds} * kSampleRate; first += kFrameSamples) {
        frame->pts = first;
        encode(frame.get());
    }
    encode(nullptr);
    check(av_write_trailer(opened));
}

}  // namespace

std::string silentM4a(int seconds) {
    const TemporaryFolder place;
    const std::string file = place.path() + "/silence.m4a";
    encodeSilence(seconds, file);
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
