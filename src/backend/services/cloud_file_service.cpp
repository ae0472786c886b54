/*
 * Uploads files to cloud storage and keeps local copies of stored ones. CacheFile is the path for
 * reading: it waits for sign-in, waits until the local path is free, lets Download bring the copy
 * up to date, then reads the bytes from disk. Both share the set of paths being written, which
 * Download fills and empties. UploadFile stands apart and passes its failures on, while CacheFile
 * logs a failed download and returns a record without bytes.
 */
#include "backend/services/cloud_file_service.h"

#include "backend/results/api_extensions.h"
#include "platform/cloud/cloud_error.h"
#include "platform/engine/async/waits.h"
#include "platform/library/disk/files.h"
#include "platform/library/log.h"
#include "platform/library/scope_exit.h"

#include <filesystem>

namespace varelon {

namespace {

constexpr double kSignInTestSeconds = 1;

} // namespace

CloudFileService::CloudFileService(CloudStorage& storage, Lazy<IAuthService> authService)
    : storage(storage), authService(authService) {}

Task<bool> CloudFileService::UploadFile(std::string filePath, Bytes fileData, FileMetadata metadata) {
    Task<StorageMetadata> upload =
        storage.Upload(std::move(filePath), std::move(fileData),
                       StorageMetadataChange{.contentType = metadata.contentType,
                                             .contentEncoding = metadata.contentEncoding});
    // Waiting on Finished leaves the outcome to be tested below, so a failure can be logged before
    // it is thrown again.
    co_await upload.Finished();

    if (!upload.Succeeded()) {
        // A cancelled upload has no fault of its own; TaskFailure then supplies TaskCancelled, so
        // the pointer thrown below is not null.
        const auto failure = TaskFailure(upload);
        Log::Exception(failure, "CloudFileService::UploadFile");
        std::rethrow_exception(failure);
    }
    Log::Info("[FileService] Finished uploading: {}", upload.Result().path);
    co_return true;
}

Task<CachedFile> CloudFileService::CacheFile(std::string filePath, DateTime lastCache,
                                             std::filesystem::path cachePath) {
    CachedFile cached;
    try {
        while (!authService->IsAuthenticated()) {
            co_await RealSeconds(kSignInTestSeconds);
        }
        // The test is on the local path, so two different stored files with the same target also
        // take turns.
        co_await Until([this, cachePath] { return !writing.contains(cachePath); });
        co_await Download(filePath, lastCache, cachePath);
        cached.upToDate = true;
    } catch (const CloudError& error) {
        Log::Error("[FileService] Could not download file {}:\n{}", filePath, error.what());
        // A file that the server does not have is news as well: there is nothing newer to be had.
        if (error.Kind() == CloudErrorCode::NotFound) cached.upToDate = true;
        co_return cached;
    } catch (const std::exception& error) {
        Log::Error("[FileService] Could not download file {}:\n{}", filePath, error.what());
        co_return cached;
    }

    if (std::filesystem::exists(cachePath)) cached.bytes = ReadFile(cachePath);
    co_return cached;
}

Task<> CloudFileService::Download(std::string filePath, DateTime lastCache, std::filesystem::path cachePath) {
    writing.insert(cachePath);
    // Removes the mark on every way out, including the early return and a throw. A mark left
    // behind would keep later CacheFile calls for this path waiting forever.
    const ScopeExit done([this, cachePath] { writing.erase(cachePath); });

    const StorageMetadata stored = co_await storage.GetMetadata(filePath);
    // Equal times count as current: stored at 10:00 and last cached at 10:00 means no download,
    // unless the local copy is gone.
    if (API::Extensions::ToDateTime(stored.updated) <= lastCache && std::filesystem::exists(cachePath))
        co_return;

    const Bytes content = co_await storage.Download(filePath, kMaxDownloadBytes);
    WriteFileAtomically(cachePath, content);
}

} // namespace varelon
