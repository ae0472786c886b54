/*
 * Shows the store's real-money bundles as cards, promoted ones first, and keeps them in step with
 * the store and the purchase history. A change in either runs Refresh, which reads both again
 * along with the promotions, builds the rows and passes them to the list and then to the carousel.
 * That order matters, since TurnCarousel matches the list's entries to the rows by index. Focusing
 * waits for a frame of layout and is restarted both by a refill and by opening. The layout itself
 * is blended from two configurations by the screen's aspect ratio on each Present.
 */
#include "ui/store/money_store.h"

#include "backend/caches/record_handlers.h"
#include "content/localization/components/localized_string.h"
#include "core/tween/lerp_tool.h"
#include "platform/engine/async/waits.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/render/camera.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "platform/widgets/ui_group.h"
#include "platform/widgets/ui_rect.h"
#include "ui/screens/screen_controller.h"
#include "ui/store/store_panels.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <exception>
#include <map>

namespace varelon {
namespace {

// An unset or vanished node is passed over, so the callers need no checks of their own.
void SetShown(const Handle<Node>& node, bool shown) {
    if (Node* found = node.Get()) found->SetActive(shown);
}

void ShowQuantity(MoneyStoreBundle_Entry& slot, std::int64_t count) {
    if (Label* text = slot.quantityText.Get()) text->SetText(fmt::format("x {}", count));
}

/// The store's prices are in cents.
std::string MoneyPrice(std::int64_t cents) {
    // The remainder is padded to two digits: 499 gives "$4.99" and 1005 gives "$10.05", not
    // "$10.5".
    return fmt::format("${}.{:02}", cents / 100, cents % 100);
}

} // namespace

SpriteRef MoneyStoreList_Entry::BundleSprite(std::size_t size) const {
    // Tested first because size() - 1 on an empty vector would wrap round to a huge index.
    if (bundleIcons.empty()) return {};
    if (size <= 1) return bundleIcons.front();
    return bundleIcons[std::min(size, bundleIcons.size() - 1)];
}

UiGroup* MoneyStoreList_Entry::GetRenderGroup() {
    return &GetNode().GetOrAdd<UiGroup>();
}

LerpTool* MoneyStoreList_Entry::GetFocusAnim() {
    return GetNode().Get<LerpTool>();
}

UiRect& MoneyStoreList_Entry::GetRectTransform() {
    return UiRect::Of(GetNode());
}

// Fills the card in one of two ways: a one-item bundle with a matching override slot is shown
// through that slot, and any other bundle through the item slots on the two shelves. A one-item
// bundle without such a slot therefore falls back to the shelves.
void MoneyStoreList_Entry::SetEntryData(const EntryData& data) {
    entryID = data.entryID;
    GetNode().SetName(entryID);
    const StorePremium& bundle = data.storeData;

    // A bundle names each item once.
    std::map<std::string, std::int64_t, std::less<>> tally;
    // Counts are added per id, so the size of the tally is the number of distinct items.
    for (const Package& package : bundle.contents)
        tally[package.id] += package.count;
    // The id is a string_view, which the map can look up directly only because of its transparent
    // std::less<> comparator.
    const bool removesAds = tally.contains(kAdRemovalCurrencyID);

    // All override shelves are hidden before one is chosen, so that a refilled card does not keep
    // the shelf of its previous bundle.
    for (const auto& slot : overrideEntries) {
        if (MoneyStoreBundle_Entry* found = slot.Get()) SetShown(found->Shelf, false);
    }

    // A bundle of one item shows that item large, in its own slot.
    MoneyStoreBundle_Entry* single = nullptr;
    if (bundle.contents.size() == 1) {
        const Package& only = bundle.contents.front();
        for (const auto& slot : overrideEntries) {
            MoneyStoreBundle_Entry* found = slot.Get();
            if (found && found->itemID() == only.id) {
                single = found;
                break;
            }
        }
        if (single) {
            ShowQuantity(*single, only.count);
            const auto custom =
                std::ranges::find(overrideIcons, bundle.storeID, &BundleIconOverride::storeID);
            // A promotion outranks a picture made for the store id, which outranks the general
            // icon. The custom picture goes into the slot's own icon and the bundle image is
            // hidden; the other two cases use the bundle image. In the last case the tally holds
            // one item, so the first general icon is picked.
            if (data.isActivePromo) {
                if (Image* picture = bundleImage.Get()) {
                    picture->GetNode().SetActive(true);
                    picture->sprite = promoIcon;
                }
            } else if (custom != overrideIcons.end()) {
                if (Image* picture = single->icon.Get()) picture->sprite = custom->sprite;
                if (Image* picture = bundleImage.Get()) picture->GetNode().SetActive(false);
            } else if (Image* picture = bundleImage.Get()) {
                picture->GetNode().SetActive(true);
                picture->sprite = BundleSprite(tally.size());
            }
            SetShown(single->Shelf, true);
        }
    }

    bool onShelfA = false;
    bool onShelfB = false;
    // With a single item on show, no slot here counts as shown, so all of them are switched off
    // and both shelves end up hidden. Otherwise a shelf appears as soon as one of its slots has a
    // count above zero.
    for (const auto& slot : itemEntries) {
        MoneyStoreBundle_Entry* found = slot.Get();
        if (!found) continue;
        const auto counted = tally.find(found->itemID());
        const std::int64_t count = counted == tally.end() ? 0 : counted->second;
        const bool shown = !single && count > 0;
        if (!single) ShowQuantity(*found, count);
        found->GetNode().SetActive(shown);
        if (!shown) continue;
        // The null test keeps a slot without a shelf from matching a shelf handle that is unset as
        // well.
        onShelfA |= found->Shelf.Get() != nullptr && found->Shelf == shelfA;
        onShelfB |= found->Shelf.Get() != nullptr && found->Shelf == shelfB;
    }
    SetShown(shelfA, onShelfA);
    SetShown(shelfB, onShelfB);

    if (LocalizedString* name = nameText.Get()) ShowStoreText(*name, bundle.GetFormattedTitle());
    // Refresh leaves the price empty when the store's current prices lack the bundle's key.
    if (Label* price = priceText.Get())
        price->SetText(data.price.empty() ? std::string(kPriceMissing) : data.price);
    SetShown(noAdsBanner, removesAds);
}

MoneyStorePanel::MoneyStorePanel(IStoreHandler& storeHandler, IPurchaseHistoryHandler& purchaseHandler,
                                 ScreenController& screenController, IRemoteConfig& remoteConfig)
    : storeHandler(storeHandler),
      purchaseHandler(purchaseHandler),
      screenController(screenController),
      remoteConfig(remoteConfig) {}

// The explicit handle types select which of the panel's two listener bases each handler is given.
// OnDisable has to undo the same three registrations.
void MoneyStorePanel::OnEnable() {
    screenController.RegisterPanel(*this);
    storeHandler.RegisterListener(Handle<IDataListener<Store>>(*this));
    purchaseHandler.RegisterListener(Handle<IDataListener<PurchaseHistory>>(*this));
}

void MoneyStorePanel::OnDisable() {
    screenController.UnregisterPanel(*this);
    storeHandler.UnregisterListener(Handle<IDataListener<Store>>(*this));
    purchaseHandler.UnregisterListener(Handle<IDataListener<PurchaseHistory>>(*this));
}

void MoneyStorePanel::Present() {
    const float aspect = Camera::Main().Aspect();
    // The aspect is already width over height, so passing a height of 1 leaves it unchanged by the
    // division.
    SetConfigForResolution(aspect, 1, NarrowConfig, WideConfig);
    AnimatedPanel::Present();
    // Focuses again even though the rows may be unchanged, because the last refill may have
    // happened before the store was opened and laid out.
    RestartSequence(focusing, FocusFirstCard());
}

void MoneyStorePanel::Dismiss() {
    AnimatedPanel::Dismiss();
}

// The record is ignored: a row depends on the store and on the purchases, so Refresh reads both
// from their handlers.
void MoneyStorePanel::DataUpdated(Store /*record*/) {
    Refresh();
}

void MoneyStorePanel::DataUpdated(PurchaseHistory /*record*/) {
    Refresh();
}

void MoneyStorePanel::Refresh() {
    const Store store = storeHandler.GetData();
    // Unreadable promotions must not stop the refill. The bundles are still listed, just without
    // any promoted first.
    try {
        activePromos = remoteConfig.GetConfig<ActivePromos>(ActivePromos::kRemoteConfigId);
    } catch (const std::exception& fault) {
        Log::Warning("[MoneyStorePanel] The active promotions could not be read: {}", fault.what());
        activePromos = {};
    }
    const std::vector<std::string> promos = activePromos.promos.value_or(std::vector<std::string>{});

    std::deque<MoneyStoreEntryData> ordered;
    if (store.iap) {
        for (const auto& [key, bundle] : *store.iap) {
            // Only bundles marked unique disappear after a purchase; the others can be listed
            // again and again.
            if (bundle.unique && purchaseHandler.HasPurchasedItem(key)) continue;
            // Promotions are matched against the bundle's description, while purchases and prices
            // are looked up by its key.
            MoneyStoreEntryData row{.storeData = bundle,
                                    .entryID = key,
                                    .contentCount = static_cast<int>(bundle.contents.size()),
                                    .isActivePromo =
                                        std::ranges::find(promos, bundle.description) != promos.end()};
            if (store.currentPrices) {
                if (const std::int64_t* cents = store.currentPrices->Find(key))
                    row.price = MoneyPrice(*cents);
            }
            // Each promotion goes before those found earlier.
            if (row.isActivePromo) {
                // Promoted rows thus end up in reverse: from a, P1, b, P2 the list becomes P2, P1,
                // a, b. The plain rows keep the table's order.
                ordered.push_front(std::move(row));
            } else {
                ordered.push_back(std::move(row));
            }
        }
    }
    rows.assign(ordered.begin(), ordered.end());
    storeList.SetUpList(rows);
    // A store without an iap table also leaves no rows, so the notice shows then too.
    if (Node* notice = emptyNotice.Get()) notice->SetActive(rows.empty());
    TurnCarousel();
}

void MoneyStorePanel::TurnCarousel() {
    ScrollSelector2d* turning = carousel.Get();
    if (!turning) return;
    std::vector<IScrollSelectorItem*> cards;
    const auto& entries = storeList.Entries();
    // Stops at the shorter of the two lists, so entries without a row never become cards. Moving
    // each card to index 0 pushes the earlier ones up: rows A, B, C end as siblings C, B, A, with
    // A highest. The vector keeps the order A, B, C.
    for (std::size_t k = 0; k < entries.size() && k < rows.size(); ++k) {
        MoneyStoreList_Entry* card = entries[k].Get();
        if (!card) continue;
        // The carousel lays out the highest sibling first, so the first row goes on top.
        card->GetNode().SetSiblingIndex(0);
        cards.push_back(card);
    }
    turning->Initialize(cards);
    // A refill brings the focus back to the first card, wherever the carousel stood.
    RestartSequence(focusing, FocusFirstCard());
}

Sequence MoneyStorePanel::FocusFirstCard() {
    // The focus is aimed by the viewport's width, which is known once the opened store has been laid out.
    co_await NextFrame();
    // Looked up only after the wait, since the carousel may have gone during that frame.
    ScrollSelector2d* turning = carousel.Get();
    if (!turning || !turning->ContentLayout) co_return;
    const auto cards = turning->ContentLayout->GetActiveScrollCards();
    if (!cards.empty()) turning->SnapToCard(*cards.front());
}

// Linear between the two ratios and flat outside them: with 0.5 for narrow and 1.5 for wide, a
// ratio of 0.75 gives 0.25. Equal ratios are handled first, as they would divide by zero.
float MoneyStorePanel::BlendFor(float ratio, const StoreUIConfig& narrow, const StoreUIConfig& wide) {
    const float low = narrow.WidthToHeightRatio;
    const float high = wide.WidthToHeightRatio;
    if (low == high) return 0.5f;
    if (ratio < low) return 0;
    if (ratio > high) return 1;
    return std::clamp((ratio - low) / (high - low), 0.0f, 1.0f);
}

void MoneyStorePanel::SetConfigForResolution(float width, float height, const StoreUIConfig& narrow,
                                             const StoreUIConfig& wide) {
    // Without a positive height there is no ratio to divide out, so the current layout stays.
    if (height <= 0) return;
    const float t = BlendFor(width / height, narrow, wide);
    if (Node* content = storeList.contentRect.Get()) {
        // At a blend of 0.25, scales of 1 and 2 give 1.25. Depth keeps its scale of 1.
        const float scale = std::lerp(narrow.ScrollContentScale, wide.ScrollContentScale, t);
        content->SetScale(Vec3(scale, scale, 1));
    }
    if (UiRect* background = backgroundTransform.Get()) {
        background->SetAnchoredPosition(glm::mix(narrow.OverlayPosition, wide.OverlayPosition, t));
        background->SetSize(glm::mix(narrow.OverlaySize, wide.OverlaySize, t));
    }
}

// The list need not be sorted, as every entry is compared. With quantities 100, 500 and 1000, an
// amount of 600 picks 500. An amount of 50 reaches none and falls back to the first entry in the
// list, whatever its quantity.
SpriteRef MoneyStorePanel::GetGemSprite(std::span<const GemIconSelection> list, std::uint64_t amount) {
    if (list.empty()) return {};
    const GemIconSelection* best = nullptr;
    for (const GemIconSelection& entry : list) {
        // A later entry wins a tie.
        if (entry.quantity <= amount && (!best || entry.quantity >= best->quantity)) best = &entry;
    }
    return best ? best->sprite : list.front().sprite;
}

SpriteRef MoneyStorePanel::GetItemSprite(std::span<const ItemIconSelection> list,
                                         std::span<const std::string> ids) {
    if (list.empty()) return {};
    for (const ItemIconSelection& entry : list) {
        // An entry may hold more than was asked for, and the first match wins, so the list's order
        // matters: with entries {A} and {A, B}, asking for A gives the first and asking for B the
        // second. No ids at all match the first entry, because all_of is true for an empty range.
        const bool holdsAll = std::ranges::all_of(ids, [&](const std::string& id) {
            return std::ranges::find(entry.bonusItems, id) != entry.bonusItems.end();
        });
        if (holdsAll) return entry.sprite;
    }
    return list.front().sprite;
}

} // namespace varelon
