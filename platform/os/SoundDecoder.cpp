/*
 * Decodes a sound file through FFmpeg into one string: a 44-byte WAV header followed by 16-bit
 * stereo samples. Packets go from the demuxer to the decoder, decoded frames go to the resampler,
 * and its output is appended to one PCM buffer. The header is made last because it needs the
 * buffer's final size. The FFmpeg objects sit in owning handles inside an object that lives for
 * one call, so an early return frees them. A failing step stores its reason and returns false up
 * the chain, and the reason ends in the program log.
 */
#include "platform/os/SoundDecoder.h"

#include "platform/core/ProgramLog.h"
#include "platform/os/FfmpegHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <array>
#include <cstdint>
#include <memory>

namespace os {
namespace {

constexpr int kBytesPerSample = 2;
constexpr std::size_t kFrameBytes = kBytesPerSample * kDecodedChannels;
// Ten minutes come to 10 * 60 * 44100 * 4 = 105,840,000 bytes. That is a whole number of sample
// frames, so a cut there never splits a left and right pair, and it fits the 32-bit size fields of
// the header.
constexpr std::size_t kMaxPcmBytes = std::size_t{10} * 60 * kDecodedRate * kFrameBytes;

struct FormatCloser {
    // FFmpeg takes the pointer's address so that it can null it; here that clears only the local
    // parameter, which is enough because the unique_ptr is done with its own copy.
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct ResamplerFreer {
    void operator()(SwrContext* resampler) const { swr_free(&resampler); }
};

std::string errorText(int error) {
    std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
    av_strerror(error, text.data(), text.size());
    return text.data();
}

// Appends the lowest byte first whatever the machine's own byte order is: 44100 is 0xAC44, so with
// four bytes it adds 44 AC 00 00.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string waveHeader(std::size_t pcmBytes) {
    std::string header = "RIFF";
    // The RIFF size counts what follows this field: the 36 remaining header bytes and the samples.
    // One frame of 4 bytes gives 40 here, in an image of 48 bytes.
    putLittleEndian(header, static_cast<std::uint32_t>(36 + pcmBytes), 4);
    header += "WAVEfmt ";
    putLittleEndian(header, 16, 4);
    putLittleEndian(header, 1, 2); // PCM
    putLittleEndian(header, kDecodedChannels, 2);
    putLittleEndian(header, kDecodedRate, 4);
    // Bytes per second, 44100 * 4 = 176400; the field after it is the size of one frame, 4 bytes.
    putLittleEndian(header, static_cast<std::uint32_t>(kDecodedRate * kFrameBytes), 4);
    putLittleEndian(header, static_cast<std::uint32_t>(kFrameBytes), 2);
    putLittleEndian(header, 8 * kBytesPerSample, 2);
    header += "data";
    putLittleEndian(header, static_cast<std::uint32_t>(pcmBytes), 4);
    return header;
}

// Decodes one file; every failure says why.
class Decoding {
public:
    explicit Decoding(const std::filesystem::path& file) : file_(file) {}

    bool run() {
        return open() && decodeAll();
    }
    std::string& pcm() { return pcm_; }
    const std::string& failure() const { return failure_; }

private:
    // Returns false in every case, so a step can record its reason and leave in one statement.
    bool fail(const std::string& why) {
        failure_ = why;
        return false;
    }
    bool fail(const std::string& why, int error) { return fail(why + ": " + errorText(error)); }

    bool open() {
        AVFormatContext* format = nullptr;
        if (const int error = avformat_open_input(&format, file_.c_str(), nullptr, nullptr); error < 0)
            return fail("cannot open it", error);
        // Ownership starts only after success, because avformat_open_input frees the context
        // itself when it fails.
        format_.reset(format);
        if (const int error = avformat_find_stream_info(format, nullptr); error < 0)
            return fail("cannot read its streams", error);
        const AVCodec* codec = nullptr;
        // The result is either a stream index or a negative FFmpeg error code, which is why
        // stream_ itself is handed to fail() below. The call also picks the decoder for that
        // stream.
        stream_ = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        if (stream_ < 0)
            return fail("it holds no sound FFmpeg can decode", stream_);
        codec_.reset(avcodec_alloc_context3(codec));
        if (!codec_)
            return fail("out of memory");
        if (const int error = avcodec_parameters_to_context(codec_.get(), format->streams[stream_]->codecpar);
            error < 0)
            return fail("cannot read its sound's parameters", error);
        if (const int error = avcodec_open2(codec_.get(), codec, nullptr); error < 0)
            return fail("cannot start its decoder", error);
        return openResampler();
    }

