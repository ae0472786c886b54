#pragma once

#include "content/bundles/asset_load_manifest.h"
#include "platform/engine/async/task.h"
#include "platform/engine/component.h"

#include <filesystem>
#include <optional>
#include <string>

namespace varelon {

class AssetManager;
class Localizer;

/// The first step of a run, for the first scene: behind the loading overlay it copies the new and changed
/// bundles into a cache, uncompressed, and then starts the asset manager on them. A later visit does nothing.
///
/// When a copy fails, this run plays from the packed bundles and the next one copies again. When their
/// manifest cannot be read, a dialog offers to try again or to quit.
class AssetLoad final : public Component {
public:
    /// The cache lies in the cache folder, or else in the data folder.
    AssetLoad(AssetManager& assetManager, const Localizer& localizer, bool useCacheDirectory = true);

    const std::filesystem::path& CachePath() const {
        return cachePath;
    }

    /// Starts the whole step, as Start does.
    void LoadAssetManifest();

    /// Copies one bundle, and answers whether that succeeded.
    Task<bool> DecompressToCache(std::string fileName);

private:
    void Start() override;

    Sequence Prepare();
    Task<std::optional<AssetLoadManifest>> ReadPackedManifest();
    Task<bool> RefreshCache(AssetLoadManifest manifest);
    AssetLoadManifest ReadCacheManifest() const;
    void ReportUnreadableManifest();

    AssetManager& assetManager;
    const Localizer& localizer;
    std::filesystem::path cachePath;
};

} // namespace varelon
