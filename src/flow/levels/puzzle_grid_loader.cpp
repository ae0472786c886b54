/*
 * Collects the player's choices for the next level and asks the scene loader for the board scene.
 * The setters only store; `LoadPuzzleNow` opens the scene, so the choices must be in place before
 * it runs. Selected boosters are held as items and free ones as ids, and making a booster free
 * takes it off the selected list.
 */
#include "flow/levels/puzzle_grid_loader.h"

#include "backend/services/remote_game_config.h"
#include "content/items/item_data.h"
#include "flow/loading/scene_loader.h"
#include "platform/library/log.h"

#include <algorithm>

namespace varelon {
namespace {

bool SameItem(const std::shared_ptr<ItemData>& a, const std::shared_ptr<ItemData>& b) {
    // Items match by id, so two separate objects for one item count as the same. Null matches
    // nothing, not even another null.
    return a && b && a->ObjectID() == b->ObjectID();
}

} // namespace

PuzzleGridLoader::PuzzleGridLoader(SceneLoader& sceneLoader, IRemoteConfig& remoteConfig)
    : sceneLoader(sceneLoader), remoteConfig(remoteConfig) {}

void PuzzleGridLoader::SetNextPuzzle(std::string puzzleID) {
    nextPuzzle = std::move(puzzleID);
}

void PuzzleGridLoader::LoadPuzzleImmediate(std::string puzzleID, bool allowInterstitial) {
    // Both members are set before the load, because `LoadPuzzleNow` reads the flag. The flag then
    // stays: a later direct call to `LoadPuzzleNow` uses the value left here, and false holds
    // before the first.
    interstitialAllowed = allowInterstitial;
    nextPuzzle = std::move(puzzleID);
    LoadPuzzleNow();
}

void PuzzleGridLoader::LoadPuzzleNow() {
    // The level's music starts once the board scene has loaded the level, which it needs to choose a track.
    if (ShouldPrerollInterstitial()) {
        sceneLoader.LoadToGameWithAd();
    } else {
        sceneLoader.LoadGridScene();
    }
}

void PuzzleGridLoader::SetPreloadedPuzzle(std::shared_ptr<PuzzleBoard> board, bool loadImmediately) {
    preloadedPuzzle = std::move(board);
    if (loadImmediately) LoadPuzzleNow();
}

// The checks run left to right, so the remote config is read only when an interstitial is allowed
// and no free item is held.
bool PuzzleGridLoader::ShouldPrerollInterstitial() const {
    // A player who has just watched a video for a free booster is not shown another before the level.
    return interstitialAllowed && freeItems.empty() &&
           remoteConfig.GetConfig<LevelConfigSettings>(LevelConfigSettings::kRemoteConfigId).preroll;
}

void PuzzleGridLoader::SetCharmSelection(std::string charmID) {
    Log::Info("Selected Charm:  {}", charmID);
    selectedCharmID = std::move(charmID);
}

std::string PuzzleGridLoader::GetSelectedCharmID() const {
    return selectedCharmID.empty() ? std::string(kDefaultSelectedCharm) : selectedCharmID;
}

void PuzzleGridLoader::AddItemSelection(std::shared_ptr<ItemData> item) {
    if (!item) return;
    // A repeat is dropped and the first entry keeps its place, so the list holds one entry per id
    // in order of selection.
    if (std::ranges::any_of(selectedItems, [&](const auto& kept) { return SameItem(kept, item); })) return;
    Log::Info("Selected Item:  {}", item->Name());
    selectedItems.push_back(std::move(item));
}

void PuzzleGridLoader::RemoveItemSelection(const std::shared_ptr<ItemData>& item) {
    const auto kept =
        std::ranges::find_if(selectedItems, [&](const auto& entry) { return SameItem(entry, item); });
    if (kept == selectedItems.end()) return;
    // A null item matches no entry and has already returned above, so it can be dereferenced here.
    Log::Info("Deselected Item:  {}", item->Name());
    selectedItems.erase(kept);
}

void PuzzleGridLoader::AddFreeItem(std::shared_ptr<ItemData> item) {
    if (!item) return;
    const auto kept =
        std::ranges::find_if(selectedItems, [&](const auto& entry) { return SameItem(entry, item); });
    // `item` holds its own reference, so it stays valid for the lines below after its entry is
    // erased.
    if (kept != selectedItems.end()) selectedItems.erase(kept);
    Log::Info("Added Free Item:  {}", item->Name());
    freeItems.push_back(item->ObjectID());
}

std::vector<std::string> PuzzleGridLoader::GetSelectedItemIDs() const {
    std::vector<std::string> ids;
    for (const auto& item : selectedItems)
        ids.push_back(item->ObjectID());
    return ids;
}

} // namespace varelon
