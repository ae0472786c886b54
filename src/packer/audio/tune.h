#pragma once

#include "packer/audio/waveform.h"

#include <filesystem>
#include <string_view>

namespace varelon {

/// Plays a tune in ABC notation (docs/content.md), with its working files in that folder.
/// Throws `PackError`, naming the line, for a tune that is at fault.
Waveform RenderTune(std::string_view abc, const std::filesystem::path& folder);

} // namespace varelon
