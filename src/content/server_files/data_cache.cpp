/*
 * Builds the versioned storage path and keeps the time of the last good check in the user
 * preferences, for subclasses to send with a request and to advance after it.
 */
#include "content/server_files/data_cache.h"

#include "core/saves/save_manager.h"
#include "core/version/version_helper.h"
#include "platform/engine/clock.h"

#include <fmt/format.h>

namespace varelon {

DataCache::DataCache(IFileHandler* fileHandler, std::string_view fileName, std::string_view saveName)
    : fileHandler(fileHandler), fileName(fileName), saveName(saveName) {}

std::string DataCache::StoragePath() const {
    return fmt::format("gamedata/{}/{}", VersionHelper::CurrentVersion().SmallString(), fileName);
}

DateTime DataCache::LastCacheTime() const {
    return DateTime(Duration(SaveManager::Load<std::int64_t>(saveName, SaveManager::kUserPrefsFile)));
}

void DataCache::AdvanceCacheTime() const {
    // A bare tick count, which LastCacheTime turns back into a DateTime.
    SaveManager::Save(saveName, Clock::UtcNow().time_since_epoch().count(), SaveManager::kUserPrefsFile);
    SaveManager::WriteToDisk();
}

} // namespace varelon
