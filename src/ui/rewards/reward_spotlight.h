#pragma once

#include "platform/engine/component.h"
#include "platform/library/callback.h"
#include "platform/library/handle.h"
#include "ui/rewards/reward_boxes.h"

#include <deque>
#include <vector>

namespace varelon {

class Image;
class LocalizedString;

/// After a box, shows each new booster and each new charm or charm level on its own, one at a time; its Next
/// button goes on to the next, and after the last it hands back.
class RewardSpotlight final : public Component {
public:
    static constexpr const char* kLocNewItem = "$Reward_Label_NewItem";
    static constexpr const char* kLocNewCharm = "$Reward_Label_NewCharmUnlocked";
    static constexpr const char* kLocCharmLvl2 = "$Charm_Description_Tier_2_Global";
    static constexpr const char* kLocCharmLvl3 = "$Charm_Description_Tier_3_Global";

    void Setup(std::vector<SpotlightData> spotlights, Callback<> dismissAction);
    /// Shows the next one, or hands back when none is left.
    void AdvanceQueue();
    void ShowNextButton();

    Handle<LocalizedString> TitleText;
    Handle<LocalizedString> NameText;
    Handle<LocalizedString> DescriptionText;
    Handle<Image> IconImage;
    Handle<Node> ItemPanel;
    Handle<Node> NextButton;
    float showSeconds = 0.45f;

private:
    Sequence Spotlight(SpotlightData spotlight);

    std::deque<SpotlightData> SpotlightQueue;
    Callback<> dismissAction;
};

} // namespace varelon
