#pragma once

#include "backend/caches/data_handler.h"
#include "backend/records/inventory_records.h"
#include "platform/engine/component.h"
#include "platform/library/handle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varelon {

class IBackpackHandler;
class Label;
class Node;
struct PuzzleGoal;

/// One booster on the bar: how many the player owns, a buy look when none, and a highlight while its effect
/// runs. A tap uses one, or asks for the buy-booster panel when none is owned.
class ItemEffectButton final : public Component {
public:
    /// Without a backpack the button is switched off: it shows neither layer and a tap does nothing.
    void UpdateQuantity(const IBackpackHandler* handler);
    void SetEffectActive(bool on);
    /// Bound to the button.
    void ActivateItem();

    bool CanActivate() const {
        return canActivate;
    }
    std::uint64_t Quantity() const {
        return quantity;
    }

    /// The booster's item.
    std::string itemID;
    /// The booster's effect, as its effect reports it.
    std::string bonusID;
    Handle<Label> quantityText;
    Handle<Node> availableLayer;
    Handle<Node> canBuyLayer;
    Handle<Node> ActiveVFXLayer;

private:
    bool canActivate = false;
    std::uint64_t quantity = 0;
};

/// The booster bar: one button per booster, kept to the player's inventory while boosters are allowed in the
/// level, and the highlight on the booster whose effect runs while the bar is bound to the level.
class PremiumItemDisplay final : public Component, public IDataListener<Backpack> {
public:
    /// Binds the bar to the level, and to the inventory, which is shown at once.
    void Setup(IBackpackHandler& backpack);
    void SetAllowBoosters(bool allow);
    /// None switches every highlight off.
    void SetItemEffectActive(const std::optional<std::string>& bonusID);

    void DataUpdated(Backpack record) override;

    bool AllowBoosters() const {
        return allowBoosters;
    }
    bool BoundToLevel() const {
        return listeningForBoardComplete;
    }

    std::vector<Handle<ItemEffectButton>> itemButtons;
    /// Shown when the level allows no boosters.
    Handle<Node> unavailableObject;

private:
    void OnDestroy() override;
    void OnBoardComplete();
    void SwitchHighlightsOff();

    IBackpackHandler* backpackHandler = nullptr;
    bool allowBoosters = false;
    bool listeningForBoardComplete = false;
    bool listening = false;
};

} // namespace varelon
