#pragma once

#include "backend/caches/cache_handler.h"
#include "backend/caches/record_handlers.h"

#include <span>
#include <vector>

namespace varelon {

/// The boosters that the player has started: active until their end, then kept until they expire, so that
/// a level loaded again restores them. One entry per bonus id.
class PlayerBonusHandler final : public CacheHandler<PlayerBonuses, IPlayerBonusHandler> {
public:
    explicit PlayerBonusHandler(IDBService& dBService);

    std::vector<PlayerBonus> AllBonuses() const override;
    std::vector<PlayerBonus> ActiveBonuses() const override;
    std::vector<PlayerBonus> InactiveBonuses() const override;
    void PushBonuses(std::span<const PlayerBonus> bonuses) override;

private:
    bool BonusesValid() const;
};

} // namespace varelon
