#pragma once

#include "ui/rewards/rewards_panel.h"

namespace varelon {

/// The rewards panel of a won level: when its box is done, the level is left through the victory panel.
class VictoryRewardsPanel final : public RewardsPanel {
public:
    using RewardsPanel::RewardsPanel;

    void OnRewardSequenceEnded(bool isCompleted) override;
    void ExitPuzzle();
};

} // namespace varelon
