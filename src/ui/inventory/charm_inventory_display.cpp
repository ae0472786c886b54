/*
 * Builds the rows of a charm list from the player's records and hands them over sorted. While
 * enabled it listens for changes to the backpack, the team, the asset cache, the chosen charm and
 * the selection panel, and they all end in SetCharms, which rebuilds the whole list instead of
 * patching a row. MakeRows gives at most one row per slot, following the chain from macaron to
 * charm to the player's roster; SetCharms then pads and sorts the rows and passes them to the
 * view.
 */
#include "ui/inventory/charm_inventory_display.h"

#include "backend/caches/record_handlers.h"
#include "content/assets/asset_cache.h"
#include "content/assets/asset_loader.h"
#include "content/items/charm_item.h"
#include "content/items/macaron_data.h"
#include "core/messages/message_center.h"

#include <algorithm>

namespace varelon {
namespace {

// An owned charm is either still below the top level or at it; MakeRows gives these two states
// only to charms found on the team.
bool IsOwned(CharmProgressState state) {
    return state == CharmProgressState::UpgradeInProgress || state == CharmProgressState::Complete;
}

/// Smaller comes first.
int Rank(const CharmList_EntryData& row) {
    // A row without a charm ranks last whatever its state, which keeps the padding from SetCharms
    // at the end.
    if (!row.charmItem) return 3;
    if (IsOwned(row.progressState)) return 0;
    return row.progressState == CharmProgressState::InProgress ? 1 : 2;
}

} // namespace

bool CharmInventoryDisplay::ProgressComparer::operator()(const CharmList_EntryData& a,
                                                         const CharmList_EntryData& b) const {
    const int rankA = Rank(a);
    const int rankB = Rank(b);
    if (rankA != rankB) return rankA < rankB;
    // Only charms being collected compare by progress: 7 macarons come before 4. Other rows of
    // equal rank compare as equal, and the stable sort leaves them in slot order.
    return rankA == 1 && a.progress > b.progress;
}

CharmInventoryDisplay::CharmInventoryDisplay(AssetLoader<MacaronData>& macaronLoader,
                                             AssetLoader<CharmItem>& charmItemLoader,
                                             IBackpackHandler& backpackHandler, ITeamHandler& teamHandler)
    : macaronLoader(macaronLoader),
      charmItemLoader(charmItemLoader),
      backpackHandler(backpackHandler),
      teamHandler(teamHandler) {}

void CharmInventoryDisplay::OnEnable() {
    // The class listens for two record types, so each handle names the base it registers.
    backpackHandler.RegisterListener(Handle<IDataListener<Backpack>>(*this));
    teamHandler.RegisterListener(Handle<IDataListener<Team>>(*this));
    MessageCenter::AddListener<MessageID::CacheReady, Handle<AssetCache>>(*this,
                                                                          &CharmInventoryDisplay::CacheReady);
    MessageCenter::AddListener<MessageID::SetBoonspark, std::string>(*this,
                                                                     &CharmInventoryDisplay::SetCharmActive);
    MessageCenter::AddListener<MessageID::ScreenPresented, PanelType>(
        *this, &CharmInventoryDisplay::ScreenPresented);
    MessageCenter::AddListener<MessageID::ScreenDismissed, PanelType>(
        *this, &CharmInventoryDisplay::ScreenDismissed);
}

void CharmInventoryDisplay::OnDisable() {
    backpackHandler.UnregisterListener(Handle<IDataListener<Backpack>>(*this));
    teamHandler.UnregisterListener(Handle<IDataListener<Team>>(*this));
    MessageCenter::RemoveListener<MessageID::CacheReady>(*this);
    MessageCenter::RemoveListener<MessageID::SetBoonspark>(*this);
    MessageCenter::RemoveListener<MessageID::ScreenPresented>(*this);
    MessageCenter::RemoveListener<MessageID::ScreenDismissed>(*this);
}

void CharmInventoryDisplay::DataUpdated(Backpack /*record*/) {
    SetCharms();
}

void CharmInventoryDisplay::DataUpdated(Team /*record*/) {
    SetCharms();
}

void CharmInventoryDisplay::CacheReady(const Handle<AssetCache>& /*cache*/) {
    SetCharms();
}

void CharmInventoryDisplay::SetCharmActive(const std::string& id) {
    selectedID = id;
    SetCharms();
}

void CharmInventoryDisplay::ScreenPresented(PanelType type) {
    if (type != PanelType::CharmSelection) return;
    selectionPanelOpen = true;
    SetCharms();
}

void CharmInventoryDisplay::ScreenDismissed(PanelType type) {
    if (type != PanelType::CharmSelection) return;
    selectionPanelOpen = false;
    SetCharms();
}

int CharmInventoryDisplay::EntryCount() const {
    return static_cast<int>(_charmDisplays.Entries().size());
}

std::vector<std::string> CharmInventoryDisplay::SlotMacarons() const {
    // A filled list replaces the loaded assets altogether; the two are never merged.
    if (!_jewelMacarons.empty()) return _jewelMacarons;
    std::vector<std::string> macarons;
    for (const auto& macaron : macaronLoader.GetLoadedAssets()) {
        if (macaron->Object().HasFlag(ItemFlags::IsCharmMacaron)) macarons.push_back(macaron->ObjectID());
    }
    return macarons;
}

std::vector<CharmList_EntryData> CharmInventoryDisplay::MakeRows(int slots) const {
    // The iterators held and roster below point into these two records, so the locals have to
    // outlive the loop.
    const Team team = teamHandler.GetData();
    const Backpack backpack = backpackHandler.GetData();
    std::vector<CharmList_EntryData> rows;
    // Until both records have their lists there are no rows at all, and SetCharms fills the list
    // with blank ones.
    if (!team.playerTeam || !backpack.items) return rows;

    const bool selection = _displayType == CharmEntryType::Selection;
    const std::vector<std::string> macarons = SlotMacarons();
    for (int i = 0; i < slots; ++i) {
        const std::size_t slot = static_cast<std::size_t>(i);
        const std::shared_ptr<MacaronData> macaron =
            slot < macarons.size() ? macaronLoader.FindById(macarons[slot]) : nullptr;
        // In the inventory a slot without a macaron, or without its charm, still yields a row with
        // no charm; the selection skips it.
        if (!macaron) {
            if (!selection) rows.push_back({});
            continue;
        }
        const std::shared_ptr<CharmItem> charm = charmItemLoader.FindById(macaron->RewardItem);
        if (!charm) {
            if (!selection) rows.push_back({.requirement = macaron->requiredForReward});
            continue;
        }

        const std::uint16_t level = teamHandler.GetCharmLevel(charm->Charm);
        // The index is in range here, because a slot past the end has no macaron and was dealt
        // with above.
        const auto held = std::ranges::find(*backpack.items, macarons[slot], &InventoryItem::id);
        const std::uint64_t count = held == backpack.items->end() ? 0 : held->count;
        const MacaronData::Progress progress = macaron->GetProgressForLevel(count);
        const auto roster = std::ranges::find(*team.playerTeam, charm->Charm, &Roster::id);
        if (roster == team.playerTeam->end()) {
            if (selection) continue;
            // A charm that is not on the team keeps the row's default state while its macaron is
            // absent from the backpack. Once the backpack has an entry for it, the charm counts as
            // being collected, with the raw count as its progress.
            if (held == backpack.items->end()) {
                rows.push_back({.charmItem = charm, .requirement = progress.required});
            } else {
                rows.push_back({.charmItem = charm,
                                .progressState = CharmProgressState::InProgress,
                                .progress = count,
                                .requirement = progress.required,
                                .level = level});
            }
            continue;
        }

        // The inventory marks the chosen charm too, but only while the selection panel is open.
        const bool choosing = selection || selectionPanelOpen;
        rows.push_back({.entryType = choosing ? _displayType : CharmEntryType::Inventory,
                        .charmItem = charm,
                        .progressState = level < CharmItem::kMaxCharmLevel
                                             ? CharmProgressState::UpgradeInProgress
                                             : CharmProgressState::Complete,
                        .active = choosing && selectedID == roster->id,
                        .progress = progress.collected,
                        .requirement = progress.required,
                        .level = level});
    }
    return rows;
}

void CharmInventoryDisplay::SetCharms() {
    const int slots = EntryCount();
    std::vector<CharmList_EntryData> rows = MakeRows(slots);
    // Too few rows come out when a record lacks its list or the selection skips slots: 2 owned
    // charms in a list of 6 entries get 4 blank rows, so that there is a row for each entry.
    while (static_cast<int>(rows.size()) < slots)
        rows.push_back({.entryType = _displayType});
    std::ranges::stable_sort(rows, ProgressComparer{});
    _charmDisplays.SetUpList(rows);
}

} // namespace varelon
