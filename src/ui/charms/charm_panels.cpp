/*
 * Finds entries in the selection panel's list, shows one charm in detail and lets the player
 * choose it. A SelectCharmInfo message reaches ShowCharm, which fills the panel before it queues
 * the messages that present it; the charge cost may follow later, from a sequence that loads the
 * charm's data. GUI_SelectCurrentCharm sends on the ID that ShowCharm kept, until Dismiss clears
 * it. The information panel hears its messages only between OnEnable and OnDisable.
 */
#include "ui/charms/charm_panels.h"

#include "backend/caches/record_handlers.h"
#include "battle/charms/charm_effect.h"
#include "content/assets/asset_loader.h"
#include "content/entities/charm_data.h"
#include "content/items/charm_item.h"
#include "content/items/macaron_data.h"
#include "content/localization/components/localized_string.h"
#include "content/tile_color.h"
#include "core/messages/message_center.h"
#include "platform/library/text/format.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/charms/charm_list_entry.h"
#include "ui/inventory/charm_inventory_display.h"

namespace varelon {

void CharmSelectionPanel::OpenInventory() {
    MessageCenter::QueueMessage<MessageID::PresentScreen>(PanelType::CharmInventory);
    MessageCenter::QueueMessage<MessageID::FadeUI>(true);
}

CharmInventoryDisplay* CharmSelectionPanel::charmDisplay() const {
    // Looked up on first use and kept; as long as no display is found, each call searches the node
    // again.
    if (!_charmDisplay) {
        if (auto* found = GetNode().Get<CharmInventoryDisplay>()) _charmDisplay = *found;
    }
    return _charmDisplay.Get();
}

CharmList_Entry* CharmSelectionPanel::GetEntry(const std::string& charmItemID) const {
    CharmInventoryDisplay* display = charmDisplay();
    if (!display) return nullptr;
    for (const Handle<CharmList_Entry>& entry : display->charmDisplays().Entries()) {
        // Compares the item's own object ID, not the charm ID that an entry sends when it is
        // tapped.
        if (entry && entry->charmItemID() == charmItemID) return entry.Get();
    }
    return nullptr;
}

CharmInformationPanel::CharmInformationPanel(AssetLoader<CharmItem>& charmItemLoader,
                                             AssetLoader<CharmData>& charmDataLoader,
                                             AssetLoader<MacaronData>& macaronLoader,
                                             IBackpackHandler& backpackHandler, ITeamHandler& teamHandler)
    : charmItemLoader(charmItemLoader),
      charmDataLoader(charmDataLoader),
      macaronLoader(macaronLoader),
      backpackHandler(backpackHandler),
      teamHandler(teamHandler) {}

void CharmInformationPanel::OnEnable() {
    MessageCenter::AddListener<MessageID::SelectCharmInfo, std::string>(*this,
                                                                        &CharmInformationPanel::ShowCharm);
    MessageCenter::AddListener<MessageID::ShowHideCharmSelectButton, bool>(
        *this, &CharmInformationPanel::SetShowSelectButton);
}

void CharmInformationPanel::OnDisable() {
    MessageCenter::RemoveListener<MessageID::SelectCharmInfo>(*this);
    MessageCenter::RemoveListener<MessageID::ShowHideCharmSelectButton>(*this);
}

// Only stores the wish: a panel that is already filled keeps its button as it is until the next
// ShowCharm.
void CharmInformationPanel::SetShowSelectButton(bool show) {
    shouldShowSelectButton = show;
}

void CharmInformationPanel::ShowCharm(const std::string& charmID) {
    lastSelectedCharmId = charmID;
    const std::shared_ptr<CharmItem> item =
        charmItemLoader.FindAsset([&charmID](const CharmItem& charm) { return charm.Charm == charmID; });
    // Without a matching item nothing is redrawn and the panel is not presented.
    if (!item) return;

    const bool owned = teamHandler.Has(item->Charm);
    const std::uint16_t level = teamHandler.GetCharmLevel(item->Charm);
    if (Image* icon = _icon.Get()) icon->sprite = item->Object()._icon;
    if (Image* portrait = _portrait.Get()) portrait->sprite = item->Object()._portrait;

    if (Button* button = selectButton.Get()) {
        // The menu must have asked for the button, the team must have the charm, and there must be
        // an ID to send.
        button->GetNode().SetActive(shouldShowSelectButton && owned && !lastSelectedCharmId.empty());
    }
    if (Node* pips = levelPipParent.Get()) pips->SetActive(owned);
    if (!levelPips.empty()) item->SetActiveForLevel(level, levelPips);

    if (LocalizedString* description = _description.Get()) {
        description->SetLocKey(item->GetDescKeyForCharmLevel(level));
        description->UpdateString();
    }
    if (LocalizedString* name = _name.Get()) {
        name->SetLocKey(item->Object().locNameKey);
        name->UpdateString();
        if (Label* label = name->GetLabel()) label->look.color = GetColor(item->AffinityColor);
    }
    if (Image* zuvi = _zuviIcon.Get()) zuvi->sprite = GetZuviIcon(item->AffinityColor);
    // The cost comes from the CharmData asset, which may still have to load, so a sequence fetches
    // it and the rest of the panel does not wait.
    if (_zuviCountText) StartSequence(ShowCost(item->Charm, level));

    const std::string itemID = item->ObjectID();
    // The macaron names the item it rewards, so the link is followed backwards, by the item's
    // object ID.
    const std::shared_ptr<MacaronData> macaron =
        macaronLoader.FindAsset([&itemID](const MacaronData& data) { return data.RewardItem == itemID; });
    // True while another entry follows the current level: with 5 entries, level 3 gives 4 < 5 and
    // shows the meter, while level 4 gives 5 < 5 and hides it. The sum is an int, so it does not
    // wrap at the top of the 16-bit level.
    const bool collecting =
        macaron && !macaron->levels.empty() && level + 1 < static_cast<int>(macaron->levels.size());
    if (collecting) {
        const MacaronData::Progress progress =
            macaron->GetProgressForLevel(backpackHandler.GetQuantity(macaron->ObjectID()));
        if (Image* fill = macaronProgressFill.Get()) {
            fill->fillAmount = progress.required == 0
                                   ? 0.0f
                                   : static_cast<float>(static_cast<double>(progress.collected) /
                                                        static_cast<double>(progress.required));
        }
        if (Label* text = macaronProgressText.Get()) {
            text->SetText(Format("{0} / {1}", progress.collected, progress.required));
        }
    }
    // Runs in both cases, so a charm with nothing left to collect hides the meter that an earlier
    // one may have shown.
    if (Node* parent = macaronProgressParent.Get()) parent->SetActive(collecting);

    MessageCenter::QueueMessage<MessageID::PresentScreen>(PanelType::CharmInformation);
    MessageCenter::QueueMessage<MessageID::FadeUI>(true);
}

// Takes the ID by value because the coroutine can pause while loading, and a reference to the
// caller's string might not outlive that pause.
Sequence CharmInformationPanel::ShowCost(std::string charmID, std::uint16_t level) {
    if (!charmDataLoader.IsLoaded(charmID)) co_await charmDataLoader.LoadAssetByGUID(charmID);
    const std::shared_ptr<CharmData> data = charmDataLoader.FindById(charmID);
    if (!data) co_return;
    const auto effect = data->GetCharmEffectForLevel(level).Get();
    // The label is fetched after the wait, since it may have gone in the meantime. Without an
    // effect for this level the text stays as it is.
    if (Label* text = _zuviCountText.Get(); text && effect)
        text->SetText(std::to_string(effect->RequiredFill));
}

void CharmInformationPanel::GUI_SelectCurrentCharm() {
    if (lastSelectedCharmId.empty()) return;
    MessageCenter::QueueMessage<MessageID::SetBoonspark>(lastSelectedCharmId);
    MessageCenter::QueueMessage<MessageID::DismissScreen>(PanelType::CharmInformation);
    MessageCenter::QueueMessage<MessageID::DismissScreen>(PanelType::CharmInventory);
    MessageCenter::QueueMessage<MessageID::FadeUI>(false);
}

// Clears the ID first, so that a later GUI_SelectCurrentCharm sends nothing.
void CharmInformationPanel::Dismiss() {
    lastSelectedCharmId.clear();
    AnimatedPanel::Dismiss();
}

// The switch alone picks the field; the color stored inside each ColorData is not read here. Other
// colours give null, which GetColor turns into white and GetZuviIcon into an empty sprite.
const CharmInformationPanel::ColorData* CharmInformationPanel::FindColorData(TileColor color) const {
    switch (color) {
    case TileColor::Red:
        return &_colorDataRed;
    case TileColor::Black:
        return &_colorDataBlack;
    case TileColor::Green:
        return &_colorDataGreen;
    case TileColor::Purple:
        return &_colorDataPurple;
    case TileColor::Orange:
        return &_colorDataOrange;
    case TileColor::Yellow:
        return &_colorDataYellow;
    default:
        return nullptr;
    }
}

Color CharmInformationPanel::GetColor(TileColor color) const {
    const ColorData* data = FindColorData(color);
    return data ? data->textColor : kWhite;
}

SpriteRef CharmInformationPanel::GetZuviIcon(TileColor color) const {
    const ColorData* data = FindColorData(color);
    return data ? data->zuviIcon : SpriteRef();
}

} // namespace varelon
