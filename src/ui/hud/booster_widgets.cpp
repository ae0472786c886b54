/*
 * Keeps the booster buttons in step with the backpack and turns taps into queued messages.
 * PremiumItemDisplay listens to the backpack and hands the handler to its buttons, which look up
 * their own quantities; passing null instead is how the buttons are switched off. Setup has to
 * come before the bar can show quantities or highlights, and highlight changes are accepted only
 * until the board is complete.
 */
#include "ui/hud/booster_widgets.h"

#include "backend/caches/record_handlers.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/label.h"

#include <string>

namespace varelon {

void ItemEffectButton::UpdateQuantity(const IBackpackHandler* handler) {
    if (itemID.empty()) return;
    canActivate = handler != nullptr;
    quantity = handler ? handler->GetQuantity(itemID) : 0;
    if (Node* layer = availableLayer.Get()) layer->SetActive(quantity > 0);
    // Needs a backpack as well as a zero count, so a switched-off button does not offer to buy.
    // Owning 2 shows the available layer and the text 2; owning 0 shows this layer.
    if (Node* layer = canBuyLayer.Get()) layer->SetActive(canActivate && quantity == 0);
    if (Label* text = quantityText.Get()) text->SetText(std::to_string(quantity));
}

// The quantity is left alone here and changes with the next UpdateQuantity.
void ItemEffectButton::ActivateItem() {
    if (itemID.empty() || !canActivate) return;
    if (quantity > 0) {
        MessageCenter::QueueMessage<MessageID::ActivateItem>(itemID);
    } else {
        MessageCenter::QueueMessage<MessageID::ShowBuyMoreItems>(itemID);
    }
}

void ItemEffectButton::SetEffectActive(bool on) {
    if (Node* layer = ActiveVFXLayer.Get()) layer->SetActive(on);
}

void PremiumItemDisplay::Setup(IBackpackHandler& backpack) {
    if (backpackHandler && backpackHandler != &backpack)
        backpackHandler->UnregisterListener(Handle<IDataListener<Backpack>>(*this, *this));
    // Set before registering, because DataUpdated reads the quantities through this pointer.
    backpackHandler = &backpack;
    listeningForBoardComplete = true;
    backpack.RegisterListener(Handle<IDataListener<Backpack>>(*this, *this));
    // A layout is wired again at every restart of the level, and each listener must be heard once.
    if (std::exchange(listening, true)) return;
    MessageCenter::AddListener<MessageID::BoardComplete>(*this, [this] { OnBoardComplete(); });
    MessageCenter::AddListener<MessageID::PuzzleVictoryStart>(*this, [this] { SwitchHighlightsOff(); });
    MessageCenter::AddListener<MessageID::PuzzleDefeat>(*this, [this] { SwitchHighlightsOff(); });
}

void PremiumItemDisplay::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::BoardComplete>(*this);
    MessageCenter::RemoveListener<MessageID::PuzzleVictoryStart>(*this);
    MessageCenter::RemoveListener<MessageID::PuzzleDefeat>(*this);
    if (backpackHandler) backpackHandler->UnregisterListener(Handle<IDataListener<Backpack>>(*this, *this));
}

void PremiumItemDisplay::SetAllowBoosters(bool allow) {
    allowBoosters = allow;
    for (const Handle<ItemEffectButton>& button : itemButtons) {
        if (ItemEffectButton* shown = button.Get()) shown->UpdateQuantity(allow ? backpackHandler : nullptr);
    }
    if (Node* cover = unavailableObject.Get()) cover->SetActive(!allow);
}

void PremiumItemDisplay::DataUpdated(Backpack /*record*/) {
    // An inventory change must not switch the buttons back on; SetAllowBoosters reads fresh
    // quantities when boosters are allowed again.
    if (!allowBoosters) return;
    for (const Handle<ItemEffectButton>& button : itemButtons) {
        if (ItemEffectButton* shown = button.Get()) shown->UpdateQuantity(backpackHandler);
    }
}

void PremiumItemDisplay::SetItemEffectActive(const std::optional<std::string>& bonusID) {
    // Without this, a late effect report could light a highlight again after OnBoardComplete has
    // put it out.
    if (!listeningForBoardComplete) return;
    for (const Handle<ItemEffectButton>& button : itemButtons) {
        if (ItemEffectButton* shown = button.Get())
            shown->SetEffectActive(bonusID && shown->bonusID == *bonusID);
    }
}

void PremiumItemDisplay::OnBoardComplete() {
    listeningForBoardComplete = false;
    SwitchHighlightsOff();
}

void PremiumItemDisplay::SwitchHighlightsOff() {
    for (const Handle<ItemEffectButton>& button : itemButtons) {
        if (ItemEffectButton* shown = button.Get()) shown->SetEffectActive(false);
    }
}

} // namespace varelon
