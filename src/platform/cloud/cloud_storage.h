#pragma once

#include "platform/engine/async/task.h"
#include "platform/library/bytes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace varelon {

class CloudConnection;

struct StorageMetadata {
    /// Inside the bucket: "gamedata/1.2/itm.gz".
    std::string path;
    std::int64_t size = 0;
    /// Milliseconds since 1970, UTC.
    std::int64_t updated = 0;
    std::string contentType;
    std::string contentEncoding;
};

/// What an upload says of the file.
struct StorageMetadataChange {
    std::string contentType;
    std::string contentEncoding;
};

/// The backend's file storage. Paths are relative to the bucket's root, segments joined by "/"; a path with
/// an empty, "." or ".." segment, a backslash or a control character is refused, so it can never leave the
/// bucket. A file that is not there fails a task with "not-found".
class CloudStorage {
public:
    explicit CloudStorage(std::shared_ptr<CloudConnection> connection);

    Task<StorageMetadata> GetMetadata(std::string path);
    /// Fails, downloading nothing more, when the file is larger than `maxBytes`.
    Task<Bytes> Download(std::string path, std::int64_t maxBytes);
    /// Completes once the file is stored; a refusal fails it.
    Task<StorageMetadata> Upload(std::string path, Bytes content, StorageMetadataChange metadata);

private:
    std::shared_ptr<CloudConnection> connection;
};

} // namespace varelon
