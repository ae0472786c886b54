#pragma once

#include "platform/di/service.h"
#include "ui/level_start/level_selections.h"
#include "ui/map/map_services.h"

#include <memory>
#include <string>
#include <vector>

namespace varelon {

class IPuzzleLauncher;
class IRemoteConfig;

/// Carries the level chosen on the map, with its charm and boosters, into the board scene, and opens that
/// scene. It lives for the whole run; the board's booster runtime empties the booster lists once it has
/// applied them.
class PuzzleGridLoader final : public Service, public ILevelChoice, public ILevelSelections {
public:
    static constexpr const char* kDefaultSelectedCharm = "c34cc293ef1245842bc67261cdf4669b";

    PuzzleGridLoader(IPuzzleLauncher& launcher, IRemoteConfig& remoteConfig);

    void SetNextPuzzle(std::string puzzleID) override;
    const std::string& NextPuzzle() const override {
        return nextPuzzle;
    }
    void LoadPuzzleImmediate(std::string puzzleID, bool allowInterstitial) override;
    void LoadPuzzleNow();

    void SetCharmSelection(std::string charmID) override;
    std::string GetSelectedCharmID() const override;
    void AddItemSelection(std::shared_ptr<ItemData> item) override;
    void RemoveItemSelection(const std::shared_ptr<ItemData>& item) override;
    void AddFreeItem(std::shared_ptr<ItemData> item) override;
    void SetHadVideoOption(bool offered) override {
        hadVideoOption = offered;
    }
    bool HadVideoOption() const {
        return hadVideoOption;
    }

    void ClearItemSelections() {
        selectedItems.clear();
    }
    void ClearFreeItems() {
        freeItems.clear();
    }
    /// In the order they were selected.
    std::vector<std::string> GetSelectedItemIDs() const;
    const std::vector<std::string>& GetFreeItemIDs() const {
        return freeItems;
    }

private:
    bool ShouldPrerollInterstitial() const;

    IPuzzleLauncher& launcher;
    IRemoteConfig& remoteConfig;
    std::string nextPuzzle;
    bool hadVideoOption = false;
    bool interstitialAllowed = false;
    std::vector<std::shared_ptr<ItemData>> selectedItems;
    std::vector<std::string> freeItems;
    std::string selectedCharmID;
};

} // namespace varelon
