#pragma once

#include "platform/di/service.h"
#include "platform/library/date_time.h"

#include <string>
#include <string_view>

namespace varelon {

class IFileHandler;

/// What the caches of the server's data files share: where a file lies, and when it was last found up to
/// date. Each fetches its file once, when it is made. Without a backend it stays empty.
class DataCache : public Service {
protected:
    DataCache(IFileHandler* fileHandler, std::string_view fileName, std::string_view saveName);

    /// Each version of the game has files of its own.
    std::string StoragePath() const;

    DateTime LastCacheTime() const;
    /// Only after a check that succeeded: the server is never again asked for a file older than this time.
    void AdvanceCacheTime() const;

    IFileHandler* fileHandler;

private:
    std::string_view fileName;
    std::string_view saveName;
};

} // namespace varelon
