#pragma once

#include "platform/di/service.h"
#include "ui/level_start/level_selections.h"
#include "ui/map/map_services.h"

#include <memory>
#include <string>
#include <vector>

namespace varelon {

class IRemoteConfig;
class PuzzleBoard;
class SceneLoader;

/// Carries the level chosen on the map, with its charm and boosters, into the board scene, and opens that
/// scene, with an interstitial on the way where the remote tuning asks for one. It lives for the whole run;
/// the board's booster runtime empties the booster lists once it has applied them.
class PuzzleGridLoader final : public Service, public ILevelChoice, public ILevelSelections {
public:
    static constexpr const char* kDefaultSelectedCharm = "c34cc293ef1245842bc67261cdf4669b";

    PuzzleGridLoader(SceneLoader& sceneLoader, IRemoteConfig& remoteConfig);

    void SetNextPuzzle(std::string puzzleID) override;
    const std::string& NextPuzzle() const override {
        return nextPuzzle;
    }
    void LoadPuzzleImmediate(std::string puzzleID, bool allowInterstitial) override;
    void LoadPuzzleNow();

    /// A level already in memory, which every later board scene plays in place of `NextPuzzle`.
    const std::shared_ptr<PuzzleBoard>& PreloadedPuzzle() const {
        return preloadedPuzzle;
    }
    void SetPreloadedPuzzle(std::shared_ptr<PuzzleBoard> board, bool loadImmediately);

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

    SceneLoader& sceneLoader;
    IRemoteConfig& remoteConfig;
    std::string nextPuzzle;
    std::shared_ptr<PuzzleBoard> preloadedPuzzle;
    bool hadVideoOption = false;
    bool interstitialAllowed = false;
    std::vector<std::shared_ptr<ItemData>> selectedItems;
    std::vector<std::string> freeItems;
    std::string selectedCharmID;
};

} // namespace varelon
