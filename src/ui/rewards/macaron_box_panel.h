#pragma once

#include "ui/rewards/rewards_panel.h"

namespace varelon {

/// The rewards panel of the macaron box and the daily gift: with a login streak it first shows the row of
/// day boxes and opens today's, then, three seconds later, the rewards themselves.
class MacaronBoxPanel final : public RewardsPanel {
public:
    using RewardsPanel::RewardsPanel;

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::MacaronBox;
    }
    void Present() override;
    void Dismiss() override;
};

} // namespace varelon
