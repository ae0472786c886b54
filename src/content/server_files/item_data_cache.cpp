/*
 * Requests the item file at Init, and on its message replaces the held tables, refreshes the
 * macaron assets and records the time of a successful check.
 */
#include "content/server_files/item_data_cache.h"

#include "content/items/macaron_cache.h"
#include "content/server_files/file_handler.h"
#include "core/messages/message_center.h"

namespace varelon {

ItemDataCache::ItemDataCache(IFileHandler* fileHandler, MacaronCache& macaronCache)
    : DataCache(fileHandler, kStoragePath, kSaveName), macaronCache(macaronCache) {}

void ItemDataCache::Init() {
    // Listening starts before the request, so that its answer is not missed.
    MessageCenter::AddListener<MessageID::ItemDataUpdated>(*this, &ItemDataCache::DataUpdated);
    if (fileHandler) fileHandler->CacheItemData(StoragePath(), LastCacheTime());
}

std::uint64_t ItemDataCache::GetMacaronCount(std::string_view id, std::uint64_t fallback) const {
    const MacaronInfo* info = cachedData.macaronData ? cachedData.macaronData->Find(id) : nullptr;
    return info ? info->maxCount : fallback;
}

void ItemDataCache::DataUpdated(const ItemDataUpdate& record) {
    cachedData = record;
    // Comes after the assignment, because GetMacaronCount must already answer from the new record.
    macaronCache.UpdateCachedValues(*this);
    if (record.upToDate) AdvanceCacheTime();
}

} // namespace varelon
