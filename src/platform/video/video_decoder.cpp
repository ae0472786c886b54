/*
 * Decodes a clip one picture ahead: `shown` is the current one, and `next` tells how long it
 * lasts. PictureAt steps forwards until the next picture is due later than the time asked for,
 * then converts the current one to RGBA and removes any background.
 */
#include "platform/video/video_decoder.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <limits>

namespace varelon {

VideoDecoder::VideoDecoder(std::filesystem::path path, std::optional<ColorKey> key)
    : path(std::move(path)), key(key), converter(nullptr, sws_freeContext) {}

VideoPicture VideoDecoder::PictureAt(double seconds) {
    if (!file || seconds < lastAsked) Restart();
    lastAsked = seconds;

    // With pictures due at 0, 0.04 and 0.08, asking for 0.05 moves on to the second, which is good
    // until 0.08. The last picture has an infinite nextDue, which ends the loop.
    while (nextDue <= seconds) {
        ReadAhead();
    }

    VideoPicture picture{Convert(*shown), nextDue};
    if (key) RemoveBackground(picture.image, *key);
    return picture;
}

void VideoDecoder::Restart() {
    file.emplace(path);
    secondsPerTick = av_q2d(file->Select(AVMEDIA_TYPE_VIDEO, 0).time_base);

    next = file->NextFrame();
    if (!next) file->Fail("it holds no picture");
    ReadAhead();
}

void VideoDecoder::ReadAhead() {
    // av_frame_move_ref overwrites its target without freeing it, so the old picture has to be
    // released first.
    av_frame_unref(shown.get());
    av_frame_move_ref(shown.get(), next);

    next = file->NextFrame();
    nextDue = next ? static_cast<double>(next->best_effort_timestamp) * secondsPerTick
                   : std::numeric_limits<double>::infinity();
}

PixelImage VideoDecoder::Convert(const AVFrame& frame) {
    if (std::max(frame.width, frame.height) > PixelImage::kMaxSide) file->Fail("its pictures are too large");

    // With these flags the converter writes no further than the end of a row, whatever the width.
    constexpr int kFlags = SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT;
    // The call may free the old context and return another, so the pointer gives up ownership
    // before it.
    converter.reset(sws_getCachedContext(converter.release(), frame.width, frame.height,
                                         static_cast<AVPixelFormat>(frame.format), frame.width, frame.height,
                                         AV_PIX_FMT_RGBA, kFlags, nullptr, nullptr, nullptr));
    if (!converter) file->Fail("its pictures are in an unknown format");

    PixelImage image(frame.width, frame.height);
    std::uint8_t* const planes[AV_NUM_DATA_POINTERS] = {
        reinterpret_cast<std::uint8_t*>(image.Pixels().data())};
    const int strides[AV_NUM_DATA_POINTERS] = {frame.width * static_cast<int>(sizeof(Pixel))};
    file->Check(sws_scale(converter.get(), frame.data, frame.linesize, 0, frame.height, planes, strides));
    return image;
}

} // namespace varelon
