#pragma once

#include "platform/engine/async/task.h"
#include "platform/library/bytes.h"
#include "platform/library/date_time.h"

#include <filesystem>
#include <optional>
#include <string>

namespace varelon {

struct FileMetadata {
    std::string contentEncoding;
    std::string contentType;
};

/// The outcome of bringing a local copy up to date.
struct CachedFile {
    /// The server answered and nothing failed: there is nothing newer to be had, or no such file.
    bool upToDate = false;
    /// The local copy. None when there is no such file, and after any failure.
    std::optional<Bytes> bytes;
};

/// The backend's file storage. Paths are relative to its root. It logs its own failures.
class IFileService {
public:
    virtual ~IFileService() = default;

    /// Answers whether the file was stored.
    virtual Task<bool> UploadFile(std::string filePath, Bytes fileData, FileMetadata metadata) = 0;

    /// Waits until the player is signed in, and downloads the file to `cachePath` when it has changed after
    /// `lastCache` or there is no copy.
    virtual Task<CachedFile> CacheFile(std::string filePath, DateTime lastCache,
                                       std::filesystem::path cachePath) = 0;
};

} // namespace varelon
