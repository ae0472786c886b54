#pragma once

#include "platform/engine/async/sequence.h"
#include "platform/library/color.h"
#include "platform/library/handle.h"
#include "platform/render/sprite.h"
#include "ui/screens/panel_base.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace varelon {

template <class T>
class AssetLoader;
class Button;
class CharmData;
class CharmInventoryDisplay;
class CharmItem;
class CharmList_Entry;
class IBackpackHandler;
class ITeamHandler;
class Image;
class Label;
class LocalizedString;
class MacaronData;
enum class TileColor : std::uint8_t;

/// Before a level: the owned charms, of which a tap chooses one for the level and closes the panel. Its
/// charm list is the `CharmInventoryDisplay` on its own node.
class CharmSelectionPanel final : public AnimatedPanel {
public:
    varelon::PanelType PanelType() const override {
        return varelon::PanelType::CharmSelection;
    }

    /// Bound to the inventory button.
    void OpenInventory();
    /// The first entry of that charm item, for a tutorial's arrow; null when there is none.
    CharmList_Entry* GetEntry(const std::string& charmItemID) const;

    CharmInventoryDisplay* charmDisplay() const;

private:
    mutable Handle<CharmInventoryDisplay> _charmDisplay;
};

/// One charm: its picture and portrait, its name in its colour, its level, what it does at that level, the
/// charge it needs and how far its macarons have come. It opens on `SelectCharmInfo`, and offers to choose
/// an owned charm once the menu has asked for that button (`ShowHideCharmSelectButton`).
class CharmInformationPanel final : public AnimatedPanel {
public:
    /// The look of a name and of the charge icon for one affinity colour.
    struct ColorData {
        TileColor color{};
        Color textColor = kWhite;
        SpriteRef zuviIcon;
    };

    CharmInformationPanel(AssetLoader<CharmItem>& charmItemLoader, AssetLoader<CharmData>& charmDataLoader,
                          AssetLoader<MacaronData>& macaronLoader, IBackpackHandler& backpackHandler,
                          ITeamHandler& teamHandler);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::CharmInformation;
    }

    void Dismiss() override;

    /// Bound to the select button.
    void GUI_SelectCurrentCharm();

    /// White for a colour without data.
    Color GetColor(TileColor color) const;
    /// None for a colour without data.
    SpriteRef GetZuviIcon(TileColor color) const;

    const std::string& selectedCharmId() const {
        return lastSelectedCharmId;
    }

    Handle<Image> _icon;
    Handle<Image> _portrait;
    Handle<Image> _zuviIcon;
    std::vector<Handle<Image>> levelPips;
    Handle<Node> levelPipParent;
    Handle<Label> _zuviCountText;
    Handle<Node> macaronProgressParent;
    Handle<Image> macaronProgressFill;
    Handle<Label> macaronProgressText;
    Handle<LocalizedString> _name;
    Handle<LocalizedString> _description;
    Handle<Button> selectButton;
    ColorData _colorDataRed;
    ColorData _colorDataBlack;
    ColorData _colorDataYellow;
    ColorData _colorDataOrange;
    ColorData _colorDataGreen;
    ColorData _colorDataPurple;

private:
    void OnEnable() override;
    void OnDisable() override;
    void ShowCharm(const std::string& charmID);
    void SetShowSelectButton(bool show);
    const ColorData* FindColorData(TileColor color) const;
    Sequence ShowCost(std::string charmID, std::uint16_t level);

    AssetLoader<CharmItem>& charmItemLoader;
    AssetLoader<CharmData>& charmDataLoader;
    AssetLoader<MacaronData>& macaronLoader;
    IBackpackHandler& backpackHandler;
    ITeamHandler& teamHandler;
    std::string lastSelectedCharmId;
    bool shouldShowSelectButton = false;
};

} // namespace varelon
