/*
 * Offers the store's bundles of one booster over the board and buys the chosen one with gems. A
 * ShowBuyMoreItems message stores the booster's id and queues the panel; Present then locks the
 * grid's input and fills the list, at once or after the booster's asset has loaded. Each row keeps
 * its offer's key and hands it back on a tap, so the offer and the gem balance are read again at
 * the moment of buying. The id must be set before Present, which neither locks nor lists anything
 * for an empty one. Dismiss gives the lock back.
 */
#include "ui/store/buy_booster_panel.h"

#include "ads/ad_types.h"
#include "backend/api/api_handlers.h"
#include "backend/caches/record_handlers.h"
#include "content/assets/asset_loader.h"
#include "content/items/bonus_item.h"
#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/screens/screen_controller.h"
#include "ui/store/store_panels.h"

#include <fmt/format.h>

#include <cmath>

namespace varelon {

// The value is a factor around 1, so its distance from 1 is the percentage. The two roundings
// differ on exact halves: 1.125 gives 12.5 and shows "13%", while 0.875 also gives 12.5 but shows
// "12%".
std::string BuyBooster_Entry::BannerPercent(float bonusValue) {
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // values.
    if (!(bonusValue > 0) || bonusValue == 1) return {};
    // More of the booster rounds halves away from zero; a lower price rounds them to the even number.
    const double percent = bonusValue > 1 ? std::round((static_cast<double>(bonusValue) - 1) * 100)
                                          : std::nearbyint((1 - static_cast<double>(bonusValue)) * 100);
    return fmt::format("{}%", static_cast<long long>(percent));
}

void BuyBooster_Entry::SetEntryData(const BuyBoosterData& data) {
    serverID = data.ServerID;
    GetNode().SetName(serverID);
    buyBoosterPanel = data.BuyBoosterPanel;

    if (Image* image = itemImage.Get(); image && data.ItemData) image->sprite = data.ItemData->Object()._icon;
    // ShowStore passes only offers with exactly one content, so the front one is the whole offer;
    // the empty test keeps front() valid for any other caller.
    const std::int32_t count = data.StoreData.contents.empty() ? 0 : data.StoreData.contents.front().count;
    if (Label* quantity = quantityText.Get()) quantity->SetText(std::to_string(count));
    if (Label* price = priceText.Get())
        price->SetText(fmt::format("{} {}", kGemIconText, data.StoreData.price));

    const float bonus = data.StoreData.bonusValue;
    const BuyBoosterPanel* owner = buyBoosterPanel.Get();
    // Accepts the same values as BannerPercent, so a banner that is shown has a percentage to fill
    // in. It also needs the panel's localizer, which is why the panel's handle is stored first.
    const bool banner = bonus > 0 && bonus != 1 && owner && owner->GetLocalizer();
    // Set before the early return, so that a plain offer hides a banner left on by an earlier
    // fill.
    if (Node* shown = saleBanner.Get()) shown->SetActive(banner);
    if (!banner) return;
    if (LocalizedString* text = saleText.Get()) {
        text->SetLocKey(std::string(bonus > 1 ? kBoosterExtraLocKey : kBoosterSaleLocKey));
        text->SetLabelParameters(BannerPercent(bonus));
    }
}

void BuyBooster_Entry::Buy() {
    if (BuyBoosterPanel* owner = buyBoosterPanel.Get()) owner->BuyBooster(serverID);
}

// The localizer alone is a pointer and may be null; the rows then show no sale banner.
BuyBoosterPanel::BuyBoosterPanel(ScreenController& screenController, AssetLoader<BonusItem>& bonusLoader,
                                 IAPIHandler& apiHandler, IStoreHandler& storeHandler,
                                 IWalletHandler& walletHandler, Localizer* localizer)
    : screenController(screenController),
      bonusLoader(bonusLoader),
      apiHandler(apiHandler),
      storeHandler(storeHandler),
      walletHandler(walletHandler),
      localizer(localizer) {}

// The listeners are added here and stay until OnDestroy, because the request to open arrives while
// the panel's node is hidden.
void BuyBoosterPanel::Start() {
    screenController.RegisterPanel(*this);
    GetNode().SetActive(false);
    MessageCenter::AddListener<MessageID::LockGridInput>(*this, &BuyBoosterPanel::OnLockGridInput);
    // The board forgets its locks as it ends or starts again, and so does the panel.
    MessageCenter::AddListener<MessageID::BoardComplete>(*this, [this] { inputLocks.Clear(); });
    MessageCenter::AddListener<MessageID::ShowBuyMoreItems>(*this, &BuyBoosterPanel::OnShowBuyMoreItems);
}

void BuyBoosterPanel::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::LockGridInput>(*this);
    MessageCenter::RemoveListener<MessageID::BoardComplete>(*this);
    MessageCenter::RemoveListener<MessageID::ShowBuyMoreItems>(*this);
    screenController.UnregisterPanel(*this);
}

// Messages from any sender count, including those that Present and Dismiss of this panel queue.
void BuyBoosterPanel::OnLockGridInput(bool locked) {
    inputLocks.Apply(locked);
}

