#pragma once

#include "content/server_files/data_cache.h"
#include "content/server_files/item_data_update.h"

#include <cstdint>
#include <string_view>

namespace varelon {

class MacaronCache;

/// Holds the server's latest item data, and hands its macaron goals on to the macaron assets.
class ItemDataCache final : public DataCache {
public:
    static constexpr std::string_view kStoragePath = "itm.gz";
    static constexpr std::string_view kSaveName = "Cache-ItemData";

    ItemDataCache(IFileHandler* fileHandler, MacaronCache& macaronCache);

    void Init() override;

    /// How many of that macaron earn its reward; the fallback when the server does not say.
    std::uint64_t GetMacaronCount(std::string_view id, std::uint64_t fallback) const;

private:
    void DataUpdated(const ItemDataUpdate& record);

    MacaronCache& macaronCache;
    ItemDataUpdate cachedData;
};

} // namespace varelon
