#pragma once

#include "platform/engine/component.h"
#include "platform/library/callback.h"
#include "platform/library/handle.h"
#include "ui/rewards/reward_boxes.h"

#include <deque>
#include <vector>

namespace varelon {

class CharmData;
class CharmItem;
class Image;
class Label;
class LocalizedString;
class PanelBurst;
template <class T>
class AssetLoader;

/// After a box, shows each new booster and each new charm or charm level on its own, one at a time; its Next
/// button goes on to the next, and after the last it hands back. A charm level first shows the charm's
/// portrait over the level-up picture, then the charges that the level needs.
class RewardSpotlight final : public Component {
public:
    static constexpr const char* kLocNewItem = "$Reward_Label_NewItem";
    static constexpr const char* kLocNewCharm = "$Reward_Label_NewCharmUnlocked";
    static constexpr const char* kLocCharmLvl2 = "$Charm_Description_Tier_2_Global";
    static constexpr const char* kLocCharmLvl3 = "$Charm_Description_Tier_3_Global";

    /// One charge of a charm: its picture and the fill it needs.
    struct CharmChargeDisplay {
        Handle<Node> object;
        Handle<Image> image;
        Handle<Label> chargeText;
    };

    /// Without a loader, charms show no charges.
    explicit RewardSpotlight(AssetLoader<CharmData>* charmDataLoader);

    void Setup(std::vector<SpotlightData> spotlights, Callback<> dismissAction);
    /// Shows the next one, or hands back when none is left.
    void AdvanceQueue();
    void ShowNextButton();
    /// The fanfare of the item as its card lands.
    void PlayFanfare();

    Handle<LocalizedString> TitleText;
    Handle<LocalizedString> NameText;
    Handle<LocalizedString> DescriptionText;
    Handle<Image> IconImage;
    Handle<Node> ItemPanel;
    Handle<Node> NextButton;
    Handle<Node> LevelUpPanel;
    Handle<Image> LevelUpPortraitImage;
    CharmChargeDisplay charmChargeA;
    CharmChargeDisplay charmChargeB;
    std::vector<Handle<Image>> levelPips;
    Handle<Node> levelPipsParent;
    Handle<PanelBurst> fanfareVFX;
    std::string fanfareSound;
    float showSeconds = 0.45f;
    float levelUpSeconds = 1.2f;

private:
    Sequence ItemSpotlight(SpotlightData spotlight);
    Sequence CharmSpotlight(std::shared_ptr<CharmItem> charm, std::uint16_t level);
    Sequence ItemAnim();
    Sequence LevelUpAnim();
    void ShowCharge(const CharmChargeDisplay& charge, const CharmData* data, int level) const;
    void HideAll();

    AssetLoader<CharmData>* charmDataLoader;
    std::deque<SpotlightData> SpotlightQueue;
    Callback<> dismissAction;
};

} // namespace varelon
