#include "ui/level_start/stage_entries.h"

#include "content/items/charm_item.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/level_start/level_selections.h"

namespace varelon {

StagePanelItemEntry::StagePanelItemEntry(ILevelSelections& puzzleGridLoader)
    : puzzleGridLoader(puzzleGridLoader) {}

void StagePanelItemEntry::SetData(std::shared_ptr<ItemData> data, std::uint64_t quantity) {
    _itemData = std::move(data);
    _quantity = quantity;
    if (Image* icon = _icon.Get(); icon && _itemData) icon->sprite = _itemData->Object()._icon;
    if (Label* text = _quantityText.Get())
        text->SetText(quantity > 0 ? std::to_string(quantity) : std::string());
    if (Node* frame = _quantityFrame.Get()) frame->SetActive(quantity > 0);
    if (Toggle* toggle = _toggle.Get()) {
        toggle->SetInteractable(quantity > 0);
        // Switched off the way a tap would, so that a booster no longer owned leaves the selection.
        if (quantity == 0) toggle->SetOn(false);
    }
}

void StagePanelItemEntry::toggled(bool value) {
    if (!_itemData) return;
    if (value) {
        if (!addItemSound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(addItemSound);
        puzzleGridLoader.AddItemSelection(_itemData);
    } else {
        if (!removeItemSound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(removeItemSound);
        puzzleGridLoader.RemoveItemSelection(_itemData);
    }
}

StagePanelCharmEntry::StagePanelCharmEntry(ILevelSelections& puzzleGridLoader)
    : puzzleGridLoader(puzzleGridLoader) {}

void StagePanelCharmEntry::SetCharmItem(std::shared_ptr<CharmItem> item) {
    _charmItem = std::move(item);
    _charmID = _charmItem ? _charmItem->Charm : std::string();
    if (Image* image = _buttonImage.Get()) {
        image->sprite = _defaultIcon;
        for (const CharmIconData& data : _iconData) {
            if (data.charmID == _charmID) {
                image->sprite = data.icon;
                break;
            }
        }
    }
    if (Toggle* toggle = _toggle.Get()) toggle->SetInteractable(_charmItem != nullptr);
}

void StagePanelCharmEntry::SetRecommended(bool value) {
    const bool shown = value && _charmItem;
    if (Node* label = _recommendedLabel.Get()) label->SetActive(shown);
    if (Toggle* toggle = _toggle.Get(); toggle && shown) toggle->SetOn(true);
}

void StagePanelCharmEntry::toggled(bool value) {
    if (!value || !_charmItem) return;
    puzzleGridLoader.SetCharmSelection(_charmItem->Charm);
    MessageCenter::QueueMessage<MessageID::SetBoonspark>(_charmItem->Charm);
    if (!charmSelectionSound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(charmSelectionSound);
}

} // namespace varelon
