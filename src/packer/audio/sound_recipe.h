#pragma once

#include "packer/audio/waveform.h"

#include <filesystem>
#include <string_view>

namespace varelon {

/// Plays a sound recipe (docs/content.md) through sox, with its working files in that folder.
/// Throws, naming the field, for a recipe that is at fault.
Waveform RenderSoundRecipe(std::string_view json, const std::filesystem::path& folder);

} // namespace varelon
