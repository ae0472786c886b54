/*
 * Brings packed data files from the storage to the game: the file service refreshes a local copy,
 * its bytes are unpacked and parsed, and the outcome goes out through MessageCenter. Damaged level
 * or item data ends as an empty or partial record, so listeners still get their message. Logs go
 * the other way, packed first and then uploaded under a fresh name.
 */
#include "content/server_files/file_handler.h"

#include "content/server_files/item_data_update.h"
#include "content/server_files/level_data_update.h"
#include "content/server_files/loc_update.h"
#include "core/messages/message_center.h"
#include "platform/engine/folders.h"
#include "platform/library/disk/files.h"
#include "platform/library/encoding/guid.h"
#include "platform/library/encoding/gzip.h"
#include "platform/library/json/json_mapper.h"
#include "platform/library/log.h"

namespace varelon {
namespace {

// The storage path doubles as the path under the cache folder, so one that leads out of it throws
// here, before a read or download can use it.
std::filesystem::path LocalPath(const std::string& storagePath) {
    if (const auto path = PathInside(Folders::Cache(), storagePath)) return *path;
    throw std::invalid_argument(fmt::format("\"{}\" leads out of the cache folder.", storagePath));
}

/// Nothing for a file that is missing, empty or damaged.
std::optional<Bytes> Unpack(const std::optional<Bytes>& file) {
    std::optional<Bytes> plain;
    if (file && !file->empty()) Log::CatchAll("a file from the server", [&] { plain = Gunzip(*file); });
    return plain;
}

template <class Record>
Record ParseData(const CachedFile& file) {
    Record record{.upToDate = file.upToDate};
    const auto plain = Unpack(file.bytes);
    const auto json = plain ? Json::TryParse(AsText(*plain)) : std::nullopt;
    if (!json) return record;

    try {
        FromJson(*json, record);
    } catch (const JsonError&) {
        // A table that the game cannot read does not spoil those that were read before it.
    }
    return record;
}

LocUpdate ParseLocalization(const CachedFile& file, SystemLanguage language) {
    auto plain = Unpack(file.bytes);
    // The default LocUpdate has the language Unknown, which is what Announce goes by to send
    // nothing.
    return plain ? LocUpdate{language, std::move(*plain), file.upToDate} : LocUpdate();
}

LocUpdate LoadCachedLocalization(const std::filesystem::path& path, SystemLanguage language) {
    CachedFile stored;
    Log::CatchAll("a stored language table", [&] {
        if (std::filesystem::exists(path)) stored.bytes = ReadFile(path);
    });
    return ParseLocalization(stored, language);
}

void Announce(LocUpdate update, Delivery delivery) {
    if (update.language == SystemLanguage::Unknown) return;
    MessageCenter::QueueMessage<MessageID::LocalizationFilesUpdated>(std::move(update), delivery);
}

} // namespace

void FileHandler::UploadLogFile(std::string logText, std::string /*logName*/) {
    // Nobody awaits this task, so UploadLog takes the bytes by value: a reference could dangle
    // after its first suspension.
    UploadLog(Gzip(AsBytes(logText)));
}

Task<> FileHandler::CacheLocalizationFile(std::string remotePath, SystemLanguage language,
                                          DateTime lastCache) {
    // The stored copy goes out before the first co_await, so the game has a table while the server
    // is still being asked.
    Announce(LoadCachedLocalization(LocalPath(remotePath), language), Delivery::Immediate);

    const CachedFile file = co_await CacheFile(remotePath, lastCache);
    Announce(ParseLocalization(file, language), Delivery::Queued);
}

Task<> FileHandler::CacheLevelData(std::string storagePath, DateTime lastCache) {
    const CachedFile file = co_await CacheFile(storagePath, lastCache);
    MessageCenter::QueueMessage<MessageID::LevelDataUpdated>(ParseData<LevelDataUpdate>(file));
}

Task<> FileHandler::CacheItemData(std::string storagePath, DateTime lastCache) {
    const CachedFile file = co_await CacheFile(storagePath, lastCache);
    MessageCenter::QueueMessage<MessageID::ItemDataUpdated>(ParseData<ItemDataUpdate>(file));
}

Task<> FileHandler::UploadLog(Bytes packedLog) {
    const std::string fileName = Guid::New().ToString() + ".zip";
    const FileMetadata metadata{.contentEncoding = "gzip", .contentType = "text/plain"};

    const auto upload = fileService.UploadFile("player_logs/" + fileName, std::move(packedLog), metadata);
    co_await upload.Finished();

    // Result() is read only when the upload succeeded; one that finished with false is reported as
    // failed too.
    const bool stored = upload.Succeeded() && upload.Result();
    MessageCenter::QueueMessage<MessageID::DebugNotification>(stored ? "Uploaded log file to \n" + fileName
                                                                     : "Failed to upload log file");
}

// No coroutine itself: the service takes its own copy of the path, so the reference only has to
// last for this call.
Task<CachedFile> FileHandler::CacheFile(const std::string& path, DateTime lastCache) {
    return fileService.CacheFile(path, lastCache, LocalPath(path));
}

} // namespace varelon
