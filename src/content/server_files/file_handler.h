#pragma once

#include "content/server_files/file_service.h"
#include "platform/device/system_language.h"
#include "platform/di/service.h"

#include <string>

namespace varelon {

/// Fetches the files that can change on the server without a new version of the game. Nobody needs to wait
/// for its tasks: the results arrive as messages. `lastCache` is when the file was last found up to date.
class IFileHandler {
public:
    virtual ~IFileHandler() = default;

    /// Stores the log under a new name, and tells how that went in a `DebugNotification`.
    virtual void UploadLogFile(std::string logText, std::string logName) = 0;

    /// Sends `LocalizationFilesUpdated` inside this call for a stored copy, and again after the server was
    /// asked. Nothing is sent for a file that is missing, empty or damaged.
    virtual Task<> CacheLocalizationFile(std::string remotePath, SystemLanguage language,
                                         DateTime lastCache) = 0;

    /// These send `LevelDataUpdated` and `ItemDataUpdated`, with an empty record when there is no good file.
    virtual Task<> CacheLevelData(std::string storagePath, DateTime lastCache) = 0;
    virtual Task<> CacheItemData(std::string storagePath, DateTime lastCache) = 0;
};

/// Keeps its copies in the cache folder, under their paths in the storage. The files are gzip streams.
class FileHandler final : public Service, public IFileHandler {
public:
    explicit FileHandler(IFileService& fileService) : fileService(fileService) {}

    void UploadLogFile(std::string logText, std::string logName) override;
    Task<> CacheLocalizationFile(std::string remotePath, SystemLanguage language,
                                 DateTime lastCache) override;
    Task<> CacheLevelData(std::string storagePath, DateTime lastCache) override;
    Task<> CacheItemData(std::string storagePath, DateTime lastCache) override;

private:
    Task<> UploadLog(Bytes packedLog);
    Task<CachedFile> CacheFile(const std::string& path, DateTime lastCache);

    IFileService& fileService;
};

} // namespace varelon
