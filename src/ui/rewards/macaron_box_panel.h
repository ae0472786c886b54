#pragma once

#include "ui/rewards/rewards_panel.h"

namespace varelon {

class ScreenController;

/// The rewards panel of the macaron box and the daily gift: with a login streak it first shows the row of
/// day boxes and opens today's, then, three seconds later, the rewards themselves.
class MacaronBoxPanel final : public RewardsPanel {
public:
    /// Kept by the screen controller from the start, hidden or not, so that its own ending reaches it.
    MacaronBoxPanel(const IRewardItems& items, ScreenController* screenController);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::MacaronBox;
    }
    void Present() override;
    void Dismiss() override;

private:
    void OnAttach() override;
    void OnDestroy() override;

    ScreenController* screenController;
};

} // namespace varelon
