#pragma once

#include "board/goals/puzzle_goal.h"

#include <functional>
#include <map>
#include <memory>

namespace varelon {

class GridDecorators;
class PuzzleGrid;
struct TileChain;
struct TileScore;

/// The base of every goal kind: what it requires, what it has reached, and the message that it is done.
class GoalBase : public IPuzzleGoal {
public:
    explicit GoalBase(PuzzleGrid& grid) : puzzleGrid(grid) {}

    bool UseAffinityColor() const override {
        return false;
    }
    std::uint32_t Required() const final {
        return required;
    }
    std::uint32_t Current() const final {
        return current;
    }
    float Progress() const final {
        return static_cast<float>(current) / static_cast<float>(required);
    }
    bool IsComplete() const final {
        return current >= required;
    }
    bool Ready() const override {
        return ready;
    }
    virtual void SetReady(bool value) {
        ready = value;
    }
    void Init(const GoalThreshold& threshold) override {
        required = threshold.goalValue;
    }

protected:
    /// Tells the game, then stops listening.
    void Complete();
    void SendReady();
    void SendProgress(std::uint32_t amount);

    PuzzleGrid& puzzleGrid;
    std::uint32_t required = 0;
    std::uint32_t current = 0;

private:
    bool ready = false;
};

/// The second goal of a level that has one: nothing to do.
class EmptyGoal final : public GoalBase {
public:
    using GoalBase::GoalBase;
    bool Ready() const override {
        return true;
    }
    void Init(const GoalThreshold& threshold) override;
    void Cleanup() override {}
};

/// Reach a score, as the displays show it. A goal of 0 is never reached.
class ScoreGoal final : public GoalBase {
public:
    using GoalBase::GoalBase;
    bool Ready() const override {
        return true;
    }
    void Init(const GoalThreshold& threshold) override;
    void Cleanup() override;

private:
    void OnDisplayedScoreChanged(std::uint64_t score);
};

/// Clear every grid decorator of a kind. Counting goals keep what is left in `Required`, and `Current` at 0.
class GridDecoratorGoal : public GoalBase {
public:
    GridDecoratorGoal(PuzzleGrid& grid, GridDecorators& decorators)
        : GoalBase(grid), decorators(decorators) {}
    bool Ready() const override {
        return true;
    }
    virtual GridDecoratorType DecoratorType() const {
        return GridDecoratorType::None;
    }
    void Init(const GoalThreshold& threshold) override;
    void Cleanup() override;

private:
    void OnTileChain();
    GridDecorators& decorators;
};

/// Clear the glaze.
class GlazeGoal final : public GridDecoratorGoal {
public:
    using GridDecoratorGoal::GridDecoratorGoal;
    GridDecoratorType DecoratorType() const override {
        return GridDecoratorType::Barrier;
    }
};

/// Free every tile held by a decorator of a kind, counted exactly: a jail is not a lockbox.
class TileDecoratorGoal : public GoalBase {
public:
    using GoalBase::GoalBase;
    bool Ready() const override {
        return true;
    }
    virtual TileDecoratorType DecoratorType() const {
        return TileDecoratorType::None;
    }
    void Init(const GoalThreshold& threshold) override;
    void Cleanup() override;

private:
    std::uint32_t Count() const;
    void OnTileBreakAnimation();
};

/// Free the tiles in lockboxes.
class LockboxGoal final : public TileDecoratorGoal {
public:
    using TileDecoratorGoal::TileDecoratorGoal;
    TileDecoratorType DecoratorType() const override {
        return TileDecoratorType::Lockbox;
    }
};

/// Break every tile of one exact kind. Each one collected flies to the goal.
class SpecialTileGoal : public GoalBase {
public:
    using GoalBase::GoalBase;
    bool Ready() const override {
        return true;
    }
    virtual TileType GoalTile() const {
        return TileType::Any;
    }
    virtual void TileBroken(const TileScore& score);
    void Init(const GoalThreshold& threshold) override;
    void Cleanup() override;

protected:
    std::uint32_t Count() const;
};

class IceCreamGoal final : public SpecialTileGoal {
public:
    using SpecialTileGoal::SpecialTileGoal;
    TileType GoalTile() const override {
        return TileType::IceCream;
    }
};

class ItemDropGoal final : public SpecialTileGoal {
public:
    using SpecialTileGoal::SpecialTileGoal;
    TileType GoalTile() const override {
        return TileType::CollectItem;
    }
};

/// Homework spreads between turns, so what is required can grow; the goal is decided only on breaks.
class HomeworkGoal final : public SpecialTileGoal {
public:
    using SpecialTileGoal::SpecialTileGoal;
    TileType GoalTile() const override {
        return TileType::Homework;
    }
    void Init(const GoalThreshold& threshold) override;
    void Cleanup() override;

private:
    void OnMultiplierSpawned(const TileData& tile);
};

/// Makes the goal kind of an objective. Kinds that live above the board, the enemy's, are registered by the
/// composition; any objective without a kind of its own gets a score goal.
class GoalFactory {
public:
    using Maker = std::function<std::unique_ptr<IPuzzleGoal>()>;

    explicit GoalFactory(PuzzleGrid& grid) : grid(grid) {}

    void Register(PuzzleObjective objective, Maker maker);
    std::unique_ptr<IPuzzleGoal> CreateGoalFromType(const GoalThreshold& threshold) const;

private:
    PuzzleGrid& grid;
    std::map<PuzzleObjective, Maker> makers;
};

} // namespace varelon
