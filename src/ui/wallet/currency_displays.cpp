#include "ui/wallet/currency_displays.h"

#include "backend/caches/record_handlers.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/label.h"

#include <string>

namespace varelon {

WalletCurrencyDisplay::WalletCurrencyDisplay(IWalletHandler& walletHandler) : walletHandler(walletHandler) {}

void WalletCurrencyDisplay::OnEnable() {
    walletHandler.RegisterListener(Handle<IDataListener<Wallet>>(*this));
}

void WalletCurrencyDisplay::OnDisable() {
    walletHandler.UnregisterListener(Handle<IDataListener<Wallet>>(*this));
}

void WalletCurrencyDisplay::DataUpdated(Wallet record) {
    wallet = record;
    UpdateWalletText();
}

void WalletCurrencyDisplay::UpdateWalletText() {
    // The label may be added to the node after this component.
    if (!walletTextPro) walletTextPro = GetNode().Get<Label>();
    Label* text = walletTextPro.Get();
    if (!text) return;
    const std::int64_t shown = static_cast<std::int64_t>(Amount(wallet)) + _valueMod;
    text->SetText(std::to_string(shown));
}

void WalletCurrencyDisplay::ModifyWalletText(std::int64_t offset) {
    _valueMod = offset;
    UpdateWalletText();
}

Vec2 WalletCurrencyDisplay::GetGemDestination() const {
    if (const Node* icon = gemIcon.Get()) return Vec2(icon->WorldPosition());
    return Vec2(GetNode().WorldPosition());
}

void TicketCurrencyDisplay::DEBUG_Add1Ticket() {
    walletHandler.IncreaseTickets(1);
    ModifyWalletText(0);
}

void TicketCurrencyDisplay::DEBUG_ResetLabel() {
    walletHandler.SpendTickets(1);
    ModifyWalletText(0);
}

} // namespace varelon
