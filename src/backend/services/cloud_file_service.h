#pragma once

#include "backend/auth/auth_service.h"
#include "backend/services/cloud_service_base.h"
#include "content/server_files/file_service.h"
#include "platform/cloud/cloud_storage.h"
#include "platform/di/container.h"

#include <cstdint>
#include <set>

namespace varelon {

/// The backend's file storage: uploads the player's logs, and keeps local copies of the data and language
/// files, downloading one only when the stored file is newer than the copy or the copy is gone.
class CloudFileService final : public CloudServiceBase, public IFileService {
public:
    /// The largest file that is downloaded: 1 GiB.
    static constexpr std::int64_t kMaxDownloadBytes = 1'073'741'824;

    /// The authentication service is found on first use: the localiser needs files before anyone signs in.
    CloudFileService(CloudStorage& storage, Lazy<IAuthService> authService);

    /// Fails when the file was not stored.
    Task<bool> UploadFile(std::string filePath, Bytes fileData, FileMetadata metadata) override;
    /// Waits without limit, testing once a second, until a login token is held.
    Task<CachedFile> CacheFile(std::string filePath, DateTime lastCache,
                               std::filesystem::path cachePath) override;

private:
    Task<> Download(std::string filePath, DateTime lastCache, std::filesystem::path cachePath);

    CloudStorage& storage;
    Lazy<IAuthService> authService;
    /// Local copies that a download is writing just now: a second one to the same file waits its turn.
    std::set<std::filesystem::path> writing;
};

} // namespace varelon
