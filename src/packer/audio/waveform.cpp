/*
 * Holds sound as interleaved float samples and does the level, mixing, trimming and looping
 * arithmetic on them, leaving encoding to sox. Samples pass to and from the tools as raw float
 * files. Silence measures as minus infinity decibels, and `Amplify` relies on that to refuse it.
 * Positions in time go through `IndexAt`, which keeps them on the first channel of a frame.
 */
#include "packer/audio/waveform.h"

#include "packer/pack_error.h"
#include "packer/tool.h"
#include "platform/library/disk/files.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace varelon {
namespace {

constexpr double kInaudibleBelowPeak = -54;

double ToDecibels(double amplitude) {
    return 20 * std::log10(amplitude);
}

double ToAmplitude(double decibels) {
    return std::pow(10.0, decibels / 20);
}

} // namespace

Waveform::Waveform(int channels, std::vector<float> samples)
    : channels(channels), samples(std::move(samples)) {}

Waveform Waveform::LoadRaw(const std::filesystem::path& file, int channels) {
    const Bytes bytes = ReadFile(file);
    // Bytes at the end that do not fill a whole float are dropped.
    std::vector<float> samples(bytes.size() / sizeof(float));
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return Waveform(channels, std::move(samples));
}

void Waveform::SaveRaw(const std::filesystem::path& file) const {
    WriteFileAtomically(
        file, {reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * sizeof(float)});
}

void Waveform::SaveOgg(const std::filesystem::path& file) const {
    // The raw file takes the Ogg's name with another extension, and replaces any file already
    // there.
    const auto raw = std::filesystem::path(file).replace_extension(".f32");
    SaveRaw(raw);
    RunSox(channels, {raw, "-C", "5", "--comment", "", file});
}

double Waveform::Peak() const {
    float peak = 0;
    for (const float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return ToDecibels(peak);
}

double Waveform::Loudness() const {
    double sum = 0;
    for (const float sample : samples) {
        sum += sample * sample;
    }
    // Dividing by at least 1 makes an empty waveform come out as silence instead of 0 / 0.
    return ToDecibels(std::sqrt(sum / std::max<double>(samples.size(), 1)));
}

void Waveform::Amplify(double decibels) {
    // Raising silence to a level asks for level - (-infinity), an infinite gain, which is caught
    // here.
    if (!std::isfinite(decibels)) throw PackError("it makes no sound");

    const auto factor = static_cast<float>(ToAmplitude(decibels));
    for (float& sample : samples) {
        sample *= factor;
    }
}

// Grows the sound with zeros where needed and never shortens it; sums may pass full scale. Both
// waveforms must have the same number of channels.
void Waveform::Mix(const Waveform& other, double startSeconds) {
    const std::size_t start = IndexAt(startSeconds);
    samples.resize(std::max(samples.size(), start + other.samples.size()));
    for (std::size_t i = 0; i < other.samples.size(); ++i) {
        samples[start + i] += other.samples[i];
    }
}

void Waveform::TrimSilence() {
    // The threshold follows the peak: at -3 dB, samples below -57 dB count as silent. For pure
    // silence it is 0, so nothing is cut.
    const double audible = ToAmplitude(Peak() + kInaudibleBelowPeak);
    std::size_t end = samples.size();
    while (end > 0 && std::abs(samples[end - 1]) < audible) {
        --end;
    }
    // Rounds up to a whole frame, so that the channels stay aligned: in stereo, 5 samples become
    // 6.
    samples.resize((end + channels - 1) / channels * channels);
}

void Waveform::FoldIntoLoop(double seconds) {
    const std::size_t length = IndexAt(seconds);
    for (std::size_t i = length; i < samples.size(); ++i) {
        // The remainder wraps a tail longer than the loop around as often as needed. `length` is a
        // multiple of the channel count, so left stays on left. It must not be 0 while there are
        // samples.
        samples[i % length] += samples[i];
    }
    samples.resize(length);
}

std::size_t Waveform::IndexAt(double seconds) const {
    // Rounds to a frame before multiplying by the channels: 0.5 seconds in stereo is 22050 * 2 =
    // 44100.
    return std::lround(seconds * kSampleRate) * channels;
}

void RunSox(int channels, const std::vector<std::string>& arguments) {
    // -R seeds noise and Ogg serial numbers, so that the same recipe gives the same bytes.
    std::vector<std::string> command{
        "sox", "-R", "-V1", "--no-glob", "-r", std::to_string(kSampleRate), "-c", std::to_string(channels)};
    command.insert(command.end(), arguments.begin(), arguments.end());
    RunTool(std::move(command));
}

double OggSeconds(const std::filesystem::path& file) {
    // The header of the last page counts the samples of the whole stream.
    constexpr std::string_view kLastPage("OggS\0\4", 6);
    // Flag 4 marks the stream's last page, and 5 one that also continues a packet. The explicit
    // size is needed because the text contains a zero byte.
    constexpr std::string_view kLastPageContinuing("OggS\0\5", 6);
    const std::string bytes = ReadTextFile(file);
    std::size_t page = bytes.rfind(kLastPage);
    if (page == std::string::npos) page = bytes.rfind(kLastPageContinuing);

    std::int64_t sampleCount = 0;
    if (page == std::string::npos || page + kLastPage.size() + sizeof(sampleCount) > bytes.size()) {
        throw PackError("{} is damaged; delete it", file.string());
    }
    // The count is the 8-byte little-endian field right after the flags, copied because it may be
    // unaligned. A count of 88200 gives 2 seconds.
    std::memcpy(&sampleCount, &bytes[page + kLastPage.size()], sizeof(sampleCount));
    return static_cast<double>(sampleCount) / kSampleRate;
}

} // namespace varelon
