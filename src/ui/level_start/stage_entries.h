#pragma once

#include "content/items/item_data.h"
#include "platform/engine/component.h"
#include "platform/library/handle.h"
#include "platform/render/sprite.h"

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

} // namespace varelon
