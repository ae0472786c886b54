#pragma once

#include "board/hints/match_hint.h"
#include "board/level/puzzle_board.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace varelon {

class GridDecorators;
class IPuzzleGrid;

/// Picks one move out of the hints, or none.
class IMatchStrategy {
public:
    virtual ~IMatchStrategy() = default;
    virtual const MatchHint* GetMatch(const std::vector<MatchHint>& hints) const = 0;
};

namespace AutoPlay {

/// Any move.
class RandomStrategy final : public IMatchStrategy {
public:
    const MatchHint* GetMatch(const std::vector<MatchHint>& hints) const override;
};

/// The move worth most, with a little for static tiles and the bonus colour, and lower moves first.
class ScoreStrategy final : public IMatchStrategy {
public:
    const MatchHint* GetMatch(const std::vector<MatchHint>& hints) const override;
};

/// The move that takes most tiles of one exact kind.
class TileTypeStrategy final : public IMatchStrategy {
public:
    explicit TileTypeStrategy(TileType targetType) : targetType(targetType) {}
    const MatchHint* GetMatch(const std::vector<MatchHint>& hints) const override;

private:
    TileType targetType;
};

} // namespace AutoPlay

/// The move of most tiles, a random one among equals.
class TileCountStrategy final : public IMatchStrategy {
public:
    const MatchHint* GetMatch(const std::vector<MatchHint>& hints) const override;
};

/// The move that takes most tiles of the bonus colour.
class TileColorStrategy final : public IMatchStrategy {
public:
    const MatchHint* GetMatch(const std::vector<MatchHint>& hints) const override;
};

/// The move that frees most tiles held by one kind of decorator.
class TileDecoratorStrategy final : public IMatchStrategy {
public:
    explicit TileDecoratorStrategy(TileDecoratorType targetType) : targetType(targetType) {}
    const MatchHint* GetMatch(const std::vector<MatchHint>& hints) const override;

private:
    TileDecoratorType targetType;
};

/// The move that hits most life of one kind of grid decorator.
class GridDecoratorStrategy final : public IMatchStrategy {
public:
    explicit GridDecoratorStrategy(GridDecoratorType targetType) : targetType(targetType) {}
    void Init(const GridDecorators& gridDecorators) {
        decorators = &gridDecorators;
    }
    const MatchHint* GetMatch(const std::vector<MatchHint>& hints) const override;

private:
    GridDecoratorType targetType;
    const GridDecorators* decorators = nullptr;
};

/// The move that brings drop items nearest the bottom.
class DropstacleStrategy final : public IMatchStrategy {
public:
    void Init(const IPuzzleGrid& puzzleGrid) {
        grid = &puzzleGrid;
    }
    const MatchHint* GetMatch(const std::vector<MatchHint>& hints) const override;

private:
    const IPuzzleGrid* grid = nullptr;
};

/// The move beside the most valuable obstacles.
class ObstacleStrategy final : public IMatchStrategy {
public:
    void Init(const IPuzzleGrid& grid) {
        puzzleGrid = &grid;
    }
    const MatchHint* GetMatch(const std::vector<MatchHint>& hints) const override;

    /// What clearing an obstacle of each kind is worth to the bot.
    static const std::map<TileType, int>& ObstacleTypeValues();

private:
    const IPuzzleGrid* puzzleGrid = nullptr;
};

/// The strategies of a level, asked in order, and the two ways to pick a hint: the best pair of specials
/// that the hint display shows first, and the move that the strategies pick.
class PuzzleStrategy final {
public:
    using Factory = std::function<std::unique_ptr<IMatchStrategy>(PuzzleObjective)>;

    /// By default every objective gets a `TileCountStrategy`.
    explicit PuzzleStrategy(Factory strategyFactory = nullptr);

    void InitializeStrategies(PuzzleObjective primary, PuzzleObjective secondary);
    const MatchHint* GetStrategicMatch(const std::vector<MatchHint>& hints) const;
    const MatchHint* GetRandomMatch(const std::vector<MatchHint>& hints) const;
    /// The pair of specials of the greatest value, the last of equals.
    static const MatchHint* GetOverrideHint(const std::vector<MatchHint>& hints);

private:
    Factory strategyFactory;
    bool strategiesInitialized = false;
    AutoPlay::RandomStrategy randomStrategy;
    std::vector<std::unique_ptr<IMatchStrategy>> strategies;
};

} // namespace varelon
