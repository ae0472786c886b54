/*
 * Writes the server's goals into the loaded macarons themselves, so MaxCount and
 * GetProgressForLevel work with them from then on. Data that comes too early is kept as a handle
 * and applied on load.
 */
#include "content/items/macaron_cache.h"

#include "content/items/macaron_data.h"
#include "content/server_files/item_data_cache.h"
#include "platform/library/log.h"

namespace varelon {

void MacaronCache::UpdateCachedValues(const ItemDataCache& cache) {
    if (!IsReady()) {
        dataCache = cache;
        return;
    }

    const auto macarons = loader.GetLoadedAssets();
    for (const auto& macaron : macarons) {
        macaron->requiredForReward = cache.GetMacaronCount(macaron->ObjectID(), macaron->requiredForReward);
    }
    Log::Info("[Macaron Cache] Updated {} macarons", macarons.size());
}

void MacaronCache::AssetLoadComplete() {
    // The base call goes first: while IsReady is false, UpdateCachedValues only stores the handle
    // again.
    AssetCache::AssetLoadComplete();
    if (dataCache) UpdateCachedValues(*dataCache);
}

} // namespace varelon
