#pragma once

#include "board/level/tile_spawn_rules.h"
#include "board/tiles/tile_data.h"
#include "content/assets/asset_data.h"
#include "content/localization/text_sprite_ref.h"
#include "platform/library/geometry.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace varelon {

/// What a goal counts.
enum class PuzzleObjective : std::uint8_t {
    None = 0,
    Score = 1,
    EnemyBattle = 2,
    Jailbreak = 3,
    IceCream = 4,
    Glaze = 5,
    Homework = 6,
    ItemDrop = 7,
};
BOOST_DESCRIBE_ENUM(PuzzleObjective, None, Score, EnemyBattle, Jailbreak, IceCream, Glaze, Homework, ItemDrop)

/// `MoveCounter`: a turn is a move. `Time`: a turn is a second, and the level is judged when time runs out.
enum class GameType : std::uint8_t { MoveCounter = 0, Time = 1 };
BOOST_DESCRIBE_ENUM(GameType, MoveCounter, Time)

/// The scores that earn one, two and three stars.
struct ScoreThreshold {
    std::uint32_t star1 = 0;
    std::uint32_t star2 = 0;
    std::uint32_t star3 = 0;
};
BOOST_DESCRIBE_STRUCT(ScoreThreshold, (), (star1, star2, star3))

/// One goal of a level, as authored.
struct GoalThreshold {
    bool IsType(PuzzleObjective type) const {
        return objective == type;
    }

    bool IsBattle() const {
        return objective == PuzzleObjective::EnemyBattle;
    }

    void UpdateSprite(std::string atlas, std::string sprite);

    PuzzleObjective objective = PuzzleObjective::None;
    /// The score, enemy health or count required.
    std::uint32_t goalValue = 0;
    TextSpriteRef displaySprite;
    /// The GUID of the `EnemyBattle` of a battle goal.
    std::string enemyBattle;
};
BOOST_DESCRIBE_STRUCT(GoalThreshold, (), (objective, goalValue, displaySprite, enemyBattle))

/// The turns, stars and goals of a level.
struct PuzzleGoal {
    bool HasGoalType(PuzzleObjective objective) const {
        return primaryGoal.IsType(objective) || secondaryGoal.IsType(objective);
    }

    varelon::GameType gameType = GameType::MoveCounter;
    std::uint8_t turnCount = 0;
    ScoreThreshold scoreThreshold;
    GoalThreshold primaryGoal;
    /// `None` when the level has one goal.
    GoalThreshold secondaryGoal;
};
BOOST_DESCRIBE_STRUCT(PuzzleGoal, (), (gameType, turnCount, scoreThreshold, primaryGoal, secondaryGoal))

/// One authored cell of a level: what it starts with, and its own spawn list.
struct GridTileSlot {
    /// `BoardDefault`: the cell's first tile comes from the level's spawn list; `SelectiveSpawn`: from the
    /// slot's own.
    enum class SlotType : std::uint8_t { BoardDefault = 0, SelectiveSpawn = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(SlotType, BoardDefault, SelectiveSpawn)

    struct DecoratorData {
        GridDecoratorType decoratorType = GridDecoratorType::None;
        std::uint8_t life = 0;
    };

    void SetDefault() {
        spawnType = SlotType::BoardDefault;
        tileSpawnWeights.clear();
    }

    /// Compares the low 8 bits of each.
    bool MatchesPosition(int column, int row) const {
        return x == static_cast<std::uint8_t>(column) && y == static_cast<std::uint8_t>(row);
    }

    std::uint8_t x = 0;
    std::uint8_t y = 0;
    SlotType spawnType = SlotType::BoardDefault;
    DecoratorData decorator;
    std::vector<WeightedTileData> tileSpawnWeights;
};
BOOST_DESCRIBE_STRUCT(GridTileSlot::DecoratorData, (), (decoratorType, life))
BOOST_DESCRIBE_STRUCT(GridTileSlot, (), (x, y, spawnType, decorator, tileSpawnWeights))

/// The board of a level: its size, its authored cells and its spawn list.
struct PuzzleData {
    PuzzleData() = default;
    /// 25 turns, a single score goal of 10000, and stars at 10000, 20000 and 30000.
    PuzzleData(std::uint8_t width, std::uint8_t height);

