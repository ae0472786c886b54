/*
 * Reads and writes the backend's files through requests on the shared connection, with contents
 * carried as Base64 text inside the JSON. The public methods hand their arguments by value to free
 * coroutines, which keep their own pointer to the connection and turn the reply into metadata or
 * bytes.
 */
#include "platform/cloud/cloud_storage.h"

#include "platform/cloud/cloud_connection.h"
#include "platform/cloud/cloud_error.h"
#include "platform/library/encoding/base64.h"

namespace varelon {

namespace {

// Each member has a fallback: a text that is absent or not a string becomes empty, and a number
// that cannot be read becomes 0, so an incomplete reply still gives metadata.
StorageMetadata MetadataFrom(const Json& json) {
    const auto text = [&](std::string_view key) {
        return json[key].IsString() ? json[key].AsString() : std::string();
    };
    return {text("path"), json["size"].TryInt64().value_or(0), json["updated"].TryInt64().value_or(0),
            text("contentType"), text("contentEncoding")};
}

Task<StorageMetadata> ReadMetadata(std::shared_ptr<CloudConnection> connection, std::string path) {
    co_return MetadataFrom(
        co_await connection->Request("storage.metadata", Json::Object{{"path", std::move(path)}}));
}

Task<Bytes> Fetch(std::shared_ptr<CloudConnection> connection, std::string path, std::int64_t maxBytes) {
    // The path is copied into the request, not moved, because the error message below still needs
    // it.
    const Json reply = co_await connection->Request("storage.download",
                                                    Json::Object{{"path", path}, {"maxBytes", maxBytes}});
    auto data = reply["data"].IsString() ? FromBase64(reply["data"].AsString()) : std::nullopt;
    // A reply without text under "data" and text that FromBase64 rejects end alike, as DataLoss.
    if (!data)
        throw CloudError(CloudErrorCode::DataLoss, "The download of " + path + " came back unreadable.");
    co_return std::move(*data);
}

Task<StorageMetadata> Store(std::shared_ptr<CloudConnection> connection, std::string path, Bytes content,
                            StorageMetadataChange metadata) {
    co_return MetadataFrom(co_await connection->Request(
        "storage.upload", Json::Object{{"path", std::move(path)},
                                       {"data", ToBase64(content)},
                                       {"contentType", metadata.contentType},
                                       {"contentEncoding", metadata.contentEncoding}}));
}

} // namespace

CloudStorage::CloudStorage(std::shared_ptr<CloudConnection> connection) : connection(std::move(connection)) {}

Task<StorageMetadata> CloudStorage::GetMetadata(std::string path) {
    return ReadMetadata(connection, std::move(path));
}

Task<Bytes> CloudStorage::Download(std::string path, std::int64_t maxBytes) {
    return Fetch(connection, std::move(path), maxBytes);
}

Task<StorageMetadata> CloudStorage::Upload(std::string path, Bytes content, StorageMetadataChange metadata) {
    return Store(connection, std::move(path), std::move(content), std::move(metadata));
}

} // namespace varelon
