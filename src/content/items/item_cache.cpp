/*
 * Gathers the items of five loaders into one map, keyed by their object ids. Init subscribes to
 * the message that a cache is ready; once no cache is pending, CacheReady fills the map and
 * unsubscribes. Lookups before that find nothing. Each entry also records the class of the loader
 * it came from, which is what GetItemType answers with.
 */
#include "content/items/item_cache.h"

#include "content/assets/asset_cache.h"
#include "content/items/bonus_item.h"
#include "content/items/charm_item.h"
#include "content/items/currency_data.h"
#include "content/items/macaron_box.h"
#include "content/items/macaron_data.h"
#include "core/messages/message_center.h"
#include "platform/library/log.h"

namespace varelon {

ItemCache::ItemCache(AssetLoader<MacaronBox>& macaronBoxLoader, AssetLoader<MacaronData>& macaronDataLoader,
                     AssetLoader<CharmItem>& charmLoader, AssetLoader<BonusItem>& bonusLoader,
                     AssetLoader<CurrencyData>& currencyLoader)
    : macaronBoxLoader(macaronBoxLoader),
      macaronDataLoader(macaronDataLoader),
      charmLoader(charmLoader),
      bonusLoader(bonusLoader),
      currencyLoader(currencyLoader) {}

void ItemCache::Init() {
    MessageCenter::AddListener<MessageID::CacheReady>(*this, &ItemCache::CacheReady);
}

std::shared_ptr<ItemData> ItemCache::GetItemData(std::string_view itemID) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    const auto found = allItems.find(itemID);
    return found == allItems.end() ? nullptr : found->second.data;
}

std::optional<TypeId> ItemCache::GetItemType(std::string_view itemID) const {
    const auto found = allItems.find(itemID);
    return found == allItems.end() ? std::nullopt : std::optional(found->second.type);
}

void ItemCache::CacheReady() {
    // The message may come while other caches are still loading; the listener then stays and waits
    // for the next one.
    if (AssetCache::PendingCaches() != 0) return;

    PrepareCache();
    MessageCenter::RemoveListener<MessageID::CacheReady>(*this);
}

void ItemCache::PrepareCache() {
    // The order decides who wins a shared id: a box comes before a macaron, and a currency comes
    // last.
    AddItemsOf(macaronBoxLoader);
    AddItemsOf(macaronDataLoader);
    AddItemsOf(bonusLoader);
    AddItemsOf(charmLoader);
    AddItemsOf(currencyLoader);
    Log::Info("Populated item cache with {} items", allItems.size());
}

template <class T>
void ItemCache::AddItemsOf(const AssetLoader<T>& loader) {
    for (const auto& item : loader.GetLoadedAssets()) {
        // emplace leaves an existing entry untouched and returns it, so the log can name both
        // items.
        const auto [known, added] = allItems.emplace(item->ObjectID(), Item{item, TypeId::Of<T>()});
        if (!added) {
            Log::Error("[ItemCache] {} is left out: {} has its id.", item->Name(),
                       known->second.data->Name());
        }
    }
}

} // namespace varelon
