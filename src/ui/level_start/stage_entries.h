#pragma once

#include "content/items/item_data.h"
#include "platform/engine/component.h"
#include "platform/library/color.h"
#include "platform/library/handle.h"
#include "platform/render/sprite.h"
#include "platform/widgets/pointer/pointer_handlers.h"
#include "ui/lists/list_view.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varelon {

class CharmItem;
class ILevelSelections;
class Image;
class Label;
class Node;
class Toggle;
enum class TileColor : std::uint8_t;

/// One booster slot of the level-start panel: the booster, how many the player owns, and a toggle that takes
/// it into the level.
class StagePanelItemEntry final : public Component {
public:
    explicit StagePanelItemEntry(ILevelSelections& puzzleGridLoader);

    void SetData(std::shared_ptr<ItemData> data, std::uint64_t quantity);
    /// Bound to the toggle.
    void toggled(bool value);
    /// Bound to the booster's picture: a tap there takes the booster or puts it back, as one on the toggle
    /// does, and does nothing while the toggle takes no taps.
    void TapPicture();

    const std::string& itemID() const {
        return _itemID;
    }
    const std::shared_ptr<ItemData>& itemData() const {
        return _itemData;
    }
    std::uint64_t quantity() const {
        return _quantity;
    }

    Handle<Toggle> _toggle;
    Handle<Node> _quantityFrame;
    Handle<Label> _quantityText;
    Handle<Image> _icon;
    std::string _itemID;
    std::string addItemSound;
    std::string removeItemSound;

private:
    ILevelSelections& puzzleGridLoader;
    std::uint64_t _quantity = 0;
    std::shared_ptr<ItemData> _itemData;
};

/// A charm button of one affinity colour.
class StagePanelCharmEntry final : public Component {
public:
    struct CharmIconData {
        std::string charmID;
        SpriteRef icon;
    };

    explicit StagePanelCharmEntry(ILevelSelections& puzzleGridLoader);

    void SetCharmItem(std::shared_ptr<CharmItem> item);
    void SetRecommended(bool value);
    /// Bound to the toggle.
    void toggled(bool value);

    const std::string& charmID() const {
        return _charmID;
    }
    TileColor affinityColor() const {
        return _affinityColor;
    }
    Toggle* toggle() const {
        return _toggle.Get();
    }

    TileColor _affinityColor{};
    Handle<Toggle> _toggle;
    Handle<Image> _buttonImage;
    Handle<Node> _recommendedLabel;
    SpriteRef _defaultIcon;
    std::vector<CharmIconData> _iconData;
    std::string charmSelectionSound;

private:
    ILevelSelections& puzzleGridLoader;
    std::shared_ptr<CharmItem> _charmItem;
    std::string _charmID;
};

/// How far the player has come with a charm in a list of charms.
enum class CharmProgressState : std::uint8_t {
    Hidden = 0,
    InProgress = 1,
    UpgradeInProgress = 2,
    Complete = 3,
};

/// One charm of a list of charms: its item, its frame and how far its macarons have come.
struct StagePanel_CharmList_EntryData {
    std::shared_ptr<CharmItem> charmItem;
    SpriteRef frame;
    CharmProgressState progressState = CharmProgressState::Hidden;
    bool active = false;
    std::uint64_t progress = 0;
    std::uint64_t requirement = 0;
    Color fillColor = kWhite;
};

/// A charm in a list of charms. Only a collected charm can be switched on; a tap on any entry with a charm
/// chooses it for the level and closes the charm selection. Its meter is the list's to fill.
class StagePanel_CharmList_Entry final : public ListViewEntryOf<StagePanel_CharmList_EntryData>,
                                         public IClickHandler {
public:
    void SetEntryData(const StagePanel_CharmList_EntryData& data) override;
    void OnClick(const Pointer& pointer) override;

    const std::string& charmItemID() const {
        return _charmItemID;
    }
    const std::string& charmDataID() const {
        return _charmDataID;
    }

    std::string _macaronID;
    std::string _charmItemID;
    std::string _charmDataID;
    Handle<Toggle> _toggle;
    Handle<Image> _iconFrame;
    Handle<Image> _iconImage;
    Handle<Node> _imageParent;
    Handle<Node> _fillParent;
    Handle<Node> _meterParent;
    Handle<Image> _fill;
    Handle<Label> _countText;
};

/// A booster in a list of boosters, with the count owned; its toggle takes it into the level.
class StagePanel_ItemList_Entry final : public ListViewEntryOf<std::shared_ptr<ItemData>> {
public:
    explicit StagePanel_ItemList_Entry(ILevelSelections& puzzleGridLoader);

    void SetEntryData(const std::shared_ptr<ItemData>& data) override;
    /// Written as "x 3".
    void SetQuantity(std::uint64_t quantity);
    /// Bound to the toggle.
    void toggled(bool value);

    std::uint64_t quantity() const {
        return _quantity;
    }

    std::shared_ptr<ItemData> _itemData;
    Handle<Image> _itemImage;
    Handle<Label> _quantityText;

private:
    ILevelSelections& puzzleGridLoader;
    std::uint64_t _quantity = 0;
};

/// A charm's picture, with a mark for the charm that the level recommends.
class StagePanelCharm final : public Component {
public:
    /// Shows the picture as it stands, with no recommendation.
    void SetCharmData();

    Handle<Image> _charmImage;
    Handle<Node> _recommendedDisplay;
};

/// A booster's picture with a count.
class StagePanelItem final : public Component {
public:
    /// Shows the picture as it stands, with a count of none.
    void SetItemData();

    Handle<Image> _itemImage;
    Handle<Label> _quantityText;
};

} // namespace varelon
