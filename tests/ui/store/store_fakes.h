#pragma once

#include "backend/api/api_handlers.h"
#include "backend/caches/record_handlers.h"
#include "backend/services/remote_game_config.h"
#include "ui/level_start/panel_fakes.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace varelon {

// The packed items that the stores' tests sell.
inline constexpr const char* kGems = "ac8d884ca862aa2fe70c7693059eb1b1";
inline constexpr const char* kMallet = "486b6b33b1b34c08348c69cd7f2a7c81";
inline constexpr const char* kBomb = "6bb8bc200512ee5836b016ecc3557aac";
inline constexpr const char* kCrossBlast = "79e0678e4874f6af86c90900330b5974";

struct FakeStore final : FakeRecords<IStoreHandler, Store> {
    Store GetStore() const override {
        return record;
    }
    bool IsReady() const override {
        return true;
    }
    StorePremium GetByID(const std::string& id) const override {
        return record.iap ? *record.iap->Find(id) : StorePremium{};
    }
};

struct FakeWallet final : FakeRecords<IWalletHandler, Wallet> {
    bool SpendCurrency(std::uint64_t price) override {
        // The price is compared first so that the subtraction cannot go below zero: 100 gems at a
        // price of 30 leave 70, while a price of 120 changes nothing. Tickets are carried over as
        // they are.
        if (record.basicCurrency < price) return false;
        Change({record.basicCurrency - price, record.ticketCurrency});
        return true;
    }
    bool SpendTickets(std::uint64_t) override {
        return false;
    }
    bool IncreaseTickets(std::uint64_t) override {
        return true;
    }
};

struct FakePurchases final : FakeRecords<IPurchaseHistoryHandler, PurchaseHistory> {
    bool HasPurchasedItem(const std::string& itemID) const override {
        // A history without any premium purchases counts as not bought.
        return record.iap && record.iap->Find(itemID);
    }
};

/// Writes down what was bought; a purchase succeeds unless `refuse` is set.
struct FakeShopServer final : IAPIHandler {
    Task<DateTime> GetTime() override {
        return {};
    }
    Task<LevelScoreResult> ReportLevelScore(std::string, std::int64_t, bool) override {
        return {};
    }
    Task<LevelLeaderboard> GetLeaderboard(std::string, std::int64_t) override {
        return {};
    }
    Task<PurchaseResult> BuyWithCurrency(std::string storeID) override {
        // Noted before `refuse` is looked at, so a refused attempt is listed too.
        bought.push_back(std::move(storeID));
        if (refuse) return Refused();
        return TaskFromResult(PurchaseResult{});
    }
    Task<PlayerHearts> UpdateHearts() override {
        return {};
    }
    Task<PlayerHearts> ConsumeHeart() override {
        return {};
    }
    Task<PlayerHearts> RestoreHeart() override {
        return {};
    }

    static Task<PurchaseResult> Refused() {
        throw std::runtime_error("You do not own enough of those!");
        // Never reached, but it makes this a coroutine: the exception then ends up in the task, as
        // a server's refusal would, instead of being thrown out of BuyWithCurrency.
        co_return {};
    }

    std::vector<std::string> bought;
    bool refuse = false;
};

} // namespace varelon
