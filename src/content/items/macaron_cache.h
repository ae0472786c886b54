#pragma once

#include "content/assets/asset_cache.h"
#include "platform/library/handle.h"

namespace varelon {

class ItemDataCache;
class MacaronData;

/// Preloads the macarons, and gives them the goals of the server's item data, whichever arrives first.
class MacaronCache final : public AssetCacheOf<MacaronCache, MacaronData> {
public:
    using AssetCacheOf::AssetCacheOf;

    /// A macaron that the server does not list keeps its goal.
    void UpdateCachedValues(const ItemDataCache& cache);

private:
    void AssetLoadComplete() override;

    /// Server data that came before the macarons did.
    Handle<const ItemDataCache> dataCache;
};

} // namespace varelon
