/*
 * Fills and drives the booster store, and triggers the animations of the shop's frame. A store
 * record arrives in DataUpdated, is split into parallel lists of keys and offers, and becomes
 * rows; a row then gets the panel and its key, so that a tap comes back as SelectItem. The
 * selected key is what links the tap to the purchase: SelectItem and ConfirmSelection both look
 * the offer up afresh in the handler's current record. Row and confirmation format the price with
 * the same function, so they read alike.
 */
#include "ui/store/store_panels.h"

#include "ads/ad_types.h"
#include "backend/api/api_handlers.h"
#include "backend/caches/record_handlers.h"
#include "content/assets/asset_loader.h"
#include "content/items/bonus_item.h"
#include "content/items/charm_item.h"
#include "content/items/currency_data.h"
#include "content/items/macaron_data.h"
#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "core/notifications/notification_builder.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"

#include <fmt/format.h>

namespace varelon {

std::string GemPriceText(std::int64_t price) {
    return fmt::format("<sprite=0> {}", price);
}

// A key is looked up and other text is shown as it stands: "$Offer" goes through SetLocKey,
// "Offer" does not. An empty text has no "$" and takes the second branch.
void ShowStoreText(LocalizedString& label, const std::string& text) {
    if (text.starts_with('$')) {
        label.SetLocKey(text);
        label.UpdateString();
    } else {
        label.SetLabelText(text);
    }
}

void GameShopPanel::Present() {
    // The animator is optional; without one the panel still reports itself presented.
    if (auto* animator = GetNode().Get<Animator>()) animator->SetTrigger("Present");
    ReportPresented();
}

void GameShopPanel::Dismiss() {
    if (auto* animator = GetNode().Get<Animator>()) animator->SetTrigger("Dismiss");
    ReportDismissed();
}

PremiumStoreList_Entry::PremiumStoreList_Entry(AssetLoader<CharmItem>& charms,
                                               AssetLoader<BonusItem>& boosters,
                                               AssetLoader<MacaronData>& macarons,
                                               AssetLoader<CurrencyData>& currencies)
    : charms(charms), boosters(boosters), macarons(macarons), currencies(currencies) {}

void PremiumStoreList_Entry::SetData(PremiumStorePanel& owner, std::string id) {
    panel = owner;
    entryID = std::move(id);
    GetNode().SetName(entryID);
}

// The loaders are asked in a fixed order, so an id known to two of them takes the icon of the
// earlier one. An id that none knows gives an empty sprite, which SetEntryData drops.
SpriteRef PremiumStoreList_Entry::IconOf(const std::string& itemID) const {
    if (const auto charm = charms.FindById(itemID)) return charm->Object()._icon;
    if (const auto booster = boosters.FindById(itemID)) return booster->Object()._icon;
    if (const auto macaron = macarons.FindById(itemID)) return macaron->Object()._icon;
    if (const auto currency = currencies.FindById(itemID)) return currency->Object()._icon;
    return {};
}

void PremiumStoreList_Entry::SetEntryData(const StoreBasic& offer) {
    if (LocalizedString* name = nameText.Get()) ShowStoreText(*name, offer.description);
    if (Label* price = priceText.Get()) price->SetText(GemPriceText(offer.price));

    // Items without an icon are left out first, so the pictures close up: if the second of three
    // has none, slots 0 and 1 show the first and the third.
    std::vector<SpriteRef> found;
    for (const Package& package : offer.contents) {
        if (SpriteRef icon = IconOf(package.id)) found.push_back(std::move(icon));
    }
    for (std::size_t i = 0; i < icons.size(); ++i) {
        Image* icon = icons[i].Get();
        if (!icon) continue;
        // Set both ways, so a slot hidden for a short offer comes back when the row is given a
        // longer one.
        icon->GetNode().SetActive(i < found.size());
        if (i < found.size()) icon->sprite = found[i];
    }
}

void PremiumStoreList_Entry::Select() {
    if (PremiumStorePanel* owner = panel.Get()) owner->SelectItem(entryID);
}

PremiumStorePanel::PremiumStorePanel(IStoreHandler& storeHandler, IAPIHandler& apiHandler)
    : storeHandler(storeHandler), apiHandler(apiHandler) {}

void PremiumStorePanel::OnEnable() {
    storeHandler.RegisterListener(Handle<IDataListener<Store>>(*this));
}

void PremiumStorePanel::OnDisable() {
    storeHandler.UnregisterListener(Handle<IDataListener<Store>>(*this));
}

void PremiumStorePanel::DataUpdated(Store record) {
    // Index i in both lists is the same table entry. The rows are built from the offers alone, so
    // the keys are kept aside for SetData.
    std::vector<std::string> keys;
    std::vector<StoreBasic> offers;
    if (record.basic) {
        for (const auto& [key, offer] : *record.basic) {
            keys.push_back(key);
            offers.push_back(offer);
        }
    }
    // The list is set up first because the loop below needs its rows to exist. A record without a
    // basic table empties the list and shows the notice.
    storeList.SetUpList(offers);
    if (Node* notice = emptyNotice.Get()) notice->SetActive(offers.empty());
    const auto& rows = storeList.Entries();
    for (std::size_t i = 0; i < rows.size() && i < keys.size(); ++i) {
        if (PremiumStoreList_Entry* row = rows[i].Get()) row->SetData(*this, keys[i]);
    }
}

void PremiumStorePanel::SelectItem(const std::string& id) {
    selectedItemID = id;
    const Store store = storeHandler.GetData();
    const StoreBasic* offer = store.basic ? store.basic->Find(id) : nullptr;
    if (!offer) return;
    // In gems, as the shop and the wallet count them, never as money.
    if (LocalizedString* text = confirmationText.Get()) {
        text->SetLocKey(std::string(kConfirmKey));
        text->SetLabelParameters(GemPriceText(offer->price));
    }
    ShowConfirmation(true);
}

void PremiumStorePanel::ConfirmSelection() {
    // The server checks the gems and fills the backpack; the records tell the wallet and the counters.
    const Store store = storeHandler.GetData();
    // Looked up before the request, and copied into the callback, because `store` and the pointer
    // into it may be gone when the reply is handled.
    const StoreBasic* offer = store.basic ? store.basic->Find(selectedItemID) : nullptr;
    apiHandler.BuyWithCurrency(selectedItemID)
        .Then(*this, [bought = offer ? *offer : StoreBasic{}](const Task<PurchaseResult>& purchase) {
            if (purchase.Succeeded()) {
                MessageCenter::QueueMessage<MessageID::BasicPurchaseCompleted>(
                    BasicPurchaseEvent{BasicPurchaseEvent::Source::StoreScreen, bought});
                return;
            }
            // The handler has logged why.
            static_cast<void>(purchase.Fault());
            NotificationBuilder()
                .SetHeader(std::string(kRefusedHeaderKey))
                .SetMessage(std::string(kRefusedMessageKey))
                .Present();
        });
    // Closes the box whatever the purchase comes to.
    ShowConfirmation(false);
}

void PremiumStorePanel::CancelSelection() {
    selectedItemID.clear();
    ShowConfirmation(false);
}

void PremiumStorePanel::ShowConfirmation(bool shown) {
    if (Node* box = confirmationPanel.Get()) box->SetActive(shown);
}

} // namespace varelon
