extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <memory>

#include "sound/Synthesiser.h"

namespace art {
namespace {

constexpr int kBitRate = 64000;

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

class Encoder {
public:
    explicit Encoder(const std::string& file) : file_(file) {
        av_log_set_level(AV_LOG_ERROR);
        openCodec();
        AVFormatContext* container = nullptr;
        check(avformat_alloc_output_context2(&container, nullptr, "ipod", file.c_str()));
        container_.reset(container);
        container->flags |= AVFMT_FLAG_BITEXACT;
        stream_ = avformat_new_stream(container, nullptr);
        stream_->time_base = codec_->time_base;
        check(avcodec_parameters_from_context(stream_->codecpar, codec_.get()));
        check(avio_open(&container->pb, ("file:" + file).c_str(), AVIO_FLAG_WRITE));
        check(avformat_write_header(container, nullptr));
    }

    void write(const Samples& samples) {
        for (size_t first = 0; first < samples.size(); first += kFrameSamples) {
            const Owned<AVFrame> frame(av_frame_alloc());
            frame->nb_samples = std::min<size_t>(kFrameSamples, samples.size() - first);
            frame->format = codec_->sample_fmt;
            frame->pts = first;
            check(av_channel_layout_copy(&frame->ch_layout, &codec_->ch_layout));
            check(av_frame_get_buffer(frame.get(), 0));
            std::copy_n(&samples[first], frame->nb_samples, reinterpret_cast<float*>(frame->data[0]));
            encode(frame.get());
        }
        encode(nullptr);
        check(av_write_trailer(container_.get()));
    }

private:
    void check(int result) const {
        if (result >= 0) return;
        char reason[AV_ERROR_MAX_STRING_SIZE];
        throw Error(file_, av_make_error_string(reason, sizeof reason, result));
    }

    void openCodec() {
        const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!aac) throw Error(file_, "there is no AAC encoder");
        codec_.reset(avcodec_alloc_context3(aac));
        codec_->sample_fmt = AV_SAMPLE_FMT_FLTP;
        codec_->sample_rate = kSampleRate;
        codec_->time_base = {1, kSampleRate};
        codec_->bit_rate = kBitRate;
        codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        av_channel_layout_default(&codec_->ch_layout, 1);
        av_opt_set(codec_->priv_data, "aac_coder", "fast", 0);
        check(avcodec_open2(codec_.get(), aac, nullptr));
    }

    void encode(const AVFrame* frame) {
        check(avcodec_send_frame(codec_.get(), frame));
        const Owned<AVPacket> packet(av_packet_alloc());
        while (avcodec_receive_packet(codec_.get(), packet.get()) == 0) {
            av_packet_rescale_ts(packet.get(), codec_->time_base, stream_->time_base);
            check(av_interleaved_write_frame(container_.get(), packet.get()));
        }
    }

    std::string file_;
    Owned<AVCodecContext> codec_;
    Owned<AVFormatContext> container_;
    AVStream* stream_ = nullptr;
};

}  // namespace

void saveM4a(const Samples& samples, const std::string& file) {
    Encoder(file).write(samples);
}

}  // namespace art
