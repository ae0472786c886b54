#pragma once

#include "backend/records/client_records.h"
#include "backend/services/remote_game_config.h"
#include "platform/engine/async/sequence.h"
#include "platform/engine/component.h"
#include "platform/library/handle.h"
#include "ui/map/map_services.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

template <class T>
class AssetLoader;
class IPurchaseHistoryHandler;
class IStoreHandler;
class Label;
class LerpTool;
class MainMenu;
class MapIntroSequence;
class MoneyStoreBundle_Entry;
class PromoDisplay;
class PromoPanelData;

/// Decides whether its promotion may show now, and names the panel that shows it. Templates live for the
/// whole run, so what a rule remembers holds from one visit of the map to the next.
class PromoTemplate {
public:
    virtual ~PromoTemplate() = default;

    /// True by default.
    virtual bool CanShow(PromoDisplay& promoDisplay, const PromoData& promoData);

    /// The GUID of its PromoPanelData.
    std::string AssetDataID;
};

/// The beginner bundle: offered at some counts of the interstitials seen since launch, once per count, until
/// it is bought. The counts are 2, 5, 8 and 11, then 14, 18, 22 and every fourth.
class PromoBeginnerBundle final : public PromoTemplate {
public:
    /// The store product of the bundle.
    static constexpr std::string_view kBeginnerBundleStoreDescription = "Bundle_01";

    bool CanShow(PromoDisplay& promoDisplay, const PromoData& promoData) override;

    int lastInterstitialsViewed = -1;
};

/// The panel of a promotion, made from its template under the display's anchor. Its buttons are bound to
/// OnPromoClicked and OnPromoDismissed.
class PromoPanel : public Component {
public:
    /// Whether it can be shown; it remembers the display.
    virtual bool Show(PromoDisplay& display, const PromoData& promoData);
    virtual void OnPromoClicked();
    void OnPromoDismissed();

protected:
    Handle<PromoDisplay> promoDisplay;
};

/// Shows what the beginner bundle holds, line by line, and opens the gem store when tapped.
class BeginnerBundlePromoPanel final : public PromoPanel {
public:
    /// Refuses when the store has no beginner bundle.
    bool Show(PromoDisplay& display, const PromoData& promoData) override;
    void OnPromoClicked() override;

    /// One per line of the bundle: its item and its quantity label.
    std::vector<Handle<MoneyStoreBundle_Entry>> itemEntries;
};

/// The map's host of promotions: it offers one promotion at a time, slid in over the map.
class PromoDisplay final : public Component, public IPromoDisplay {
public:
    PromoDisplay(AssetLoader<PromoPanelData>& assetLoader, IPurchaseHistoryHandler& purchaseHandler,
                 IStoreHandler& storeHandler, MapIntroSequence& mapIntro);

    /// True once the promotion's panel has begun to load; false when its template is unknown or refuses.
    bool ShowPromo(const PromoData& promoData) override;
    /// Slides the promotion out.
    void HidePromo();
    /// Opens the gem store.
    void GoToGemStore(const std::string& descToFocus);

    /// Whether the store product with that id was bought; false when the store has none.
    bool HasPurchasedIap(std::string_view desc) const;
    /// The first bundle of the store with that product id.
    std::optional<StorePremium> GetIapByDescription(std::string_view desc) const;
    int GetInterstitialViewCount() const;
    Store GetStoreData() const;

    /// Shown while a promotion is up.
    Handle<Node> PromoPanelParent;
    /// Where the panel is made.
    Handle<Node> PromoPanelAnchor;
    /// Slides the promotion in; played backwards, out.
    Handle<LerpTool> ShowAnim;
    /// By `PromoData::templateId`.
    std::vector<std::shared_ptr<PromoTemplate>> promoTemplateByServerID;
    Handle<MainMenu> mainMenu;
    /// The panel made last.
    Handle<PromoPanel> Promo;

private:
    Sequence LoadPromo(std::shared_ptr<PromoTemplate> promoTemplate, PromoData promoData);

    AssetLoader<PromoPanelData>& assetLoader;
    IPurchaseHistoryHandler& purchaseHandler;
    IStoreHandler& storeHandler;
    MapIntroSequence& mapIntro;
};

} // namespace varelon
