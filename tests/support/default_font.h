#pragma once

#include "platform/library/disk/files.h"

namespace varelon {

/// Copies the default font from the package fonts-quicksand, for tests that make their own media folder.
inline void InstallDefaultFont(const std::filesystem::path& media) {
    WriteFileAtomically(media / "fonts/quicksand-bold.ttf",
                        ReadFile("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"));
}

} // namespace varelon
