#include "flow/composition/charm_effect_installer.h"

#include "content/entities/charm_data.h"
#include "flow/levels/puzzle_grid_loader.h"
#include "platform/engine/scene.h"

namespace varelon {
namespace {

/// The charm that the level-start panel handed to the level, or the default charm; none where the run has
/// no level hand-off.
class LevelCharmSelection final : public ICharmSelection {
public:
    explicit LevelCharmSelection(PuzzleGridLoader* levels) : levels(levels) {}

    std::string GetSelectedCharmID() const override {
        return levels ? levels->GetSelectedCharmID() : std::string();
    }

private:
    PuzzleGridLoader* levels;
};

} // namespace

void CharmEffectInstaller::Install(Scene& scene) const {
    scene.Services().Bind<LoaderDataSource<CharmData>>().As<IBattleDataSource<CharmData>>();
    scene.Services().Bind<LevelCharmSelection>().As<ICharmSelection>();
    scene.BindComponent<CharmEffectLoader>(settings).As<IPlayerAbilityTracker>().Eager();
}

} // namespace varelon
