#pragma once

#include "backend/caches/data_handler.h"
#include "backend/records/inventory_records.h"
#include "platform/engine/component.h"
#include "platform/library/geometry.h"
#include "platform/library/handle.h"
#include "ui/map/map_services.h"

#include <cstdint>

namespace varelon {

class IWalletHandler;
class Label;

/// A label that shows one currency of the player's wallet, plus an offset. The offset holds back what is
/// still flying towards the label, so that the count goes up as it lands. It follows the wallet only while it
/// is enabled, and writes on the label of its own node.
class WalletCurrencyDisplay : public Component, public IDataListener<Wallet> {
public:
    explicit WalletCurrencyDisplay(IWalletHandler& walletHandler);

    void DataUpdated(Wallet record) override;
    /// Shows the last wallet heard, with the offset.
    void UpdateWalletText();
    /// Replaces the offset; it does not add to it. The wallet itself stays as it is.
    void ModifyWalletText(std::int64_t offset);
    /// Where flying currency lands, in the world: the icon when there is one, else the text.
    Vec2 GetGemDestination() const;

    /// What the label shows of an amount: never below nothing, however much is held back.
    static std::uint64_t Shown(std::uint64_t amount, std::int64_t offset);

    std::int64_t valueMod() const {
        return _valueMod;
    }

    /// The icon beside the text; may be absent.
    Handle<Node> gemIcon;

protected:
    virtual std::uint64_t Amount(const Wallet& wallet) const = 0;

    IWalletHandler& walletHandler;

private:
    void OnEnable() override;
    void OnDisable() override;

    Handle<Label> walletTextPro;
    Wallet wallet;
    std::int64_t _valueMod = 0;
};

/// The gems. The map holds back the gems of the last level's reward until they have flown in.
class PremiumCurrencyDisplay final : public WalletCurrencyDisplay, public IPremiumCurrencyDisplay {
public:
    using WalletCurrencyDisplay::WalletCurrencyDisplay;

    void ModifyWalletText(std::int64_t offset) override {
        WalletCurrencyDisplay::ModifyWalletText(offset);
    }

    Vec2 GetGemDestination() const override {
        return WalletCurrencyDisplay::GetGemDestination();
    }

protected:
    std::uint64_t Amount(const Wallet& wallet) const override {
        return wallet.basicCurrency;
    }
};

class TicketCurrencyDisplay final : public WalletCurrencyDisplay {
public:
    using WalletCurrencyDisplay::WalletCurrencyDisplay;

    // Bound to developer buttons: they change the player's real wallet.
    void DEBUG_Add1Ticket();
    void DEBUG_ResetLabel();

protected:
    std::uint64_t Amount(const Wallet& wallet) const override {
        return wallet.ticketCurrency;
    }
};

} // namespace varelon
