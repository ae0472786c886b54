/*
 * Decodes a whole audio track into one buffer of 16-bit samples. DecodeSamples runs Decode on a
 * worker, where a MediaFile supplies the frames and a Resampler converts each and appends it to
 * the buffer. At the end the resampler is drained and the buffer is cut to the track's stated
 * length. A stop request is looked at between frames, and ends the decoding early.
 */
#include "platform/audio/samples.h"

#include "platform/audio/media_file.h"
#include "platform/engine/async/workers.h"
#include "platform/library/log.h"

extern "C" {
#include <libswresample/swresample.h>
}

namespace varelon {
namespace {

/// Turns frames of any rate and layout into the device's samples.
class Resampler {
public:
    // The first frame's layout, format and rate set up the conversion for the whole track.
    Resampler(const MediaFile& file, AVFrame& first) : file(file) {
        AVChannelLayout stereo{};
        av_channel_layout_default(&stereo, kAudioChannels);

        SwrContext* made = nullptr;
        file.Check(swr_alloc_set_opts2(&made, &stereo, AV_SAMPLE_FMT_S16, kSampleRate, &first.ch_layout,
                                       static_cast<AVSampleFormat>(first.format), first.sample_rate, 0,
                                       nullptr));
        // Ownership is taken before the next checks, so the context is freed if one of them
        // throws.
        context.reset(made);

        // Left to itself, it would play a mono sound 3 dB below the level it was made at.
        constexpr double kMonoToBothSides[] = {1, 1};
        // The matrix has to be set before swr_init, which would otherwise work out its own.
        if (first.ch_layout.nb_channels == 1) file.Check(swr_set_matrix(made, kMonoToBothSides, 1));
        file.Check(swr_init(made));
    }

    /// Without a frame, appends what it still holds.
    void Append(const AVFrame* frame, std::vector<std::int16_t>& samples) {
        const int count = frame ? frame->nb_samples : 0;
        // This is an upper bound that counts what the resampler still holds. The buffer is grown
        // to it and then cut to what was written: 480 samples at 48000 Hz become about 441 per
        // side, or 882 values.
        const int room = file.Check(swr_get_out_samples(context.get(), count));
        const std::size_t start = samples.size();
        samples.resize(start + static_cast<std::size_t>(room) * kAudioChannels);

        auto* output = reinterpret_cast<std::uint8_t*>(samples.data() + start);
        // A null input with a count of 0 makes swr_convert flush its remaining samples.
        auto** input = frame ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr;
        const int written = file.Check(swr_convert(context.get(), &output, room, input, count));
        samples.resize(start + static_cast<std::size_t>(written) * kAudioChannels);
    }

private:
    const MediaFile& file;
    MediaPtr<SwrContext, swr_free> context;
};

Samples Decode(const std::filesystem::path& path, int track, const std::stop_token& stop) {
    MediaFile file(path);
    const AVStream& stream = file.Select(AVMEDIA_TYPE_AUDIO, track);

    AVFrame* frame = file.NextFrame();
    if (!frame) file.Fail("it holds no sound");

    auto samples = std::make_shared<std::vector<std::int16_t>>();
    Resampler resampler(file, *frame);
    for (; frame && !stop.stop_requested(); frame = file.NextFrame()) {
        resampler.Append(frame, *samples);
    }
    // The resampler lags behind its input, so without this the last moments of the sound would be
    // missing.
    resampler.Append(nullptr, *samples);

    // The decoder may pad the last block, which a loop would play as a gap.
    if (stream.duration > 0) {
        // A duration of 96000 at a time base of 1/48000 is 88200 samples per side, so 176400
        // values. Multiplying after the rounding keeps left and right paired, and the minimum
        // below keeps a short decode from being filled up with silence.
        const auto exact = av_rescale_q(stream.duration, stream.time_base, {1, kSampleRate}) * kAudioChannels;
        samples->resize(std::min(samples->size(), static_cast<std::size_t>(exact)));
    }
    // Growing frame by frame can leave spare capacity, which would stay allocated for as long as
    // the samples are held.
    samples->shrink_to_fit();
    return samples;
}

} // namespace

Task<Samples> DecodeSamples(std::filesystem::path file, int track) {
    return RunOnWorker([file = std::move(file), track](const std::stop_token& stop) {
        Samples samples;
        // An error leaves `samples` null and the task still completes, so whoever reads the result
        // has to test it for null.
        Log::CatchAll("decoding a sound", [&] { samples = Decode(file, track, stop); });
        return samples;
    });
}

} // namespace varelon
