/*
 * Fills the booster and charm widgets of the level-start panel and turns toggles and taps on them
 * into choices for the next level. Booster entries write to the level selections directly. A charm
 * button writes there too and also queues SetBoonspark, while a charm in a list has no access to
 * the selections and sends just the message. An entry records no choice until it has been given an
 * item. Widgets are looked up through handles at each use, and an absent one is skipped.
 */
#include "ui/level_start/stage_entries.h"

#include "content/items/charm_item.h"
#include "core/messages/message_center.h"
#include "core/messages/panel_type.h"
#include "platform/engine/node.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/level_start/level_selections.h"

namespace varelon {
namespace {

constexpr float kNoneOwnedAlpha = 0.45f;

} // namespace

StagePanelItemEntry::StagePanelItemEntry(ILevelSelections& puzzleGridLoader)
    : puzzleGridLoader(puzzleGridLoader) {}

// Stores the item before touching the toggle, because switching that off can call toggled, which
// takes whatever _itemData then holds off the selection. A quantity of 3 shows "3" in its frame
// and a full icon; 0 hides both text and frame, fades the icon and locks the toggle.
void StagePanelItemEntry::SetData(std::shared_ptr<ItemData> data, std::uint64_t quantity) {
    _itemData = std::move(data);
    _quantity = quantity;
    // A booster without art of its own keeps the slot's.
    if (Image* icon = _icon.Get()) {
        if (_itemData && _itemData->Object()._icon) icon->sprite = _itemData->Object()._icon;
        // Faded while there is none to take.
        icon->color.a = quantity > 0 ? 1.0f : kNoneOwnedAlpha;
    }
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

// Goes through the toggle instead of the selections, so that the switch and the recorded choice
// change together.
void StagePanelItemEntry::TapPicture() {
    Toggle* toggle = _toggle.Get();
    if (toggle && toggle->IsInteractable()) toggle->SetOn(!toggle->IsOn());
}

StagePanelCharmEntry::StagePanelCharmEntry(ILevelSelections& puzzleGridLoader)
    : puzzleGridLoader(puzzleGridLoader) {}

// Accepts null for a button with no charm to offer: the id is emptied, the default icon shown and
// the toggle locked.
void StagePanelCharmEntry::SetCharmItem(std::shared_ptr<CharmItem> item) {
    _charmItem = std::move(item);
    _charmID = _charmItem ? _charmItem->Charm : std::string();
    if (Image* image = _buttonImage.Get()) {
        // Set before the search, so that a charm missing from _iconData does not keep the previous
        // charm's picture.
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

// Needs SetCharmItem first, as a button without a charm shows no mark. True also switches the
// toggle on, which chooses the charm; false hides the mark but leaves the toggle as it is.
void StagePanelCharmEntry::SetRecommended(bool value) {
    const bool shown = value && _charmItem;
    if (Node* label = _recommendedLabel.Get()) label->SetActive(shown);
    if (Toggle* toggle = _toggle.Get(); toggle && shown) toggle->SetOn(true);
}

// Switching off is ignored, so the last choice stands until another charm replaces it.
void StagePanelCharmEntry::toggled(bool value) {
    if (!value || !_charmItem) return;
    puzzleGridLoader.SetCharmSelection(_charmItem->Charm);
    MessageCenter::QueueMessage<MessageID::SetBoonspark>(_charmItem->Charm);
    if (!charmSelectionSound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(charmSelectionSound);
}

void StagePanel_CharmList_Entry::SetEntryData(const StagePanel_CharmList_EntryData& data) {
    const std::shared_ptr<CharmItem>& item = data.charmItem;
    if (Image* frame = _iconFrame.Get()) frame->sprite = data.frame;
    if (Image* icon = _iconImage.Get()) icon->sprite = item ? item->Object()._icon : SpriteRef();
    const bool complete = data.progressState == CharmProgressState::Complete;
    if (Node* picture = _imageParent.Get()) picture->SetActive(complete);
    _charmItemID = item ? item->ObjectID() : std::string();
    _charmDataID = item ? item->Charm : std::string();

    // An entry with no toggle bound takes the first one below its node, inactive ones included,
    // and keeps it for later calls.
    if (!_toggle) {
        if (Toggle* first = GetNode().GetInChildren<Toggle>(Search::IncludeInactive)) _toggle = *first;
    }
    if (Toggle* toggle = _toggle.Get()) {
        toggle->SetInteractable(complete);
        toggle->SetOnSilently(data.active);
    }
}

void StagePanel_CharmList_Entry::OnClick(const Pointer& /*pointer*/) {
    if (_charmDataID.empty()) return;
    MessageCenter::QueueMessage<MessageID::SetBoonspark>(_charmDataID);
    MessageCenter::QueueMessage<MessageID::DismissScreen>(PanelType::CharmSelection);
}

StagePanel_ItemList_Entry::StagePanel_ItemList_Entry(ILevelSelections& puzzleGridLoader)
    : puzzleGridLoader(puzzleGridLoader) {}

void StagePanel_ItemList_Entry::SetEntryData(const std::shared_ptr<ItemData>& data) {
    _itemData = data;
    // The node keeps its last name and picture, but toggled does nothing without an item.
    if (!_itemData) return;
    GetNode().SetName(_itemData->Name());
    if (Image* image = _itemImage.Get()) image->sprite = _itemData->Object()._icon;
}

// Zero is written out as "x 0" here, where the panel's slot shows no text.
void StagePanel_ItemList_Entry::SetQuantity(std::uint64_t quantity) {
    _quantity = quantity;
    if (Label* text = _quantityText.Get()) text->SetText("x " + std::to_string(quantity));
}

void StagePanel_ItemList_Entry::toggled(bool value) {
    if (!_itemData) return;
    if (value) {
        puzzleGridLoader.AddItemSelection(_itemData);
    } else {
        puzzleGridLoader.RemoveItemSelection(_itemData);
    }
}

void StagePanelCharm::SetCharmData() {
    if (Node* recommended = _recommendedDisplay.Get()) recommended->SetActive(false);
}

void StagePanelItem::SetItemData() {
    if (Label* text = _quantityText.Get()) text->SetText("x 0");
}

} // namespace varelon
