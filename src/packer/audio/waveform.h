#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace varelon {

constexpr int kSampleRate = 44100;

/// Sound as floating-point samples, channels interleaved. Levels are in decibels, 0 being full scale.
class Waveform {
public:
    explicit Waveform(int channels, std::vector<float> samples = {});

    /// The file holds bare samples, as sox reads and writes them under the extension ".f32".
    static Waveform LoadRaw(const std::filesystem::path& file, int channels);
    void SaveRaw(const std::filesystem::path& file) const;

    /// Leaves a raw file beside the Ogg.
    void SaveOgg(const std::filesystem::path& file) const;

    const std::vector<float>& Samples() const {
        return samples;
    }

    double Peak() const;
    /// The root mean square.
    double Loudness() const;

    /// Throws `PackError` for silence, which no gain can bring to a level.
    void Amplify(double decibels);
    void Mix(const Waveform& other, double startSeconds);
    /// Drops the end that is too quiet to hear beside the peak.
    void TrimSilence();
    /// Cuts to that length and mixes what was cut off into the start, as it would sound on a repeat.
    void FoldIntoLoop(double seconds);

private:
    std::size_t IndexAt(double seconds) const;

    int channels;
    std::vector<float> samples;
};

/// Runs sox on an input (the first argument) of that many channels at `kSampleRate`.
void RunSox(int channels, const std::vector<std::string>& arguments);

/// The length of an Ogg file that `SaveOgg` wrote.
double OggSeconds(const std::filesystem::path& file);

} // namespace varelon
