#pragma once

#include "content/assets/asset_loader.h"
#include "platform/di/service.h"

#include <string>
#include <string_view>
#include <vector>

namespace varelon {

class CoroutineHelper;

/// Preloads assets of one type when `AssetsReady` arrives, keeps them for the run, and then announces
/// `CacheReady`. That first message comes once, so a cache that is made after it is never filled.
class AssetCache : public Service {
public:
    /// How many caches have been made and are not ready yet.
    static int& PendingCaches();

    void Init() override;

    bool IsReady() const {
        return cacheReady;
    }

    /// The name of its class.
    std::string ToString() const {
        return std::string(className);
    }

protected:
    AssetCache(std::string_view className, AssetLoaderBase& assetLoader, CoroutineHelper& coroutineHelper,
               std::vector<std::string> assetsToLoad);

    /// Also runs when some of the assets failed.
    virtual void AssetLoadComplete();

private:
    void OnAssetReady();

    std::string_view className;
    AssetLoaderBase& assetLoader;
    CoroutineHelper& coroutineHelper;
    std::vector<std::string> assetsToLoad;
    bool cacheReady = false;
};

/// The base of `Cache`, which preloads assets of class `T`: those listed, or all for an empty list.
template <class Cache, class T>
class AssetCacheOf : public AssetCache {
public:
    AssetCacheOf(AssetLoader<T>& loader, CoroutineHelper& coroutineHelper,
                 std::vector<std::string> preloadedAssets)
        : AssetCache(TypeName<Cache>(), loader, coroutineHelper, std::move(preloadedAssets)),
          loader(loader) {}

protected:
    AssetLoader<T>& loader;
};

} // namespace varelon
