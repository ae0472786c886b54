#pragma once

#include "backend/caches/data_handler.h"
#include "backend/records/inventory_records.h"
#include "core/messages/panel_type.h"
#include "platform/engine/component.h"
#include "ui/charms/charm_list_entry.h"

#include <string>
#include <vector>

namespace varelon {

template <class T>
class AssetLoader;
class AssetCache;
class CharmItem;
class IBackpackHandler;
class ITeamHandler;
class MacaronData;

/// The charms as a list: one row per charm slot, from the slot's macaron and the player's charms. In the
/// inventory every slot shows, owned charms first, then those being collected (the closest first), then the
/// hidden ones; in the selection only owned charms show, and the chosen one is marked. The rows are worked
/// out again on every change of the backpack or the team, on the caches, on a chosen charm and as the
/// selection panel opens or closes. The list holds as many rows as it holds entries: those that the scene
/// placed (`CharmListView::AddEntry`) and those that it made.
class CharmInventoryDisplay final : public Component,
                                    public IDataListener<Backpack>,
                                    public IDataListener<Team> {
public:
    /// Orders rows: a charm before none, owned before collecting before hidden, and among those being
    /// collected, more macarons first.
    struct ProgressComparer {
        bool operator()(const CharmList_EntryData& a, const CharmList_EntryData& b) const;
    };

    CharmInventoryDisplay(AssetLoader<MacaronData>& macaronLoader, AssetLoader<CharmItem>& charmItemLoader,
                          IBackpackHandler& backpackHandler, ITeamHandler& teamHandler);

    void DataUpdated(Backpack record) override;
    void DataUpdated(Team record) override;
    void SetCharms();

    /// The rows for the present records, before they are sorted.
    std::vector<CharmList_EntryData> MakeRows(int slots) const;

    CharmListView& charmDisplays() {
        return _charmDisplays;
    }
    const CharmListView& charmDisplays() const {
        return _charmDisplays;
    }

    CharmEntryType _displayType = CharmEntryType::Inventory;
    /// One charm macaron per slot. Left empty, every charm macaron has a slot, in the order they load.
    std::vector<std::string> _jewelMacarons;
    CharmListView _charmDisplays;
    std::string selectedID;
    bool selectionPanelOpen = false;

private:
    void OnEnable() override;
    void OnDisable() override;
    void CacheReady(const Handle<AssetCache>& cache);
    void SetCharmActive(const std::string& id);
    void ScreenPresented(PanelType type);
    void ScreenDismissed(PanelType type);
    int EntryCount() const;
    std::vector<std::string> SlotMacarons() const;

    AssetLoader<MacaronData>& macaronLoader;
    AssetLoader<CharmItem>& charmItemLoader;
    IBackpackHandler& backpackHandler;
    ITeamHandler& teamHandler;
};

} // namespace varelon
