#pragma once

#include "platform/library/json/json.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace varelon::server {

/// The server's tables (items, thresholds, rewards, store, client settings, remote configuration): the
/// packer's `server/NAME.json` files, read once on first use and kept. Client and server read the same
/// sources, so they cannot disagree.
class ServerTables {
public:
    explicit ServerTables(std::filesystem::path folder);

    /// The folder of the packed tables; its `storage/` is the file storage's packed part.
    const std::filesystem::path& Folder() const {
        return folder;
    }

    /// Null when there is no such table. A table that does not parse throws, naming its file.
    const Json& Get(std::string_view name) const;

    /// For tests: a table in place of its file.
    void Set(std::string_view name, Json table);

private:
    std::filesystem::path folder;
    mutable std::mutex mutex;
    mutable std::map<std::string, Json, std::less<>> loaded;
};

} // namespace varelon::server
