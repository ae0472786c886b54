#pragma once

#include "content/assets/asset_data.h"

#include <cstdint>
#include <string>

namespace varelon {

struct BattleInfo {
    /// The GUID of the enemy.
    std::string EnemyData;
    std::uint32_t enemyHealth = 0;
    /// The turns between two of its actions.
    std::uint8_t turnCounter = 0;
    std::uint8_t startTurn = 0;
};
BOOST_DESCRIBE_STRUCT(BattleInfo, (), (EnemyData, enemyHealth, turnCounter, startTurn))

/// One fight against an enemy, and how hard it is.
class EnemyBattle final : public AssetData<BattleInfo> {};
BOOST_DESCRIBE_STRUCT(EnemyBattle, (AssetData<BattleInfo>), ())

} // namespace varelon