    bool openResampler() {
        AVChannelLayout input{};
        // Some files give only a channel count. The resampler needs a real layout, so the usual
        // one for that count is taken, for example stereo for two channels.
        if (codec_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&input, codec_->ch_layout.nb_channels);
        else if (const int error = av_channel_layout_copy(&input, &codec_->ch_layout); error < 0)
            return fail("cannot read its channels", error);
        AVChannelLayout output = AV_CHANNEL_LAYOUT_STEREO; // FFmpeg 5 takes it without const
        SwrContext* resampler = nullptr;
        const int error = swr_alloc_set_opts2(&resampler, &output, AV_SAMPLE_FMT_S16, kDecodedRate, &input,
                                              codec_->sample_fmt, codec_->sample_rate, 0, nullptr);
        // The resampler has its own copy of the layout by now. Releasing ours and taking ownership
        // of the resampler before the error check covers both outcomes.
        av_channel_layout_uninit(&input);
        resampler_.reset(resampler);
        if (error < 0)
            return fail("cannot convert its samples", error);
        if (const int started = swr_init(resampler); started < 0)
            return fail("cannot convert its samples", started);
        return true;
    }

    bool decodeAll() {
        const ffmpeg::Packet packet(av_packet_alloc());
        const ffmpeg::Frame frame(av_frame_alloc());
        if (!packet || !frame)
            return fail("out of memory");
        int read = 0;
        // The size is tested first, so when the limit ends the loop `read` still holds the last
        // successful result and is not taken for a read error below.
        while (pcm_.size() < kMaxPcmBytes && (read = av_read_frame(format_.get(), packet.get())) >= 0) {
            const bool ours = packet->stream_index == stream_;
            // Packets of other streams, such as cover art, are dropped; the zero lets
            // receiveFrames() run, and it finds nothing new to fetch.
            const int sent = ours ? avcodec_send_packet(codec_.get(), packet.get()) : 0;
            av_packet_unref(packet.get());
            // A damaged packet loses its own samples only.
            if (sent >= 0 && !receiveFrames(frame.get()))
                return false;
        }
        if (read < 0 && read != AVERROR_EOF)
            return fail("cannot read it", read);
        // A null packet tells the decoder that no more input comes, so it gives up the frames it
        // held back. The resampler is drained after that, since those last frames still pass
        // through it.
        avcodec_send_packet(codec_.get(), nullptr);
        if (!receiveFrames(frame.get()) || !convert(nullptr, 0))
            return false;
        // The loop tests the size only between packets, so the last packet and the draining can go
        // past the limit.
        if (pcm_.size() > kMaxPcmBytes) {
            pcm_.resize(kMaxPcmBytes);
            core::writeLog("The sound file " + file_.string() + " plays only its first ten minutes");
        }
        if (pcm_.empty())
            return fail("it holds no samples");
        return true;
    }

    bool receiveFrames(AVFrame* frame) {
        // One packet may yield no frame, one or several, so frames are fetched until the decoder
        // wants more input or has ended. This also leaves it ready to accept the next packet.
        for (;;) {
            const int received = avcodec_receive_frame(codec_.get(), frame);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                return true;
            if (received < 0)
                return fail("cannot decode it", received);
            const bool converted =
                convert(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
            // Released before the result is looked at, so the frame is let go on failure too.
            av_frame_unref(frame);
            if (!converted)
                return false;
        }
    }

    // Appends the converted samples; no input drains what the resampler still holds.
    bool convert(const std::uint8_t** input, int samples) {
        // This is an upper bound that includes samples the resampler still holds, not the exact
        // count; the buffer is grown by it and then shrunk to what swr_convert really wrote.
        const int room = swr_get_out_samples(resampler_.get(), samples);
        if (room < 0)
            return fail("cannot convert its samples", room);
        const std::size_t at = pcm_.size();
        pcm_.resize(at + static_cast<std::size_t>(room) * kFrameBytes);
        // Taken after the resize, which may have moved the buffer.
        auto* out = reinterpret_cast<std::uint8_t*>(pcm_.data() + at);
        const int converted = swr_convert(resampler_.get(), &out, room, input, samples);
        if (converted < 0)
            return fail("cannot convert its samples", converted);
        pcm_.resize(at + static_cast<std::size_t>(converted) * kFrameBytes);
        return true;
    }

    std::filesystem::path file_;
    std::unique_ptr<AVFormatContext, FormatCloser> format_;
    ffmpeg::Codec codec_;
    std::unique_ptr<SwrContext, ResamplerFreer> resampler_;
    int stream_ = -1;
    std::string pcm_;
    std::string failure_;
};

} // namespace

std::optional<std::string> decodeToWave(const std::filesystem::path& file) {
    // Our own log says why a file cannot be played; FFmpeg's notes on standard error would only add noise.
    static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)quiet;
    Decoding decoding(file);
    if (!decoding.run()) {
        core::writeLog("Cannot play the sound file " + file.string() + ": " + decoding.failure());
        return std::nullopt;
    }
    return waveHeader(decoding.pcm().size()) + decoding.pcm();
}

} // namespace os
