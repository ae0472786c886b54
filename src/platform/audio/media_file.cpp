/*
 * Opens a media file with FFmpeg and decodes one of its tracks on demand. Select has to come
 * before NextFrame, because it makes the decoder and sets which packets are fed to it. NextFrame
 * asks the decoder for a frame and calls FeedDecoder as long as it wants more input. Check turns
 * FFmpeg's negative results into exceptions.
 */
#include "platform/audio/media_file.h"

#include <fmt/format.h>

#include <array>
#include <span>
#include <stdexcept>

namespace varelon {

MediaFile::MediaFile(std::filesystem::path path) : path(std::move(path)) {
    // Failures reach our own log as exceptions.
    [[maybe_unused]] static const bool silenced = (av_log_set_level(AV_LOG_QUIET), true);

    // Naming the format saves guessing it, and keeps a damaged file away from every other reader.
    const AVInputFormat* container = av_find_input_format(this->path.extension() == ".ogg" ? "ogg" : "webm");
    // Without the prefix, FFmpeg could take a path with a colon in it for the name of a protocol.
    const std::string url = "file:" + this->path.string();
    AVFormatContext* opened = nullptr;
    Check(avformat_open_input(&opened, url.c_str(), container, nullptr));
    format.reset(opened);
}

double MediaFile::Seconds() const {
    // FFmpeg counts this in microseconds, so 2500000 gives 2.5. An unknown duration is a negative
    // number and gives 0.
    return format->duration > 0 ? static_cast<double>(format->duration) / AV_TIME_BASE : 0;
}

std::vector<const AVStream*> MediaFile::Tracks(AVMediaType type) const {
    std::vector<const AVStream*> tracks;
    for (const AVStream* stream : std::span(format->streams, format->nb_streams)) {
        if (stream->codecpar->codec_type == type) tracks.push_back(stream);
    }
    return tracks;
}

// With the streams video, audio, audio, audio index 1 finds the last one, and `selected` becomes
// 2, its place in the whole file, because packets carry that number.
const AVStream& MediaFile::Select(AVMediaType type, int index) {
    const auto tracks = Tracks(type);
    if (index < 0 || index >= std::ssize(tracks)) {
        Fail(fmt::format("it has no {} track {}", av_get_media_type_string(type), index));
    }
    const AVStream& stream = *tracks[static_cast<std::size_t>(index)];

    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec) Fail("there is no decoder for it");

    decoder.reset(avcodec_alloc_context3(codec));
    // The stream's parameters must be in the context before the decoder is opened, as they hold
    // the setup data that a codec may need.
    Check(avcodec_parameters_to_context(decoder.get(), stream.codecpar));
    decoder->pkt_timebase = stream.time_base;
    Check(avcodec_open2(decoder.get(), codec, nullptr));

    selected = stream.index;
    return stream;
}

AVFrame* MediaFile::NextFrame() {
    while (true) {
        const int result = avcodec_receive_frame(decoder.get(), frame.get());
        if (result == AVERROR_EOF) return nullptr;
        // EAGAIN is no failure: the decoder needs another packet before it can give a frame. One
        // packet may not be enough, hence the loop.
        if (result != AVERROR(EAGAIN)) {
            Check(result);
            return frame.get();
        }
        FeedDecoder();
    }
}

void MediaFile::FeedDecoder() {
    int result = 0;
    do {
        // The packet is reused, so what it held is let go before each read, including packets of
        // other tracks.
        av_packet_unref(packet.get());
        result = av_read_frame(format.get(), packet.get());
    } while (result >= 0 && packet->stream_index != selected);

    const bool atEnd = result == AVERROR_EOF;
    if (!atEnd) Check(result);
    // A null packet tells the decoder that the input has ended. It then hands out the frames it
    // held back and answers EOF, which ends NextFrame.
    Check(avcodec_send_packet(decoder.get(), atEnd ? nullptr : packet.get()));
}

int MediaFile::Check(int result) const {
    // Results from 0 up are passed through, so calls that return a count can be wrapped too.
    if (result >= 0) return result;

    std::array<char, AV_ERROR_MAX_STRING_SIZE> reason{};
    av_strerror(result, reason.data(), reason.size());
    Fail(reason.data());
}

void MediaFile::Fail(std::string_view problem) const {
    throw std::runtime_error(fmt::format("{} cannot be played: {}.", path.string(), problem));
}

} // namespace varelon
