#pragma once

// Private to the audio and video folders, since it brings in FFmpeg.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace varelon {

template <class T, void (*Free)(T**)>
struct MediaDeleter {
    void operator()(T* object) const {
        Free(&object);
    }
};

template <class T, void (*Free)(T**)>
using MediaPtr = std::unique_ptr<T, MediaDeleter<T, Free>>;

/// An Ogg or WebM file, one track of which is decoded frame by frame. One thread at a time may use it.
/// Every failure throws an error that names the file.
class MediaFile {
public:
    explicit MediaFile(std::filesystem::path path);

    double Seconds() const;
    std::vector<const AVStream*> Tracks(AVMediaType type) const;

    /// Chooses the track to decode, by its place among those of its type.
    const AVStream& Select(AVMediaType type, int index);

    /// Good until the next call; null at the end.
    AVFrame* NextFrame();

    /// Passes on the result of an FFmpeg call, unless it is an error.
    int Check(int result) const;
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    void FeedDecoder();

    std::filesystem::path path;
    MediaPtr<AVFormatContext, avformat_close_input> format;
    MediaPtr<AVCodecContext, avcodec_free_context> decoder;
    MediaPtr<AVPacket, av_packet_free> packet{av_packet_alloc()};
    MediaPtr<AVFrame, av_frame_free> frame{av_frame_alloc()};
    int selected = -1;
};

} // namespace varelon
