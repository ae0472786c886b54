/*
 * Fills the inventory screens from the backpack record. BackpackListPanel holds what its panels
 * share: while enabled it listens to the backpack and the asset cache, and both routes end in the
 * DataUpdated of the concrete panel, which turns the record into rows for its list view. The
 * charms panel only looks up its display, and the button group sets its position once at the
 * start.
 */
#include "ui/inventory/inventory_panels.h"

#include "ads/ad_handler.h"
#include "backend/caches/record_handlers.h"
#include "content/assets/asset_cache.h"
#include "content/items/charm_item.h"
#include "content/items/item_cache.h"
#include "core/messages/message_center.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "platform/widgets/ui_rect.h"
#include "ui/inventory/charm_inventory_display.h"

namespace varelon {

CharmInventoryDisplay* InventoryCharmsPanel::charmDisplay() const {
    // Looked up on first use and then kept; as long as none is found, each call looks again.
    if (!_charmDisplay) {
        if (auto* found = GetNode().Get<CharmInventoryDisplay>()) _charmDisplay = *found;
    }
    return _charmDisplay.Get();
}

void Inventory_ItemList_Entry::SetEntryData(const Inventory_ItemList_EntryData& data) {
    if (Label* quantity = _quantityText.Get()) quantity->SetText(std::to_string(data.count));
    if (Label* name = _nameText.Get()) {
        name->SetText(data.itemData ? data.itemData->Name() + "  TYPE : " + std::string(data.typeName)
                                    : std::string("Missing Item"));
    }
    if (Image* icon = _iconImage.Get())
        icon->sprite = data.itemData ? data.itemData->Object()._icon : SpriteRef();
}

BackpackListPanel::BackpackListPanel(IBackpackHandler& backpackHandler, ItemCache& itemCache)
    : backpackHandler(backpackHandler), itemCache(itemCache) {}

void BackpackListPanel::OnEnable() {
    backpackHandler.RegisterListener(*this);
    MessageCenter::AddListener<MessageID::CacheReady, Handle<AssetCache>>(*this,
                                                                          &BackpackListPanel::CacheReady);
}

void BackpackListPanel::OnDisable() {
    backpackHandler.UnregisterListener(*this);
    MessageCenter::RemoveListener<MessageID::CacheReady>(*this);
}

void BackpackListPanel::CacheReady(const Handle<AssetCache>& /*cache*/) {
    // The virtual call reaches the concrete panel, which treats the current record as if it had
    // just changed.
    DataUpdated(backpackHandler.GetData());
}

void InventoryItemsPanel::DataUpdated(Backpack record) {
    // A record without a list of items leaves the shown rows as they are.
    if (record.items) SetItems(*record.items);
}

std::vector<Inventory_ItemList_EntryData>
InventoryItemsPanel::GetEntryData(const std::vector<InventoryItem>& items) const {
    std::vector<Inventory_ItemList_EntryData> rows;
    for (const InventoryItem& item : items) {
        std::shared_ptr<ItemData> data = itemCache.GetItemData(item.id);
        // An id that the item cache can't resolve is left out rather than shown as missing; it
        // gets another chance when CacheReady reads the backpack again.
        if (!data || data->Object().HasFlag(ItemFlags::IsCharmMacaron)) continue;
        if (std::dynamic_pointer_cast<CharmItem>(data)) continue;
        const std::optional<TypeId> type = itemCache.GetItemType(item.id);
        rows.push_back({std::move(data), item.count, type ? type->Name() : std::string_view()});
    }
    return rows;
}

void InventoryItemsPanel::SetItems(const std::vector<InventoryItem>& items) {
    const std::vector<Inventory_ItemList_EntryData> rows = GetEntryData(items);
    itemsList.SetUpList(rows);
    // Judged by the rows left after filtering: a backpack with only charms and charm macarons
    // shows the notice too.
    if (Node* notice = emptyNotice.Get()) notice->SetActive(rows.empty());
}

void InventoryWallpapersPanel::DataUpdated(Backpack record) {
    if (record.items) SetWallpapers(*record.items);
}

std::vector<Inventory_WallpaperList_EntryData>
InventoryWallpapersPanel::GetEntryData(const std::vector<InventoryItem>& /*items*/) const {
    static_cast<void>(itemCache);
    return {};
}

void InventoryWallpapersPanel::SetWallpapers(const std::vector<InventoryItem>& items) {
    itemsList.SetUpList(GetEntryData(items));
}

ItemButtonGroup::ItemButtonGroup(IAdHandler& adHandler) : adHandler(adHandler) {}

void ItemButtonGroup::Start() {
    // Asked once, so a banner that becomes ready later doesn't move the group. The horizontal
    // position is set to 0 as well.
    if (adHandler.BannerReady()) UiRect::Of(GetNode()).SetAnchoredPosition({0, yPositionWithBanner});
}

} // namespace varelon
