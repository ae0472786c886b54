/*
 * Reads and changes the cached records of what the player owns. The queries look into
 * dataContainer directly and answer 0, -1 or false when the record or its list is missing. The
 * changes take a copy through GetData, edit it and hand the whole record to SubmitData, so a
 * refused change leaves the cache as it was. The backpack also calls SendDataUpdatedMessage after
 * a write, while the wallet and the team only submit.
 */
#include "backend/caches/inventory_handlers.h"

#include "backend/results/result.h"

#include <algorithm>

namespace varelon {

namespace {

// Gives the position of the first entry with the id; a miss is -1, as 0 is a real position.
template <class Entry>
int IndexOf(const std::vector<Entry>& list, const std::string& id) {
    const auto found = std::ranges::find(list, id, &Entry::id);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

} // namespace

BackpackHandler::BackpackHandler(IDBService& dBService)
    : CacheHandler(dBService, MessageID::BackpackUpdated) {}

bool BackpackHandler::ItemsValid() const {
    return HasValidData() && dataContainer.data->items && !dataContainer.data->items->empty();
}

bool BackpackHandler::CheckItemValidity(const std::string& itemID) const {
    return !itemID.empty() && ItemsValid();
}

int BackpackHandler::FindIndex(const std::string& itemID) const {
    return CheckItemValidity(itemID) ? IndexOf(*dataContainer.data->items, itemID) : -1;
}

// An id never owned and an entry used up to 0 both give 0; HasSeenItem tells them apart.
std::uint64_t BackpackHandler::GetQuantity(const std::string& itemID) const {
    const int index = FindIndex(itemID);
    return index < 0 ? 0 : (*dataContainer.data->items)[static_cast<std::size_t>(index)].count;
}

// Ignores the count. AddItems and RemoveItems set a used-up count to 0 and keep the entry; erasing
// it there would make the item look unseen.
bool BackpackHandler::HasSeenItem(const std::string& itemID) const {
    return HasValidData() && dataContainer.data->items && IndexOf(*dataContainer.data->items, itemID) >= 0;
}

// Merges into the given list, not the cache, so RemoveItems can total its request with it too.
// Adding 3 to an entry of 2 gives 5; an unknown id is appended.
void BackpackHandler::Add(std::vector<InventoryItem>& items, const std::string& id,
                          std::uint64_t quantity) const {
    const auto found = std::ranges::find(items, id, &InventoryItem::id);
    if (found != items.end()) {
        found->count += quantity;
    } else {
        items.push_back({id, quantity});
    }
}

void BackpackHandler::Write(std::vector<InventoryItem> items) {
    SubmitData({.items = std::move(items)});
    SendDataUpdatedMessage();
}

void BackpackHandler::AddItem(const std::string& id, std::uint64_t quantity) {
    std::vector<InventoryItem> items = GetData().items.value_or(std::vector<InventoryItem>());
    Add(items, id, quantity);
    Write(std::move(items));
}

void BackpackHandler::AddItems(std::span<const InventoryItem> itemsToAdd,
                               std::span<const std::string> itemsToClear) {
    std::vector<InventoryItem> items = GetData().items.value_or(std::vector<InventoryItem>());
    // Clearing comes before adding, so an id in both spans ends at the added amount: 5 held,
    // cleared, then 3 added leaves 3.
    for (const std::string& id : itemsToClear) {
        const auto found = std::ranges::find(items, id, &InventoryItem::id);
        if (found != items.end()) found->count = 0;
    }
    for (const InventoryItem& item : itemsToAdd) {
        Add(items, item.id, item.count);
    }
    Write(std::move(items));
}

void BackpackHandler::RemoveItem(const std::string& id, std::uint64_t quantity) {
    const InventoryItem item{id, quantity};
    RemoveItems(std::span(&item, 1));
}

void BackpackHandler::RemoveItems(std::span<const InventoryItem> itemsToRemove) {
    std::optional<std::vector<InventoryItem>> items = GetData().items;
    if (!items) return;

    // Checked whole before anything changes. An id listed twice counts twice, so it cannot go below 0.
    std::vector<InventoryItem> wanted;
    // With 5 held, a request listing one id as 3 and 3 totals 6 here and is refused; checked
    // singly, each 3 would pass.
    for (const InventoryItem& item : itemsToRemove) {
        Add(wanted, item.id, item.count);
    }
    for (const InventoryItem& item : wanted) {
        const auto held = std::ranges::find(*items, item.id, &InventoryItem::id);
        if (held != items->end() && held->count < item.count) {
            throw APIException(ExceptionReason::InsufficientInventory);
        }
    }

    // An id with no entry is passed over, as in the check, so asking for it neither throws nor
    // adds one.
    for (const InventoryItem& item : wanted) {
        const auto held = std::ranges::find(*items, item.id, &InventoryItem::id);
        if (held != items->end()) held->count -= item.count;
    }
    Write(std::move(*items));
}

WalletHandler::WalletHandler(IDBService& dBService) : CacheHandler(dBService, MessageID::WalletUpdated) {}

// The member pointer picks the balance, so both currencies share one rule. The comparison must
// come first: the amounts are unsigned, and 5 - 8 would wrap to a huge balance. A price equal to
// the balance is accepted and leaves 0.
bool WalletHandler::Spend(std::uint64_t Wallet::* currency, std::uint64_t price) {
    Wallet wallet = GetData();
    if (wallet.*currency < price) return false;

    wallet.*currency -= price;
    SubmitData(wallet);
    return true;
}

bool WalletHandler::SpendCurrency(std::uint64_t price) {
    return Spend(&Wallet::basicCurrency, price);
}

bool WalletHandler::SpendTickets(std::uint64_t price) {
    return Spend(&Wallet::ticketCurrency, price);
}

bool WalletHandler::IncreaseTickets(std::uint64_t increment) {
    Wallet wallet = GetData();
    wallet.ticketCurrency += increment;
    SubmitData(wallet);
    return true;
}

TeamHandler::TeamHandler(IDBService& dBService) : CacheHandler(dBService, MessageID::TeamUpdated) {}

bool TeamHandler::RosterValid() const {
    return HasValidData() && dataContainer.data->playerTeam && !dataContainer.data->playerTeam->empty();
}

bool TeamHandler::CharacterValid(const std::string& charID) const {
    return !charID.empty() && RosterValid();
}

int TeamHandler::FindIndex(const std::string& charID) const {
    return CharacterValid(charID) ? IndexOf(*dataContainer.data->playerTeam, charID) : -1;
}

bool TeamHandler::Has(const std::string& charID) const {
    return FindIndex(charID) >= 0;
}

// 0 means a charm the team lacks or one still at its starting level; Has tells them apart.
std::uint16_t TeamHandler::GetCharmLevel(const std::string& charID) const {
    const int index = FindIndex(charID);
    return index < 0 ? 0 : (*dataContainer.data->playerTeam)[static_cast<std::size_t>(index)].level;
}

void TeamHandler::AddCharm(std::span<const std::string> charIDs) {
    std::vector<Roster> team = GetData().playerTeam.value_or(std::vector<Roster>());
    for (const std::string& id : charIDs) {
        // Has looks at the cached roster, while the search in team also sees entries added by this
        // loop, so an id listed twice is added once.
        if (!Has(id) && std::ranges::find(team, id, &Roster::id) == team.end()) {
            team.push_back({.id = id, .level = 0, .active = false});
        }
    }
    SubmitData({.playerTeam = std::move(team)});
}

PurchaseHistoryHandler::PurchaseHistoryHandler(IDBService& dBService)
    : CacheHandler(dBService, MessageID::PurchaseHistoryUpdated) {}

bool PurchaseHistoryHandler::HasPurchasedItem(const std::string& itemID) const {
    if (!HasValidData()) return false;

    const PurchaseHistory& history = *dataContainer.data;
    if (history.basic && history.basic->Contains(itemID)) return true;
    return history.iap && history.iap->Contains(itemID);
}

} // namespace varelon
