#pragma once

#include "core/version/version_number.h"
#include "platform/library/bytes.h"

#include <filesystem>

namespace varelon::VersionHelper {

/// The version of the running game.
VersionNumber CurrentVersion();

/// The next build of the same major and minor version.
VersionNumber Increment(const VersionNumber& previous, std::uint64_t revision);

/// Reads a version file: the four fields in order, little-endian, 20 bytes. Throws for fewer.
VersionNumber Convert(ByteView bytes);

/// The running game's version when there is no such file.
VersionNumber ReadFromFile(const std::filesystem::path& path);

} // namespace varelon::VersionHelper
