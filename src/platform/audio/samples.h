#pragma once

#include "platform/engine/async/task.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace varelon {

constexpr int kSampleRate = 44100;
constexpr int kAudioChannels = 2;

/// Sound as the device plays it: left and right in turn, at kSampleRate.
using Samples = std::shared_ptr<std::vector<std::int16_t>>;

/// Decodes one audio track of a sound or video file on a worker. A failure is logged, and gives null.
/// SDL2_mixer could decode too, but it silences the device for as long as that takes.
Task<Samples> DecodeSamples(std::filesystem::path file, int track = 0);

} // namespace varelon
