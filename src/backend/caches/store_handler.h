#pragma once

#include "backend/caches/cache_handler.h"
#include "backend/caches/record_handlers.h"
#include "core/version/version_number.h"

#include <optional>
#include <string>

namespace varelon {

/// The global store catalogue with its live prices joined in, and only the bundles that this version of the
/// game may offer. The database sends the catalogue and the prices apart, under the same id.
class StoreHandler final : public CacheHandler<Store, IStoreHandler> {
public:
    /// `appVersion` is the running game's.
    StoreHandler(IDBService& dBService, VersionNumber appVersion);

    Store GetStore() const override;
    bool IsReady() const override;
    StorePremium GetByID(const std::string& id) const override;

    void DataUpdated(Store record) override;
    void DataUpdated(LiveStorePrice prices);

private:
    /// Keeps the bundles that this version may offer, `newIAP` after `iap`, each with its store id.
    void MergeBundles(Store& record) const;

    VersionNumber appVersion;
    std::optional<LiveStorePrice> price;
};

} // namespace varelon
