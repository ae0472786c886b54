#include "packer/audio/waveform.h"
#include "packer/tool.h"
#include "platform/library/disk/files.h"
#include "platform/library/json/json.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

// The game's own clips, as the build packed them: every tune at one loudness, every effect in a band under
// the loudest moments of the tunes, and nothing near full scale.
namespace varelon {
namespace {

namespace fs = std::filesystem;

constexpr double kTuneLoudness = -21;
constexpr double kTuneTolerance = 1;
constexpr double kEffectLoudest = -14;
constexpr double kEffectQuietest = -24;
constexpr double kHighestPeak = -1;
/// An effect is as loud as its loudest tenth of a second, so that a short tap and a long fanfare compare.
constexpr double kEffectWindowSeconds = 0.1;

double ToDecibels(double amplitude) {
    return 20 * std::log10(std::max(amplitude, 1e-9));
}

struct Levels {
    double peak = 0;
    double rms = 0;
    double loudestWindow = 0;
};

/// Decoded in stereo, so that a mono effect and a stereo tune are measured alike.
Levels Measure(const fs::path& ogg, const fs::path& folder) {
    const fs::path raw = folder / "clip.f32";
    RunTool({"sox", ogg, "-c", "2", raw});
    const std::vector<float> samples = Waveform::LoadRaw(raw, 2).Samples();

    const auto window = static_cast<std::size_t>(std::lround(kEffectWindowSeconds * kSampleRate)) * 2;
    double peak = 0;
    double sum = 0;
    double windowSum = 0;
    double loudest = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double square = static_cast<double>(samples[i]) * samples[i];
        peak = std::max<double>(peak, std::abs(samples[i]));
        sum += square;
        windowSum += square;
        if (i >= window) windowSum -= static_cast<double>(samples[i - window]) * samples[i - window];
        loudest = std::max(loudest, windowSum);
    }
    const auto count = static_cast<double>(std::max<std::size_t>(samples.size(), 1));
    return {ToDecibels(peak), ToDecibels(std::sqrt(sum / count)),
            ToDecibels(std::sqrt(loudest / std::min<double>(count, static_cast<double>(window))))};
}

TEST(GameAudio, EveryClipKeepsToItsLevel) {
    const fs::path media = VARELON_GAME_MEDIA;
    const Json index = Json::Parse(ReadTextFile(media / "audio.json"));
    TempFolder folder;

    int tunes = 0;
    int effects = 0;
    for (const auto& [name, entry] : index.AsObject()) {
        const Levels levels = Measure(media / "audio" / (name + ".ogg"), folder.Path());
        SCOPED_TRACE(fmt::format("{}: peak {:.1f} dB, RMS {:.1f} dB, loudest {:.1f} dB", name, levels.peak,
                                 levels.rms, levels.loudestWindow));
        EXPECT_LT(levels.peak, kHighestPeak) << "it nearly clips";
        if (name.starts_with("music/")) {
            ++tunes;
            EXPECT_NEAR(levels.rms, kTuneLoudness, kTuneTolerance) << "a tune off the others' loudness";
        } else {
            ++effects;
            EXPECT_LE(levels.loudestWindow, kEffectLoudest) << "an effect too loud beside the tunes";
            EXPECT_GE(levels.loudestWindow, kEffectQuietest) << "an effect too quiet to be heard";
        }
    }
    EXPECT_GT(tunes, 0);
    EXPECT_GT(effects, 0);
}

} // namespace
} // namespace varelon
