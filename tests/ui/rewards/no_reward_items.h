/*
 * Gives tests an item source in which no id resolves: the four lookups ignore the id they get and
 * return null, so the code under test has to work from what its records carry.
 */
#pragma once

#include "content/items/bonus_item.h"
#include "content/items/charm_item.h"
#include "content/items/currency_data.h"
#include "content/items/macaron_data.h"
#include "ui/rewards/reward_boxes.h"

namespace varelon {

/// No reward names a loaded item.
struct NoRewardItems final : IRewardItems {
    std::shared_ptr<CharmItem> Charm(const std::string&) const override {
        return nullptr;
    }
    std::shared_ptr<BonusItem> Booster(const std::string&) const override {
        return nullptr;
    }
    std::shared_ptr<MacaronData> Macaron(const std::string&) const override {
        return nullptr;
    }
    std::shared_ptr<CurrencyData> Currency(const std::string&) const override {
        return nullptr;
    }
};

} // namespace varelon
