#pragma once

#include "board/tiles/tile_type.h"
#include "content/assets/asset_link.h"
#include "content/tile_color.h"
#include "platform/engine/bundles/asset.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Spawn rules that travel with a level as authored data. No rule of the board reads them: the spawner
// uses the level's spawn list and the lists of its cells.

namespace varelon {

class PuzzleBoard;

/// Which tiles an entry stands for.
struct TileSpawnElement {
    TileColor colorMask = TileColor::AllColors;
    TileType typeMask = TileType::Basic;
};
BOOST_DESCRIBE_STRUCT(TileSpawnElement, (), (colorMask, typeMask))

struct WeightedTileSpawn : TileSpawnElement {
    float spawnWeight = 1.0f;
};
BOOST_DESCRIBE_STRUCT(WeightedTileSpawn, (TileSpawnElement), (spawnWeight))

struct LimitedTileSpawn : TileSpawnElement {
    std::int32_t maxTotal = 0;
    std::int32_t maxActive = 0;
};
BOOST_DESCRIBE_STRUCT(LimitedTileSpawn, (TileSpawnElement), (maxTotal, maxActive))

struct TileSpawnCondition {
    enum class ConditionType : std::int32_t { TurnCount = 0 };
    BOOST_DESCRIBE_NESTED_ENUM(ConditionType, TurnCount)
    enum class ComparisonType : std::int32_t {
        Less = 0,
        Greater = 1,
        LessOrEqual = 2,
        GreaterOrEqual = 3,
        Equal = 4,
        NotEqual = 5,
    };
    BOOST_DESCRIBE_NESTED_ENUM(ComparisonType, Less, Greater, LessOrEqual, GreaterOrEqual, Equal, NotEqual)

    ConditionType type = ConditionType::TurnCount;
    ComparisonType comparison = ComparisonType::Less;
    std::int32_t value = 0;
};
BOOST_DESCRIBE_STRUCT(TileSpawnCondition, (), (type, comparison, value))

struct TileSpawnLimiter {
    /// How a limit would act is not settled, so it never allows a spawn.
    bool ShouldSpawn(int currentActive, int currentTotal) const;

    bool useLimiter = false;
    std::vector<LimitedTileSpawn> limits;
};
BOOST_DESCRIBE_STRUCT(TileSpawnLimiter, (), (useLimiter, limits))

struct TileSpawnGroup {
    std::vector<WeightedTileSpawn> spawnWeights{WeightedTileSpawn{}};
    std::optional<TileSpawnLimiter> spawnLimiter;
};
BOOST_DESCRIBE_STRUCT(TileSpawnGroup, (), (spawnWeights, spawnLimiter))

struct ConditionalSpawnGroup {
    std::vector<TileSpawnCondition> conditions{TileSpawnCondition{}};
    std::vector<WeightedTileSpawn> spawnWeights{WeightedTileSpawn{}};
    TileSpawnLimiter spawnLimiter;
};
BOOST_DESCRIBE_STRUCT(ConditionalSpawnGroup, (), (conditions, spawnWeights, spawnLimiter))

/// The spawn rules of one level.
class PuzzleTileSpawner final : public Asset {
public:
    /// Both groups back to new defaults.
    void Reset() {
        defaultSpawnWeights = {};
        conditionalSpawnWeights.clear();
    }

    AssetLink<PuzzleBoard> puzzleBoard;
    TileSpawnGroup defaultSpawnWeights;
    std::vector<ConditionalSpawnGroup> conditionalSpawnWeights;
};
BOOST_DESCRIBE_STRUCT(PuzzleTileSpawner, (Asset), (puzzleBoard, defaultSpawnWeights, conditionalSpawnWeights))

} // namespace varelon
