/*
 * Encodes a generated sine tone into a sound file through FFmpeg. The writer sets up the
 * container, the codec and the file in that order, then loops: fill a frame, send it to the
 * encoder, move the finished packets to the file. A last empty send flushes the encoder before the
 * trailer is written. Failures go through one helper that prints a line and yields false, and the
 * output handle closes the file on early returns too.
 */
#include "platform/os/testing/ToneFile.h"

#include "platform/os/FfmpegHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numbers>

namespace os::testing {
namespace {

constexpr int kRate = 44100;

struct OutputCloser {
    void operator()(AVFormatContext* format) const {
        // Freeing the context does not close its file, so that comes first, while pb can still be
        // reached. After an early return pb may be null because no file was opened yet.
        if (format->pb != nullptr)
            avio_closep(&format->pb);
        avformat_free_context(format);
    }
};

bool failed(const char* what) {
    std::fprintf(stderr, "writeTone: %s\n", what);
    return false;
}

// The sample at `index` of the tone in the encoder's own sample format, for one channel.
void putSample(AVFrame* frame, AVSampleFormat format, int channel, int index, double value) {
    const bool planar = av_sample_fmt_is_planar(format) != 0;
    const int channels = frame->ch_layout.nb_channels;
    // Planar formats keep one buffer per channel, packed ones interleave the channels. Sample 5 of
    // the second channel is slot 5 of data[1] when planar, and slot 5 * 2 + 1 = 11 of data[0] when
    // packed.
    const int slot = planar ? index : index * channels + channel;
    std::uint8_t* data = frame->data[planar ? channel : 0];
    switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_S16:
        // Values from -1 to 1 cannot overflow at this scale; 0.5 becomes 16383 after truncation.
        reinterpret_cast<std::int16_t*>(data)[slot] = static_cast<std::int16_t>(value * 32767);
        break;
    case AV_SAMPLE_FMT_S32:
        reinterpret_cast<std::int32_t*>(data)[slot] = static_cast<std::int32_t>(value * 2147483647.0);
        break;
    case AV_SAMPLE_FMT_FLT:
        reinterpret_cast<float*>(data)[slot] = static_cast<float>(value);
        break;
    default:
        break;
    }
}

bool drain(AVCodecContext* codec, AVFormatContext* output, AVStream* stream, AVPacket* packet) {
    for (;;) {
        const int received = avcodec_receive_packet(codec, packet);
        // EAGAIN means the encoder wants more input, EOF that it is flushed empty; both end the
        // drain normally.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0)
            return failed("encoding failed");
        // Writing the header may replace the stream's time base, so sample ticks are converted
        // here: in millisecond ticks, 2048 samples become 46.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // This call takes over the packet's data and leaves the packet blank for the next round.
        if (av_interleaved_write_frame(output, packet) < 0)
            return failed("writing failed");
    }
}

} // namespace

bool writeTone(const std::filesystem::path& file, const ToneFormat& format, double seconds) {
    const AVCodec* encoder = avcodec_find_encoder_by_name(format.encoder.c_str());
    if (encoder == nullptr)
        return failed("no such encoder");
    AVFormatContext* allocated = nullptr;
    if (avformat_alloc_output_context2(&allocated, nullptr, format.container.c_str(), file.c_str()) < 0)
        return failed("no such container");
    const std::unique_ptr<AVFormatContext, OutputCloser> output(allocated);
    AVStream* stream = avformat_new_stream(output.get(), nullptr);
    const ffmpeg::Codec codec(avcodec_alloc_context3(encoder));
    if (stream == nullptr || !codec)
        return failed("out of memory");

    const AVSampleFormat* formats = encoder->sample_fmts;
    codec->sample_fmt = formats != nullptr ? formats[0] : AV_SAMPLE_FMT_S16;
    codec->sample_rate = kRate;
    codec->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
    codec->bit_rate = 128000;
    codec->time_base = {1, kRate};
    // These containers want the codec's setup data in their own header. The flag must be set
    // before the codec is opened.
    if ((output->oformat->flags & AVFMT_GLOBALHEADER) != 0)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(codec.get(), encoder, nullptr) < 0 ||
        avcodec_parameters_from_context(stream->codecpar, codec.get()) < 0)
        return failed("the encoder refuses the tone");
    stream->time_base = codec->time_base;
    if (avio_open(&output->pb, file.c_str(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(output.get(), nullptr) < 0)
        return failed("cannot start the file");

    const ffmpeg::Packet packet(av_packet_alloc());
    const ffmpeg::Frame frame(av_frame_alloc());
    // A frame size of 0 means the encoder accepts any length, as PCM does.
    const int frameSamples = codec->frame_size > 0 ? codec->frame_size : 1024;
    const int total = static_cast<int>(seconds * kRate);
    // With 1024 samples a frame, 0.1 seconds is 4410 samples: four full frames and a last one of
    // 314.
    for (int start = 0; start < total; start += frameSamples) {
        frame->nb_samples = std::min(frameSamples, total - start);
        // Encoders with a fixed frame size take only whole frames but the last.
        frame->format = codec->sample_fmt;
        // The unref in each round resets the frame's fields, so they are filled in again before
        // the buffer, which is sized from them.
        av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout);
        frame->sample_rate = kRate;
        if (av_frame_get_buffer(frame.get(), 0) < 0)
            return failed("out of memory");
        for (int i = 0; i < frame->nb_samples; ++i) {
            // Counting from start + i keeps the wave continuous across frames.
            const double value = 0.5 * std::sin(2 * std::numbers::pi * 440.0 * (start + i) / kRate);
            for (int channel = 0; channel < 2; ++channel)
                putSample(frame.get(), codec->sample_fmt, channel, i, value);
        }
        frame->pts = start;
        if (avcodec_send_frame(codec.get(), frame.get()) < 0)
            return failed("the encoder refuses a frame");
        av_frame_unref(frame.get());
        if (!drain(codec.get(), output.get(), stream, packet.get()))
            return false;
    }
    // A null frame starts the flush; without it, packets the encoder still buffers would be lost.
    avcodec_send_frame(codec.get(), nullptr);
    if (!drain(codec.get(), output.get(), stream, packet.get()))
        return false;
    return av_write_trailer(output.get()) == 0 || failed("cannot finish the file");
}

} // namespace os::testing
