/*
 * Requests the level file at Init, keeps the record that its message brings and answers lookups
 * from it; until then, or without a good file, no level is known.
 */
#include "content/server_files/level_data_cache.h"

#include "content/server_files/file_handler.h"
#include "core/messages/message_center.h"
#include "platform/library/log.h"

namespace varelon {

LevelDataCache::LevelDataCache(IFileHandler* fileHandler) : DataCache(fileHandler, kStoragePath, kSaveName) {}

void LevelDataCache::Init() {
    MessageCenter::AddListener<MessageID::LevelDataUpdated>(*this, &LevelDataCache::DataUpdated);
    if (fileHandler) fileHandler->CacheLevelData(StoragePath(), LastCacheTime());
}

bool LevelDataCache::HasLevelInfo(std::string_view id) const {
    return cachedData.levelData && cachedData.levelData->Contains(id);
}

std::optional<std::vector<std::uint32_t>> LevelDataCache::GetLevelInfo(std::string_view id) const {
    // Covers both a missing table and an unknown id, so the two dereferences below are valid.
    if (!HasLevelInfo(id)) return std::nullopt;
    return cachedData.levelData->Find(id)->starThresholds;
}

void LevelDataCache::DataUpdated(const LevelDataUpdate& record) {
    cachedData = record;
    // A failed check leaves the stored time as it was.
    if (record.upToDate) AdvanceCacheTime();
    Log::Info("Loaded updated data for {} levels", record.levelData ? record.levelData->size() : 0);
}

} // namespace varelon
