#pragma once

#include "content/server_files/data_cache.h"
#include "content/server_files/level_data_update.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace varelon {

/// Holds the server's latest star thresholds, by the GUID of the level.
class LevelDataCache final : public DataCache {
public:
    static constexpr std::string_view kStoragePath = "lvl.gz";
    static constexpr std::string_view kSaveName = "Cache-LevelData";

    explicit LevelDataCache(IFileHandler* fileHandler);

    void Init() override;

    bool HasLevelInfo(std::string_view id) const;
    /// As the server gives them, so not necessarily three.
    std::optional<std::vector<std::uint32_t>> GetLevelInfo(std::string_view id) const;

private:
    void DataUpdated(const LevelDataUpdate& record);

    LevelDataUpdate cachedData;
};

} // namespace varelon
