/*
 * Keeps the last wallet heard and writes one of its currencies, shifted by an offset, to a label.
 * Both a wallet update and a new offset lead to the same redraw, so neither loses the other.
 */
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
    text->SetText(std::to_string(Shown(Amount(wallet), _valueMod)));
}

std::uint64_t WalletCurrencyDisplay::Shown(std::uint64_t amount, std::int64_t offset) {
    if (offset >= 0) return amount + static_cast<std::uint64_t>(offset);
    // Written so that the most negative offset has a size too.
    const std::uint64_t held = static_cast<std::uint64_t>(-(offset + 1)) + 1;
    return held > amount ? 0 : amount - held;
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
    // Drops any held-back amount and redraws from the last wallet heard; the new ticket count
    // itself comes through DataUpdated.
    ModifyWalletText(0);
}

void TicketCurrencyDisplay::DEBUG_ResetLabel() {
    walletHandler.SpendTickets(1);
    ModifyWalletText(0);
}

} // namespace varelon
