#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace varelon {

constexpr std::string_view kPlatformName = "Linux";

/// What the game may still write to the disk that holds the folder, which need not exist yet.
/// Throws std::filesystem::filesystem_error when the disk cannot be asked.
std::int64_t FreeDiskBytes(const std::filesystem::path& folder);

int SystemMemoryMegabytes();

} // namespace varelon