    /// x × width + y.
    int TransformIndex(int x, int y) const {
        return x * gridWidth + y;
    }

    /// The first slot of that cell, or a zeroed one.
    GridTileSlot GetInitialSpawnData(int x, int y) const;

    std::uint8_t gridWidth = 0;
    std::uint8_t gridHeight = 0;
    PuzzleGoal puzzleGoal;
    std::vector<GridTileSlot> initialSpawns;
    std::vector<WeightedTileData> tileSpawnWeights;
};
BOOST_DESCRIBE_STRUCT(PuzzleData, (), (gridWidth, gridHeight, puzzleGoal, initialSpawns, tileSpawnWeights))

/// A level, found by GUID. The rules only read it.
class PuzzleBoard final : public AssetData<PuzzleData> {
public:
    using PuzzleData = varelon::PuzzleData;

    /// A random entry of `boardMusic`; empty when there is none.
    std::string GetRandomBoardMusic() const;
    /// A level with a friendly hero fighting beside the player.
    bool IsBossBattle() const {
        return !FriendlyData.empty();
    }

    std::int32_t levelIndex = 0;
    /// Suggested only; no rule reads it.
    TileColor recommendedCharm = TileColor::None;
    std::string recommendedCharmItem;
    /// GUIDs of music; one is picked for the board.
    std::vector<std::string> boardMusic;
    /// The GUID of its `PuzzleArtTheme`.
    std::string artTheme;
    /// The GUID of the hero's `FriendlyData`, in a battle level.
    std::string FriendlyData;
    /// The GUID of the `LocaleData` whose backdrop the stage shows.
    std::string LocaleID = "608fe7473250a2d4a95d2b8f3ad2c2cf";
    AssetLink<PuzzleTileSpawner> tileSpawner;
    std::string StartDialog;
    std::string GameplayTutorial;
    bool AllowItems = true;
    bool AllowBoosters = true;
    std::int32_t MaxContinuesWithAd = 0;
    std::int32_t MaxContinuesWithGems = 0;
};
BOOST_DESCRIBE_STRUCT(PuzzleBoard, (AssetData<PuzzleData>),
                      (levelIndex, recommendedCharm, recommendedCharmItem, boardMusic, artTheme, FriendlyData,
                       LocaleID, tileSpawner, StartDialog, GameplayTutorial, AllowItems, AllowBoosters,
                       MaxContinuesWithAd, MaxContinuesWithGems))

/// The levels along the map, in order: entry i is level i + 1.
struct MapData {
    Vec2 nodePosition{};
    /// The GUID of its `PuzzleBoard`.
    std::string puzzle;
};
BOOST_DESCRIBE_STRUCT(MapData, (), (nodePosition, puzzle))

class Map final : public AssetData<std::vector<MapData>> {
public:
    using MapData = varelon::MapData;

    /// 1 + the place of the first entry of that level; 0 when the level is not on the map.
    int GetLevelIndex(const std::string& puzzleID) const;

    /// No rule reads it.
    bool isPrimaryMap = false;
};
BOOST_DESCRIBE_STRUCT(Map, (AssetData<std::vector<MapData>>), (isPrimaryMap))

/// The goal title and hint keys of each objective.
namespace ObjectiveExtensions {

std::string GetObjectiveKey(PuzzleObjective objective);
std::string GetHintKey(PuzzleObjective objective);

} // namespace ObjectiveExtensions

class Localizer;
class LocalizedComponent;

/// Fills a text with the goals of a level: "$Stage_Objective_Single" with one goal's title, or
/// "$Stage_Objective_Double" with both; the hint keys the same way.
namespace PuzzleGoalExtensions {

void LocalizeTitle(const PuzzleGoal& goal, const Localizer& localizer, LocalizedComponent& text);
void LocalizeHint(const PuzzleGoal& goal, const Localizer& localizer, LocalizedComponent& text);

} // namespace PuzzleGoalExtensions

} // namespace varelon
