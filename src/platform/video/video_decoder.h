#pragma once

// Private to this folder, since it brings in FFmpeg.

#include "platform/audio/media_file.h"
#include "platform/library/pictures/pixel_image.h"
#include "platform/video/color_key.h"

#include <optional>

struct SwsContext;

namespace varelon {

struct VideoPicture {
    PixelImage image;
    /// When the picture after it is due; infinite for the last.
    double until = 0;
};

/// Reads the pictures of a clip. One thread at a time may use it. It throws for a damaged file.
class VideoDecoder {
public:
    VideoDecoder(std::filesystem::path path, std::optional<ColorKey> key);

    /// Going forwards decodes only what lies between; going back starts from the beginning.
    VideoPicture PictureAt(double seconds);

private:
    void Restart();
    void ReadAhead();
    PixelImage Convert(const AVFrame& frame);

    std::filesystem::path path;
    std::optional<ColorKey> key;

    std::optional<MediaFile> file;
    double secondsPerTick = 0;
    double lastAsked = 0;
    MediaPtr<AVFrame, av_frame_free> shown{av_frame_alloc()};
    AVFrame* next = nullptr;
    double nextDue = 0;
    std::unique_ptr<SwsContext, void (*)(SwsContext*)> converter;
};

} // namespace varelon
