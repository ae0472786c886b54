#pragma once

#include "backend/records/client_records.h"
#include "board/input/grid_input_locks.h"
#include "platform/engine/async/sequence.h"
#include "platform/library/handle.h"
#include "ui/lists/list_view.h"
#include "ui/screens/panel_base.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

template <class T>
class AssetLoader;
class BonusItem;
class BuyBoosterPanel;
class IAPIHandler;
class IStoreHandler;
class IWalletHandler;
class Image;
class Label;
class LocalizedString;
class Localizer;
class ScreenController;

/// One offer of the buy-booster panel.
struct BuyBoosterData {
    /// The offer's key in the store's "basic" table.
    std::string ServerID;
    std::shared_ptr<BonusItem> ItemData;
    StoreBasic StoreData;
    Handle<BuyBoosterPanel> BuyBoosterPanel;
};

/// A row of the buy-booster panel: how many of the booster an offer gives, for how many gems, and a banner
/// for an offer that gives more or costs less than usual.
class BuyBooster_Entry final : public ListViewEntryOf<BuyBoosterData> {
public:
    static constexpr std::string_view kGemIconText = "<sprite=0>";
    static constexpr std::string_view kBoosterExtraLocKey = "$Generic_Label_Percent_Extra";
    static constexpr std::string_view kBoosterSaleLocKey = "$Generic_Label_Percent_Off";

    void SetEntryData(const BuyBoosterData& data) override;
    /// Bound to the row's button.
    void Buy();

    /// "25%" for an offer of a quarter more, "20%" for one a fifth cheaper; empty for a plain offer.
    static std::string BannerPercent(float bonusValue);

    Handle<Image> itemImage;
    Handle<Label> quantityText;
    Handle<Label> priceText;
    Handle<Node> saleBanner;
    Handle<LocalizedString> saleText;

private:
    std::string serverID;
    Handle<BuyBoosterPanel> buyBoosterPanel;
};

using BuyBoosterListView = ListView<BuyBooster_Entry, BuyBoosterData>;

/// Opens over the board when the player taps a booster that they own none of, and lists the store's offers of
/// that booster alone. An offer is bought with gems on the server; without enough gems the gem store opens
/// instead. The board takes no input while it is open.
class BuyBoosterPanel final : public PanelBase {
public:
    /// The look of one booster on the board's bar, shown for that booster.
    struct MockButton {
        Handle<Node> ButtonObject;
        std::string BonusItemID;
    };

    BuyBoosterPanel(ScreenController& screenController, AssetLoader<BonusItem>& bonusLoader,
                    IAPIHandler& apiHandler, IStoreHandler& storeHandler, IWalletHandler& walletHandler,
                    Localizer* localizer);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::BuyBooster;
    }

    void Present() override;
    void Dismiss() override;

    void SetBonusItemID(std::string id);
    /// Fills the list with the booster's offers, or closes the panel when there are none.
    void ShowStore();
    /// Called by a row.
    void BuyBooster(const std::string& serverID);

    Localizer* GetLocalizer() const {
        return localizer;
    }

    const std::string& BonusItemID() const {
        return bonusItemID;
    }

    Handle<LocalizedString> ItemNameText, ItemDescText;
    BuyBoosterListView itemAnchor;
    std::vector<MockButton> MockButtons;

private:
    void Start() override;
    void OnDestroy() override;
    void OnLockGridInput(bool locked);
    void OnShowBuyMoreItems(const std::string& id);
    Sequence LoadAndShowStore(std::string id);

    ScreenController& screenController;
    AssetLoader<BonusItem>& bonusLoader;
    IAPIHandler& apiHandler;
    IStoreHandler& storeHandler;
    IWalletHandler& walletHandler;
    Localizer* localizer;

    GridInputLocks inputLocks;
    /// Whether the board's input is locked by this panel, so that only that lock is taken back.
    bool holdsLock = false;
    std::string bonusItemID;
    SequenceHandle loading;
};

} // namespace varelon
