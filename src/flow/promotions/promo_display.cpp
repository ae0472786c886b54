/*
 * Offers a promotion in two stages: its template first decides whether it may show, then its panel
 * is loaded, filled and slid in. ShowPromo picks the template by server id and starts LoadPromo,
 * which makes the panel and hands it the display; the panel's buttons lead back to HidePromo and,
 * for the beginner bundle, to the store. The rule for that bundle rests on the interstitial count
 * kept by MapIntroSequence and on the store and purchase records.
 */
#include "flow/promotions/promo_display.h"

#include "backend/caches/record_handlers.h"
#include "content/art/promo_panel_data.h"
#include "content/assets/asset_loader.h"
#include "core/messages/message_center.h"
#include "core/tween/lerp_tool.h"
#include "flow/map/map_intro_sequence.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/label.h"
#include "ui/menu/main_menu.h"
#include "ui/store/money_store.h"

#include <fmt/format.h>

#include <map>

namespace varelon {

bool PromoTemplate::CanShow(PromoDisplay& /*promoDisplay*/, const PromoData& /*promoData*/) {
    return true;
}

bool PromoBeginnerBundle::CanShow(PromoDisplay& promoDisplay, const PromoData& /*promoData*/) {
    const int seen = promoDisplay.GetInterstitialViewCount();
    // One offer for each count.
    if (seen == lastInterstitialsViewed) return false;
    // The count is used up even when the answer is no, so asking again at the same count is
    // refused whatever the reason was.
    lastInterstitialsViewed = seen;

    // The step is 3 up to 11 and 4 from 12 on, both measured from 2: 5 is due as 3 % 3 is 0, 12 is
    // not as 10 % 4 is 2, and 14 is as 12 % 4 is 0.
    const bool due =
        seen >= 2 && ((seen <= 11 && (seen - 2) % 3 == 0) || (seen >= 12 && (seen - 2) % 4 == 0));
    return due && !promoDisplay.HasPurchasedIap(kBeginnerBundleStoreDescription);
}

bool PromoPanel::Show(PromoDisplay& display, const PromoData& /*promoData*/) {
    promoDisplay = display;
    return true;
}

void PromoPanel::OnPromoClicked() {
    if (PromoDisplay* display = promoDisplay.Get()) display->HidePromo();
}

void PromoPanel::OnPromoDismissed() {
    if (PromoDisplay* display = promoDisplay.Get()) display->HidePromo();
}

bool BeginnerBundlePromoPanel::Show(PromoDisplay& display, const PromoData& /*promoData*/) {
    promoDisplay = display;
    const std::string_view product = PromoBeginnerBundle::kBeginnerBundleStoreDescription;
    const std::optional<StorePremium> bundle = display.GetIapByDescription(product);
    // Refusing here, before the labels and the message, keeps PromoShown from being queued for a
    // panel that LoadPromo will not slide in.
    if (!bundle) return false;

    // Packages with the same id are added up, so 3 and 2 of one item read "x 5". An entry whose
    // item the bundle lacks reads "x 0".
    std::map<std::string, std::int64_t, std::less<>> counts;
    for (const Package& package : bundle->contents)
        counts[package.id] += package.count;
    for (const Handle<MoneyStoreBundle_Entry>& line : itemEntries) {
        MoneyStoreBundle_Entry* entry = line.Get();
        if (!entry || !entry->quantityText) continue;
        const auto found = counts.find(entry->itemID());
        entry->quantityText->SetText(fmt::format("x {}", found == counts.end() ? 0 : found->second));
    }
    MessageCenter::QueueMessage<MessageID::PromoShown>(std::string(product));
    return true;
}

void BeginnerBundlePromoPanel::OnPromoClicked() {
    PromoDisplay* display = promoDisplay.Get();
    if (!display) return;
    display->HidePromo();
    display->GoToGemStore(std::string(PromoBeginnerBundle::kBeginnerBundleStoreDescription));
    MessageCenter::QueueMessage<MessageID::PromoClicked>(
        std::string(PromoBeginnerBundle::kBeginnerBundleStoreDescription));
}

PromoDisplay::PromoDisplay(AssetLoader<PromoPanelData>& assetLoader, IPurchaseHistoryHandler& purchaseHandler,
                           IStoreHandler& storeHandler, MapIntroSequence& mapIntro)
    : assetLoader(assetLoader),
      purchaseHandler(purchaseHandler),
      storeHandler(storeHandler),
      mapIntro(mapIntro) {}

bool PromoDisplay::ShowPromo(const PromoData& promoData) {
    const auto index = static_cast<std::size_t>(promoData.templateId);
    // The sign is tested as well as the index, and a slot in the list may be null. CanShow comes
    // before the running sequences are stopped, so a refusal leaves an earlier load alone.
    if (promoData.templateId < 0 || index >= promoTemplateByServerID.size()) return false;
    const std::shared_ptr<PromoTemplate> promoTemplate = promoTemplateByServerID[index];
    if (!promoTemplate || !promoTemplate->CanShow(*this, promoData)) return false;

    StopAllSequences();
    StartSequence(LoadPromo(promoTemplate, promoData));
    return true;
}

// Both arguments are taken by value because the coroutine goes on after ShowPromo has returned,
// when a reference to its caller's data might no longer hold.
Sequence PromoDisplay::LoadPromo(std::shared_ptr<PromoTemplate> promoTemplate, PromoData promoData) {
    co_await assetLoader.LoadAssetByGUID(promoTemplate->AssetDataID);
    const std::shared_ptr<PromoPanelData> asset = assetLoader.FindById(promoTemplate->AssetDataID);
    Node* anchor = PromoPanelAnchor.Get();
    if (!asset || !asset->Object() || !anchor) co_return;

    Node& made = asset->Object().Instantiate(*anchor);
    PromoPanel* panel = made.GetInChildren<PromoPanel>(Search::IncludeInactive);
    if (!panel) co_return;
    Promo = *panel;
    if (!panel->Show(*this, promoData)) co_return;

    LerpTool* show = ShowAnim.Get();
    // A slide still running is ended before the parent is activated. Should ending a slide out
    // also run its callback, which deactivates the parent, the activation still comes last.
    if (show && show->isPlaying) show->End();
    if (Node* parent = PromoPanelParent.Get()) parent->SetActive(true);
    if (show) {
        show->mode = LerpTool::LerpMode::Forward;
        show->Begin();
    }
}

void PromoDisplay::HidePromo() {
    LerpTool* show = ShowAnim.Get();
    if (!show) {
        if (Node* parent = PromoPanelParent.Get()) parent->SetActive(false);
        return;
    }
    if (show->isPlaying) show->End();
    show->mode = LerpTool::LerpMode::Reverse;
    // The parent is switched off only in the callback, since doing it at once would hide the panel
    // before it had slid out.
    show->Begin({*this, [this] {
                     if (Node* parent = PromoPanelParent.Get()) parent->SetActive(false);
                 }});
}

void PromoDisplay::GoToGemStore(const std::string& /*descToFocus*/) {
    if (MainMenu* menu = mainMenu.Get()) menu->PresentMoneyStorePanel();
}

// Matches desc against googleID and returns a copy, because the store it searches is a local that
// ends with the call.
std::optional<StorePremium> PromoDisplay::GetIapByDescription(std::string_view desc) const {
    const Store store = storeHandler.GetData();
    if (!store.iap) return std::nullopt;
    for (const auto& [key, bundle] : *store.iap) {
        if (bundle.googleID == desc) return bundle;
    }
    return std::nullopt;
}

// Purchases are looked up by storeID, so the product id is translated first. A product missing
// from the store counts as not bought.
bool PromoDisplay::HasPurchasedIap(std::string_view desc) const {
    const std::optional<StorePremium> bundle = GetIapByDescription(desc);
    return bundle && purchaseHandler.HasPurchasedItem(bundle->storeID);
}

int PromoDisplay::GetInterstitialViewCount() const {
    return mapIntro.InterstitialsEngaged();
}

Store PromoDisplay::GetStoreData() const {
    return storeHandler.GetData();
}

} // namespace varelon
