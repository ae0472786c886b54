#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <filesystem>

namespace varelon {

enum class Platform { Linux, Android, IPhone, TvOS };
BOOST_DESCRIBE_ENUM(Platform, Linux, Android, IPhone, TvOS)

/// What this program is built for.
constexpr Platform kPlatform = Platform::Linux;

/// What the game may still write to the disk that holds the folder, which need not exist yet.
/// Throws std::filesystem::filesystem_error when the disk cannot be asked.
std::int64_t FreeDiskBytes(const std::filesystem::path& folder);

int SystemMemoryMegabytes();

} // namespace varelon
