/*
 * Wires the booster runtime of a board scene to its data and to the boosters chosen for the level.
 * The runtime sees the choice only as `IBoosterSelection`, which an adapter here answers by
 * passing each call on to the level hand-off.
 */
#include "flow/composition/player_bonus_installer.h"

#include "battle/boosters/player_bonus_loader.h"
#include "content/items/bonus_item.h"
#include "content/items/player_bonus_data.h"
#include "flow/levels/puzzle_grid_loader.h"
#include "platform/engine/scene.h"

namespace varelon {
namespace {

/// The boosters that the level-start panel handed to the level, as the booster runtime reads them; none
/// where the run has no level hand-off.
class LevelBoosterSelection final : public IBoosterSelection {
public:
    // The pointer may be null and is not owned. Every method tests it: without a hand-off the two
    // getters return empty lists and the two clears do nothing, so callers need no case of their
    // own.
    explicit LevelBoosterSelection(PuzzleGridLoader* levels) : levels(levels) {}

    std::vector<std::string> GetSelectedItemIDs() const override {
        return levels ? levels->GetSelectedItemIDs() : std::vector<std::string>();
    }
    std::vector<std::string> GetFreeItemIDs() const override {
        return levels ? levels->GetFreeItemIDs() : std::vector<std::string>();
    }
    void ClearItemSelections() override {
        if (levels) levels->ClearItemSelections();
    }
    void ClearFreeItems() override {
        if (levels) levels->ClearFreeItems();
    }

private:
    PuzzleGridLoader* levels;
};

} // namespace

void PlayerBonusInstaller::Install(Scene& scene) const {
    Container& services = scene.Services();
    services.Bind<LoaderDataSource<BonusItem>>().As<IBattleDataSource<BonusItem>>();
    services.Bind<LoaderDataSource<PlayerBonusData>>().As<IBattleDataSource<PlayerBonusData>>();
    services.Bind<LevelBoosterSelection>().As<IBoosterSelection>();
    scene.BindComponent<PlayerBonusLoader>().Eager();
}

} // namespace varelon
