#pragma once

#include "content/assets/asset_loader.h"
#include "content/items/item_data.h"
#include "platform/di/service.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace varelon {

class BonusItem;
class CharmItem;
class CurrencyData;
class MacaronBox;
class MacaronData;

/// Finds an item of any kind by its id. It is empty until every asset cache is ready, and is then filled once
/// with the items that have loaded.
class ItemCache final : public Service {
public:
    ItemCache(AssetLoader<MacaronBox>& macaronBoxLoader, AssetLoader<MacaronData>& macaronDataLoader,
              AssetLoader<CharmItem>& charmLoader, AssetLoader<BonusItem>& bonusLoader,
              AssetLoader<CurrencyData>& currencyLoader);

    void Init() override;

    /// Null for an unknown id.
    std::shared_ptr<ItemData> GetItemData(std::string_view itemID) const;
    /// The item's class, to compare with `TypeId::Of<BonusItem>()` and the like.
    std::optional<TypeId> GetItemType(std::string_view itemID) const;

private:
    struct Item {
        std::shared_ptr<ItemData> data;
        TypeId type;
    };

    void CacheReady();
    void PrepareCache();

    template <class T>
    void AddItemsOf(const AssetLoader<T>& loader);

    AssetLoader<MacaronBox>& macaronBoxLoader;
    AssetLoader<MacaronData>& macaronDataLoader;
    AssetLoader<CharmItem>& charmLoader;
    AssetLoader<BonusItem>& bonusLoader;
    AssetLoader<CurrencyData>& currencyLoader;
    std::map<std::string, Item, std::less<>> allItems;
};

} // namespace varelon
