/*
 * Joins two feeds, the catalogue and its live prices, into one stored record, whichever comes
 * first. The latest prices are kept aside and put into each catalogue before its bundles are
 * filtered and it goes to the base class. New prices send the stored record down the same path
 * again.
 */
#include "backend/caches/store_handler.h"

#include <stdexcept>

namespace varelon {

StoreHandler::StoreHandler(IDBService& dBService, VersionNumber appVersion)
    : CacheHandler(dBService, MessageID::StoreUpdated), appVersion(appVersion) {
    MessageCenter::AddListener<MessageID::StoreUpdated, LiveStorePrice>(
        *this, [this](const LiveStorePrice& prices) { DataUpdated(prices); });
}

Store StoreHandler::GetStore() const {
    return GetData();
}

bool StoreHandler::IsReady() const {
    return HasValidData() && dataContainer.data->basic && dataContainer.data->currentPrices;
}

StorePremium StoreHandler::GetByID(const std::string& id) const {
    const Store store = GetData();
    // A merge always leaves `iap` set, if only to an empty map, so an unknown id in a merged
    // catalogue reaches the throw below.
    if (!store.iap) return {};

    const StorePremium* bundle = store.iap->Find(id);
    if (!bundle) throw std::out_of_range("The store has no bundle " + id);
    return *bundle;
}

void StoreHandler::MergeBundles(Store& record) const {
    OrderedMap<std::string, StorePremium> offered;
    const auto offer = [&](const std::optional<OrderedMap<std::string, StorePremium>>& bundles) {
        if (!bundles) return;
        for (const auto& [storeID, bundle] : *bundles) {
            // The minimum version itself counts: a bundle from 2.0 is offered to a 2.0 game and
            // left out of a 1.9 one.
            if (!(bundle.MinVersion() <= appVersion)) continue;

            StorePremium entry = bundle;
            entry.storeID = storeID;
            // A store id in both maps keeps the first place and the later bundle.
            offered.Set(storeID, std::move(entry));
        }
    };
    offer(record.iap);
    offer(record.newIAP);

    record.iap = std::move(offered);
    // The stored record passes through here again with each price change; with `newIAP` emptied,
    // that pass finds only the merged list.
    record.newIAP.reset();
}

void StoreHandler::DataUpdated(Store record) {
    if (price) record.currentPrices = price;
    MergeBundles(record);
    CacheHandler::DataUpdated(std::move(record));
}

void StoreHandler::DataUpdated(LiveStorePrice prices) {
    price = std::move(prices);
    // Before the first catalogue the prices only wait in `price`.
    if (HasValidData()) DataUpdated(GetData());
}

} // namespace varelon
