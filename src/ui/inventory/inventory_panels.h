#pragma once

#include "backend/caches/data_handler.h"
#include "backend/records/inventory_records.h"
#include "content/items/item_data.h"
#include "platform/library/handle.h"
#include "ui/lists/list_view.h"
#include "ui/screens/panel_base.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace varelon {

class AssetCache;
class CharmInventoryDisplay;
class CharmList_Entry;
class IAdHandler;
class IBackpackHandler;
class Image;
class ItemCache;
class Label;

/// The hub of what the player owns, from which the charms and the items open.
class InventoryPanel final : public AnimatedPanel {
public:
    varelon::PanelType PanelType() const override {
        return varelon::PanelType::Inventory;
    }
};

/// The charms with their macarons, through the `CharmInventoryDisplay` on its node.
class InventoryCharmsPanel final : public AnimatedPanel {
public:
    varelon::PanelType PanelType() const override {
        return varelon::PanelType::CharmInventory;
    }

    CharmInventoryDisplay* charmDisplay() const;

private:
    mutable Handle<CharmInventoryDisplay> _charmDisplay;
};

struct Inventory_ItemList_EntryData {
    std::shared_ptr<ItemData> itemData;
    std::uint64_t count = 0;
    /// The item's class, as the item cache knows it.
    std::string_view typeName;
};

/// An item and how many the player has.
class Inventory_ItemList_Entry final : public ListViewEntryOf<Inventory_ItemList_EntryData> {
public:
    void SetEntryData(const Inventory_ItemList_EntryData& data) override;

    Handle<Label> _nameText;
    Handle<Label> _quantityText;
    Handle<Image> _iconImage;
};

using Inventory_ItemsListView = ListView<Inventory_ItemList_Entry, Inventory_ItemList_EntryData>;

/// A list of what the backpack holds. It follows the backpack while it is enabled, and reads it again when an
/// asset cache is ready, since that may name more of its items.
class BackpackListPanel : public AnimatedPanel, public IDataListener<Backpack> {
public:
    BackpackListPanel(IBackpackHandler& backpackHandler, ItemCache& itemCache);

protected:
    IBackpackHandler& backpackHandler;
    ItemCache& itemCache;

private:
    void OnEnable() override;
    void OnDisable() override;
    void CacheReady(const Handle<AssetCache>& cache);
};

/// Everything in the backpack but charms and the macarons that earn them, in the backpack's order.
class InventoryItemsPanel final : public BackpackListPanel {
public:
    using BackpackListPanel::BackpackListPanel;

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::ItemInventory;
    }

    void DataUpdated(Backpack record) override;
    void SetItems(const std::vector<InventoryItem>& items);
    std::vector<Inventory_ItemList_EntryData> GetEntryData(const std::vector<InventoryItem>& items) const;

    Inventory_ItemsListView itemsList;
    /// Shown while the list is empty, to say what will come into it.
    Handle<Node> emptyNotice;
};

struct Inventory_WallpaperList_EntryData {
    std::uint64_t count = 0;
};

class Inventory_WallpaperList_Entry final : public ListViewEntryOf<Inventory_WallpaperList_EntryData> {
public:
    /// Wallpapers have nothing to show yet.
    void SetEntryData(const Inventory_WallpaperList_EntryData& /*data*/) override {}

    Handle<Label> _nameText;
    Handle<Label> _quantityText;
    Handle<Image> _iconImage;
};

using Inventory_WallpapersListView =
    ListView<Inventory_WallpaperList_Entry, Inventory_WallpaperList_EntryData>;

/// The wallpapers; nothing grants one, so the list is always empty.
class InventoryWallpapersPanel final : public BackpackListPanel {
public:
    using BackpackListPanel::BackpackListPanel;

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::WallpaperInventory;
    }

    void DataUpdated(Backpack record) override;
    void SetWallpapers(const std::vector<InventoryItem>& items);
    std::vector<Inventory_WallpaperList_EntryData>
    GetEntryData(const std::vector<InventoryItem>& items) const;

    Inventory_WallpapersListView itemsList;
};

/// Holds a set of charm entries, for a scene that moves or fades them together.
class Inventory_CharmSet final : public Component {
public:
    std::vector<Handle<CharmList_Entry>> _charms;
};

/// Lifts a group of buttons clear of a banner ad, when one shows as the group starts.
class ItemButtonGroup final : public Component {
public:
    explicit ItemButtonGroup(IAdHandler& adHandler);

    float yPositionWithBanner = 175;

private:
    void Start() override;

    IAdHandler& adHandler;
};

} // namespace varelon
