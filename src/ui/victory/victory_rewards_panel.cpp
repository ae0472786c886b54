/*
 * Sends a finished reward box out through the victory panel, and presents this panel again when
 * the sequence ends uncompleted.
 */
#include "ui/victory/victory_rewards_panel.h"

#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "ui/victory/victory_panel.h"

namespace varelon {

void VictoryRewardsPanel::OnRewardSequenceEnded(bool isCompleted) {
    if (!isCompleted) {
        Present();
        return;
    }
    ExitPuzzle();
}

void VictoryRewardsPanel::ExitPuzzle() {
    // The victory panel may be inactive by now.
    if (auto* victory = SceneManager::Current().Find<VictoryPanel>(Search::IncludeInactive))
        victory->ExitPuzzle();
}

} // namespace varelon
