#pragma once

namespace varelon {

/// What the scene loader needs of the ads: whether a between-level interstitial is due, and if so, to start
/// it. The ads answer on the bus with `AdComplete` or `AdEngaged` when it ends.
class ILevelInterstitials {
public:
    virtual ~ILevelInterstitials() = default;

    /// False when none is due or none can be shown; true when one is starting.
    virtual bool ShowLevelInterstitial() = 0;
};

} // namespace varelon
