/*
 * Keeps the server's files in a map in memory, so that tests decide what a client finds there.
 * Publish plays the server and stores compressed bytes, while UploadFile and CacheFile answer the
 * client after a frame at the earliest. The public switches hold back or fail a transfer.
 */
#pragma once

#include "content/server_files/file_service.h"
#include "platform/engine/clock.h"
#include "platform/library/disk/files.h"
#include "platform/library/encoding/gzip.h"

#include <map>

namespace varelon {

/// A file storage in memory, which keeps the promises of the real one.
class FakeFileService final : public IFileService {
public:
    struct StoredFile {
        Bytes bytes;
        DateTime updated;
        FileMetadata metadata;
    };

    void Publish(const std::string& path, ByteView plain) {
        files[path] = {Gzip(plain), Clock::UtcNow()};
    }

    Task<bool> UploadFile(std::string filePath, Bytes fileData, FileMetadata metadata) override {
        co_await NextFrame();
        if (reachable) files[filePath] = {std::move(fileData), Clock::UtcNow(), std::move(metadata)};
        co_return reachable;
    }

    Task<CachedFile> CacheFile(std::string filePath, DateTime lastCache,
                               std::filesystem::path cachePath) override {
        co_await NextFrame();
        // While signedIn is false the fetch hangs here; reachable is read afterwards, so a test
        // may still change the outcome.
        co_await Until([this] { return signedIn; });
        if (!reachable) co_return {};

        const auto stored = files.find(filePath);
        if (stored == files.end()) co_return {.upToDate = true};

        // downloads counts writes to the disk, so a copy that is still current adds nothing.
        if (stored->second.updated > lastCache || !std::filesystem::exists(cachePath)) {
            WriteFileAtomically(cachePath, stored->second.bytes);
            ++downloads;
        }
        co_return {.upToDate = true, .bytes = ReadFile(cachePath)};
    }

    std::map<std::string, StoredFile> files;
    bool signedIn = true;
    bool reachable = true;
    int downloads = 0;
};

} // namespace varelon