void BuyBoosterPanel::OnShowBuyMoreItems(const std::string& id) {
    // A request during a lock is dropped, not kept for later. Otherwise the id is stored before
    // the screen is queued, because Present reads it.
    if (inputLocks.Locked()) return;
    SetBonusItemID(id);
    MessageCenter::QueueMessage<MessageID::PresentScreen>(varelon::PanelType::BuyBooster);
}

// At most the mocks with this exact id stay visible; an id that matches none hides them all.
void BuyBoosterPanel::SetBonusItemID(std::string id) {
    bonusItemID = std::move(id);
    for (const MockButton& mock : MockButtons) {
        if (Node* button = mock.ButtonObject.Get()) button->SetActive(mock.BonusItemID == bonusItemID);
    }
}

void BuyBoosterPanel::Present() {
    PanelBase::Present();
    if (bonusItemID.empty()) return;

    // Locked before the store is looked at: a booster without offers closes the panel at once, and that
    // closing must find a lock to take back.
    if (!std::exchange(holdsLock, true)) MessageCenter::QueueMessage<MessageID::LockGridInput>(true);
    MessageCenter::QueueMessage<MessageID::ScreenView>(std::string("Buy Boosters"));
    if (bonusLoader.IsLoaded(bonusItemID)) {
        ShowStore();
    } else {
        RestartSequence(loading, LoadAndShowStore(bonusItemID));
    }
}

// The id is taken by value: a coroutine keeps its own copy across the wait, while a reference
// would follow bonusItemID if another booster were chosen meanwhile.
Sequence BuyBoosterPanel::LoadAndShowStore(std::string id) {
    co_await bonusLoader.LoadAssetByGUID(id);
    ShowStore();
}

void BuyBoosterPanel::Dismiss() {
    PanelBase::Dismiss();
    // The exchange reads and clears the flag in one step. With its counterpart in Present this
    // keeps the messages paired: presenting twice locks once, and dismissing twice, or without a
    // lock held, sends nothing more.
    if (std::exchange(holdsLock, false)) MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
}

// Closes the panel in three cases: no basic table, no loaded item, or no matching offer. Hence the
// asset must be loaded before this is called.
void BuyBoosterPanel::ShowStore() {
    const Store store = storeHandler.GetData();
    if (!store.basic) {
        Log::Warning("BuyBoosterPanel did not have access to the store data");
        Dismiss();
        return;
    }
    const std::shared_ptr<BonusItem> item = bonusLoader.FindById(bonusItemID);
    if (!item) {
        Log::Warning("BuyBoosterPanel could not find the target item for: {}", bonusItemID);
        Dismiss();
        return;
    }

    if (LocalizedString* name = ItemNameText.Get()) {
        name->SetLocKey(item->Object().locNameKey);
        name->UpdateString();
    }
    if (LocalizedString* description = ItemDescText.Get()) {
        description->SetLocKey(item->Object().locDescriptionKey);
        description->UpdateString();
    }

    std::vector<BuyBoosterData> offers;
    for (const auto& [key, offer] : *store.basic) {
        // An offer that pairs this booster with something else has two contents and is skipped.
        // The size test must come first, as it keeps front() off an empty list.
        if (offer.contents.size() != 1 || offer.contents.front().id != bonusItemID) continue;
        offers.push_back({.ServerID = key, .ItemData = item, .StoreData = offer, .BuyBoosterPanel = *this});
    }
    if (offers.empty()) {
        Log::Warning("BuyBoosterPanel could not find any store items for: {}", bonusItemID);
        Dismiss();
        return;
    }
    itemAnchor.SetUpList(offers);
}

void BuyBoosterPanel::BuyBooster(const std::string& serverID) {
    const Store store = storeHandler.GetData();
    // The offer is reached through the local copy of the store, which ends with this call. The
    // completion below therefore captures the offer itself and not this pointer.
    const StoreBasic* offer = store.basic ? store.basic->Find(serverID) : nullptr;
    if (!offer) return;

    const std::uint64_t gems = walletHandler.GetData().basicCurrency;
    // The sign is tested before the cast, which would turn a negative price into a huge number. At
    // a price of 100, 99 gems lead to the gem store and 100 gems buy.
    if (offer->price < 0 || gems < static_cast<std::uint64_t>(offer->price)) {
        // The panel stays, to buy from once the gems are there.
        MessageCenter::QueueMessage<MessageID::PresentScreen>(varelon::PanelType::MoneyStore);
        return;
    }
    // The server takes the gems and fills the backpack; the bar and the counters follow the records.
    apiHandler.BuyWithCurrency(serverID).Then(*this, [bought = *offer](const Task<PurchaseResult>& purchase) {
        if (!purchase.Succeeded()) {
            // The handler has logged why.
            static_cast<void>(purchase.Fault());
            return;
        }
        MessageCenter::QueueMessage<MessageID::BasicPurchaseCompleted>(
            BasicPurchaseEvent{BasicPurchaseEvent::Source::GamePrompt, bought});
    });
    // Closes without waiting for the server's answer, so the board's lock is released now and
    // BasicPurchaseCompleted follows later, on success only.
    Dismiss();
}

} // namespace varelon
