#pragma once

#include "platform/library/flags.h"

#include <cstdint>
#include <string>
#include <vector>

namespace varelon {

class Scene;

/// Binds an `AssetLoader` for each type in `assets/types.txt`, the caches that preload some of them, and the
/// `ItemCache`. It belongs in the run-long context, since the caches must exist before `AssetsReady`.
struct AssetLoaderInstaller {
    /// The levels are cached in any case.
    enum class InstalledCaches : std::uint8_t {
        None = 0,
        MacaronData = 1,
        MacaronBox = 2,
        BonusItem = 4,
        CharmItem = 8,
        CurrencyData = 16,
        PlayerBonus = 32,
        VFX = 64,
        All = 127,
    };

    void Install(Scene& scene) const;

    /// The GUIDs of the effects to cache; an empty list means all.
    std::vector<std::string> preloadedVFX;
    InstalledCaches installedCaches = InstalledCaches::All;
};

template <>
inline constexpr bool kIsFlags<AssetLoaderInstaller::InstalledCaches> = true;

} // namespace varelon
