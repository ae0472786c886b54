#pragma once

#include "backend/caches/data_handler.h"
#include "backend/records/client_records.h"
#include "platform/library/handle.h"
#include "platform/render/sprite.h"
#include "ui/lists/list_view.h"
#include "ui/screens/panel_base.h"

#include <string>
#include <vector>

namespace varelon {

template <class T>
class AssetLoader;
class BonusItem;
class CharmItem;
class CurrencyData;
class IAPIHandler;
class IStoreHandler;
class Image;
class Label;
class LocalizedString;
class MacaronData;
class PremiumStorePanel;

/// The shop's frame over the map, from which the booster store and the gem store open. Its animator opens
/// and closes it; a trigger leaves the other one set.
class GameShopPanel final : public PanelBase {
public:
    varelon::PanelType PanelType() const override {
        return varelon::PanelType::GameShop;
    }

    void Present() override;
    void Dismiss() override;
};

/// One offer of the booster store: its name, its price in gems and the icons of what it holds. A tap on it
/// asks the store to confirm the purchase.
class PremiumStoreList_Entry final : public ListViewEntryOf<StoreBasic> {
public:
    PremiumStoreList_Entry(AssetLoader<CharmItem>& charms, AssetLoader<BonusItem>& boosters,
                           AssetLoader<MacaronData>& macarons, AssetLoader<CurrencyData>& currencies);

    /// The row's node takes the offer's key as its name.
    void SetData(PremiumStorePanel& owner, std::string id);
    /// Icons beyond the offer's items are hidden; items beyond the icons are not shown.
    void SetEntryData(const StoreBasic& offer) override;
    /// Bound to the row.
    void Select();

    const std::string& EntryID() const {
        return entryID;
    }

    std::vector<Handle<Image>> icons;
    Handle<LocalizedString> nameText;
    Handle<Label> priceText;

private:
    SpriteRef IconOf(const std::string& itemID) const;

    AssetLoader<CharmItem>& charms;
    AssetLoader<BonusItem>& boosters;
    AssetLoader<MacaronData>& macarons;
    AssetLoader<CurrencyData>& currencies;
    Handle<PremiumStorePanel> panel;
    std::string entryID;
};

using PremiumStoreListView = ListView<PremiumStoreList_Entry, StoreBasic>;

/// The booster store: the offers that gems buy (the store's "basic" table), in the table's order, and a box
/// that asks before one is bought. The server takes the price and fills the backpack; a purchase that it
/// refuses is told in a dialog. It follows the store while it is enabled.
class PremiumStorePanel final : public AnimatedPanel, public IDataListener<Store> {
public:
    static constexpr std::string_view kConfirmKey = "$Store_Confirm_Purchase";
    static constexpr std::string_view kRefusedHeaderKey = "$Store_Refused_Header";
    static constexpr std::string_view kRefusedMessageKey = "$Store_Refused_Message";

    PremiumStorePanel(IStoreHandler& storeHandler, IAPIHandler& apiHandler);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::ItemStore;
    }

    void DataUpdated(Store record) override;

    /// Opens the confirmation for an offer of the table; an unknown one is only remembered.
    void SelectItem(const std::string& id);
    // Bound to the confirmation's buttons.
    void ConfirmSelection();
    void CancelSelection();

    const std::string& SelectedItemID() const {
        return selectedItemID;
    }

    PremiumStoreListView storeList;
    /// Says what will appear while the store has no offers.
    Handle<Node> emptyNotice;
    /// May be absent.
    Handle<Node> confirmationPanel;
    Handle<LocalizedString> confirmationText;

private:
    void OnEnable() override;
    void OnDisable() override;
    void ShowConfirmation(bool shown);

    IStoreHandler& storeHandler;
    IAPIHandler& apiHandler;
    std::string selectedItemID;
};

/// "<sprite=0> 30": the gem, and a price in gems as a whole number.
std::string GemPriceText(std::int64_t price);

/// Shows a text of the store, which is a key when it starts with "$".
void ShowStoreText(LocalizedString& label, const std::string& text);

} // namespace varelon
