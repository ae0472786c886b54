#pragma once

#include "backend/caches/data_handler.h"
#include "backend/records/client_records.h"
#include "backend/records/inventory_records.h"
#include "backend/services/remote_game_config.h"
#include "platform/engine/async/sequence.h"
#include "platform/library/geometry.h"
#include "platform/library/handle.h"
#include "platform/render/sprite.h"
#include "ui/lists/list_view.h"
#include "ui/lists/scroll_selector.h"
#include "ui/screens/panel_base.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

class IPurchaseHistoryHandler;
class IRemoteConfig;
class IStoreHandler;
class Image;
class Label;
class LocalizedString;
class ScreenController;
class UiRect;

/// One slot of a bundle's contents on a shelf: the item's icon and how many the bundle holds of it.
class MoneyStoreBundle_Entry : public Component {
public:
    /// The item that the slot shows; empty for a slot of no item.
    virtual std::string itemID() const {
        return {};
    }

    Handle<Image> icon;
    /// May be absent.
    Handle<Label> quantityText;
    /// The shelf that it stands on.
    Handle<Node> Shelf;
};

/// The slot of a booster, or of any other item.
class MoneyStoreBundle_Entry_BonusItem final : public MoneyStoreBundle_Entry {
public:
    std::string itemID() const override {
        return _itemID;
    }

    std::string _itemID;
};

/// The slot of a currency.
class MoneyStoreBundle_Entry_CurrencyData final : public MoneyStoreBundle_Entry {
public:
    std::string itemID() const override {
        return _itemID;
    }

    std::string _itemID;
};

/// What a row of the gem store shows.
struct MoneyStoreEntryData {
    StorePremium storeData;
    /// The offer's key.
    std::string entryID;
    /// The price as the store gives it; empty when none is known.
    std::string price;
    int contentCount = 0;
    bool isActivePromo = false;
};

/// One bundle of the gem store: its picture, title and price, and what it holds on two shelves. A bundle of a
/// single item shows that item large in a slot of its own. It is a card of the store's carousel.
class MoneyStoreList_Entry final : public ListViewEntryOf<MoneyStoreEntryData>, public IScrollSelectorItem {
public:
    /// The item whose presence in a bundle shows the no-ads banner.
    static constexpr std::string_view kAdRemovalCurrencyID = "03cb665b469dd4f73a81a968f8403a4a";
    static constexpr std::string_view kPriceMissing = "[Price Missing]";

    using EntryData = MoneyStoreEntryData;

    /// A picture of its own for the bundle of that store id.
    struct BundleIconOverride {
        std::string storeID;
        SpriteRef sprite;
    };

    void SetEntryData(const EntryData& data) override;
    /// The picture of a bundle of that many distinct items: the first for one or none, the last for many.
    SpriteRef BundleSprite(std::size_t size) const;

    const std::string& EntryID() const {
        return entryID;
    }

    /// The fade of the card's node, made on first use.
    UiGroup* GetRenderGroup() override;
    /// The card's own growth towards the focus; null when it has none.
    LerpTool* GetFocusAnim() override;
    UiRect& GetRectTransform() override;

    Handle<Image> bundleImage;
    Handle<LocalizedString> nameText;
    Handle<Label> priceText;
    Handle<Node> noAdsBanner, shelfA, shelfB;
    std::vector<SpriteRef> bundleIcons;
    SpriteRef promoIcon;
    std::vector<BundleIconOverride> overrideIcons;
    std::vector<Handle<MoneyStoreBundle_Entry>> itemEntries;
    std::vector<Handle<MoneyStoreBundle_Entry>> overrideEntries;

private:
    std::string entryID;
};

using StoreListView = ListView<MoneyStoreList_Entry, MoneyStoreEntryData>;

/// The gem store: the store's real-money bundles ("iap"), the promoted ones first, a bundle that can be had
/// once gone once it was had. Nothing is sold from it. It is reachable by type while it is enabled, follows
/// the store and the purchase history, and fits its list to the screen's shape as it opens. With a carousel,
/// the bundles go round in it, the first of them in focus.
class MoneyStorePanel final : public AnimatedPanel,
                              public IDataListener<Store>,
                              public IDataListener<PurchaseHistory> {
public:
    /// The layout for one shape of screen.
    struct StoreUIConfig {
        float WidthToHeightRatio = 0;
        float ScrollContentScale = 1;
        Vec2 OverlayPosition{};
        Vec2 OverlaySize{};
    };

    struct GemIconSelection {
        SpriteRef sprite;
        std::uint64_t quantity = 0;
    };

    struct ItemIconSelection {
        std::vector<std::string> bonusItems;
        SpriteRef sprite;
    };

    MoneyStorePanel(IStoreHandler& storeHandler, IPurchaseHistoryHandler& purchaseHandler,
                    ScreenController& screenController, IRemoteConfig& remoteConfig);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::MoneyStore;
    }

    /// Fits the layout to the screen, then opens.
    void Present() override;
    void Dismiss() override;

    void DataUpdated(Store record) override;
    void DataUpdated(PurchaseHistory record) override;

    /// Blends the two layouts by where the screen's shape lies between theirs.
    void SetConfigForResolution(float width, float height, const StoreUIConfig& narrow,
                                const StoreUIConfig& wide);
    /// From 0 for the narrow layout to 1 for the wide one; a half when both have one shape.
    static float BlendFor(float ratio, const StoreUIConfig& narrow, const StoreUIConfig& wide);

    /// The sprite of the largest quantity not above the amount, else the first; none for no entries.
    static SpriteRef GetGemSprite(std::span<const GemIconSelection> list, std::uint64_t amount);
    /// The sprite of the first entry that holds every one of the items, else the first; none for no entries.
    static SpriteRef GetItemSprite(std::span<const ItemIconSelection> list, std::span<const std::string> ids);

    /// The rows of the last fill, in their order.
    const std::vector<MoneyStoreEntryData>& Rows() const {
        return rows;
    }

    StoreListView storeList;
    /// Turns the list's rows round as cards; may be absent, and then the list is a plain one.
    Handle<ScrollSelector2d> carousel;
    /// Says what will appear while there are no bundles.
    Handle<Node> emptyNotice;
    /// The rectangle behind the list.
    Handle<UiRect> backgroundTransform;
    StoreUIConfig NarrowConfig, WideConfig;
    ActivePromos activePromos;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();
    /// Hands the filled rows to the carousel, in their order.
    void TurnCarousel();
    /// Eases the first bundle, a promoted one when there is any, into the middle.
    Sequence FocusFirstCard();

    IStoreHandler& storeHandler;
    IPurchaseHistoryHandler& purchaseHandler;
    ScreenController& screenController;
    IRemoteConfig& remoteConfig;
    std::vector<MoneyStoreEntryData> rows;
    SequenceHandle focusing;
};

} // namespace varelon
