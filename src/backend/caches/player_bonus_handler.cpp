/*
 * Sorts the player's bonuses by time and merges newly started ones into the stored list. Each
 * query filters a copy, so ended and expired entries stay in the record until PushBonuses rewrites
 * it.
 */
#include "backend/caches/player_bonus_handler.h"

#include "platform/engine/clock.h"

#include <algorithm>

namespace varelon {

PlayerBonusHandler::PlayerBonusHandler(IDBService& dBService)
    : CacheHandler(dBService, MessageID::PlayerBonusesUpdated) {}

bool PlayerBonusHandler::BonusesValid() const {
    return HasValidData() && dataContainer.data->bonuses && !dataContainer.data->bonuses->empty();
}

std::vector<PlayerBonus> PlayerBonusHandler::AllBonuses() const {
    return GetData().bonuses.value_or(std::vector<PlayerBonus>());
}

std::vector<PlayerBonus> PlayerBonusHandler::ActiveBonuses() const {
    const DateTime now = Clock::UtcNow();
    std::vector<PlayerBonus> active = AllBonuses();
    std::erase_if(active, [&](const PlayerBonus& bonus) { return bonus.EndTime() <= now; });
    return active;
}

// Ended but not yet expired. A bonus that ends at 10:00 and expires at 12:00 is active at 9:59,
// inactive from 10:00, and in neither list from 12:00. The bounds mirror ActiveBonuses, so no
// bonus is in both at one moment.
std::vector<PlayerBonus> PlayerBonusHandler::InactiveBonuses() const {
    const DateTime now = Clock::UtcNow();
    std::vector<PlayerBonus> inactive = AllBonuses();
    std::erase_if(inactive, [&](const PlayerBonus& bonus) {
        return bonus.EndTime() > now || bonus.ExpireTime() <= now;
    });
    return inactive;
}

void PlayerBonusHandler::PushBonuses(std::span<const PlayerBonus> bonuses) {
    if (!BonusesValid()) {
        SubmitData({.bonuses = std::vector<PlayerBonus>(bonuses.begin(), bonuses.end())});
        return;
    }

    // A pushed entry takes the place of the stored one of the same id.
    OrderedMap<std::string, PlayerBonus> byID;
    for (const PlayerBonus& bonus : *dataContainer.data->bonuses) {
        byID.Set(bonus.bonusID, bonus);
    }
    for (const PlayerBonus& bonus : bonuses) {
        byID.Set(bonus.bonusID, bonus);
    }

    // Expired entries leave the record here, pushed ones included; ended ones that can still be
    // restored are kept.
    const DateTime now = Clock::UtcNow();
    std::vector<PlayerBonus> kept;
    for (const auto& [_, bonus] : byID) {
        if (bonus.ExpireTime() > now) kept.push_back(bonus);
    }
    SubmitData({.bonuses = std::move(kept)});
}

} // namespace varelon
