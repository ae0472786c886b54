/*
 * Checks the labels that show a wallet's gems and tickets. Each display writes the wallet's count
 * plus a display offset into the Label on its own node, and writes it again when the offset or the
 * wallet changes. The tests change the fake wallet and read the label's text back.
 */
#include "core/bus_test.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/label.h"
#include "ui/level_start/panel_fakes.h"
#include "ui/wallet/currency_displays.h"

#include <gmock/gmock.h>

#include <limits>

namespace varelon {
namespace {

struct FakeWallet final : FakeRecords<IWalletHandler, Wallet> {
    bool SpendCurrency(std::uint64_t price) override {
        // The counts are unsigned, so the price is checked before the subtraction, which would
        // otherwise wrap to a huge balance.
        if (record.basicCurrency < price) return false;
        Change({record.basicCurrency - price, record.ticketCurrency});
        return true;
    }
    bool SpendTickets(std::uint64_t price) override {
        if (record.ticketCurrency < price) return false;
        Change({record.basicCurrency, record.ticketCurrency - price});
        return true;
    }
    bool IncreaseTickets(std::uint64_t increment) override {
        Change({record.basicCurrency, record.ticketCurrency + increment});
        return true;
    }
};

struct Fakes {
    FakeWallet wallet;
};

// Fakes comes first among the bases, so the wallet is built before BusTest and destroyed after it.
// The displays hold on to the wallet, so it has to outlast their nodes.
struct WalletLabels : Fakes, BusTest {
    template <class Display>
    Display& Open() {
        Node& node = AddNode("Wallet");
        node.Add<Label>();
        return node.Add<Display>(wallet);
    }

    static std::string Shown(const Component& display) {
        return display.GetNode().Get<Label>()->Text();
    }
};

TEST_F(WalletLabels, EachShowsItsCurrencyAndAnOffsetThatIsSetNotAdded) {
    wallet.record = {120, 7};
    auto& gems = Open<PremiumCurrencyDisplay>();
    auto& tickets = Open<TicketCurrencyDisplay>();
    Step();
    EXPECT_EQ(Shown(gems), "120");
    EXPECT_EQ(Shown(tickets), "7");

    // Gems on their way to the counter are held back, and the count rises as they land.
    gems.ModifyWalletText(-15);
    gems.ModifyWalletText(-15);
    // 120 - 15 = 105; offsets that added up would give 90.
    EXPECT_EQ(Shown(gems), "105") << "a second offset replaces the first";
    wallet.Change({125, 7});
    EXPECT_EQ(Shown(gems), "110") << "the offset holds through a wallet update";
    gems.ModifyWalletText(0);
    EXPECT_EQ(Shown(gems), "125");
    EXPECT_EQ(wallet.record.basicCurrency, 125u) << "the wallet itself is not changed";
}

TEST_F(WalletLabels, MoreHeldBackThanTheWalletHoldsShowsNoneRatherThanAWrappedCount) {
    wallet.record = {10, 0};
    auto& gems = Open<PremiumCurrencyDisplay>();
    Step();
    gems.ModifyWalletText(-25);
    EXPECT_EQ(Shown(gems), "0");
    // The lowest 64-bit value has no positive counterpart, so code that simply negates the offset
    // would overflow here.
    gems.ModifyWalletText(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Shown(gems), "0");
    wallet.Change({std::numeric_limits<std::uint64_t>::max(), 0});
    gems.ModifyWalletText(-1);
    // This count is beyond the signed range, so the sum cannot be done by casting the wallet's
    // count to a signed number.
    EXPECT_EQ(Shown(gems), std::to_string(std::numeric_limits<std::uint64_t>::max() - 1));
}

TEST_F(WalletLabels, TheDeveloperTicketButtonsChangeTheWalletAndClearTheOffset) {
    wallet.record = {0, 2};
    auto& tickets = Open<TicketCurrencyDisplay>();
    Step();
    tickets.ModifyWalletText(-2);
    tickets.DEBUG_Add1Ticket();
    // 2 + 1 with the offset gone; had the -2 stayed, the label would read 1.
    EXPECT_EQ(Shown(tickets), "3");
    tickets.ModifyWalletText(5);
    tickets.DEBUG_ResetLabel();
    // Clearing the offset alone would leave 3, so the reset also takes back the added ticket.
    EXPECT_EQ(Shown(tickets), "2");
}

TEST_F(WalletLabels, GemsFlyToTheIconOrElseToTheText) {
    auto& gems = Open<PremiumCurrencyDisplay>();
    gems.GetNode().SetPosition({300, 40});
    EXPECT_EQ(gems.GetGemDestination(), Vec2(300, 40));
    Node& icon = gems.GetNode().AddChild("Icon");
    icon.SetPosition({-100, 0});
    gems.gemIcon = icon;
    // The icon's position is relative to its parent: 300 - 100 = 200 across, and 40 down from the
    // parent alone.
    EXPECT_EQ(gems.GetGemDestination(), Vec2(200, 40));
}

TEST_F(WalletLabels, ALabelHearsTheWalletOnlyWhileEnabled) {
    wallet.record = {10, 0};
    auto& gems = Open<PremiumCurrencyDisplay>();
    Step();
    gems.GetNode().SetActive(false);
    wallet.Change({50, 0});
    EXPECT_EQ(Shown(gems), "10");
    EXPECT_TRUE(wallet.listeners.empty());
    gems.GetNode().SetActive(true);
    // No change is sent after the label is enabled again, so it must read the wallet afresh at
    // that point.
    EXPECT_EQ(Shown(gems), "50");
}

} // namespace
} // namespace varelon
