#pragma once

#include "board/breaking/tile_break_records.h"
#include "platform/di/service.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace varelon {

class PuzzleBoard;
struct PuzzleGoal;

/// The view's floating score texts.
class IScorePopups {
public:
    virtual ~IScorePopups() = default;
    /// Shows the amount rising from a point of the world.
    virtual void ShowScore(Vec3 position, std::uint64_t amount) = 0;
};

/// Keeps the level's score. The running score grows as each cascade step is decided, a tile counting once at
/// its best; the displayed score catches up tile by tile as their breaks play. From the victory on, neither
/// changes. It listens from its construction until the board is quit.
class ScoreKeeper final : public Service {
public:
    explicit ScoreKeeper(IScorePopups* scorePool);
    ~ScoreKeeper() override;

    std::uint64_t CurrentScore() const {
        return currentScore;
    }
    std::uint64_t DisplayedScore() const {
        return displayedScore;
    }

private:
    using TileKey = std::pair<const void*, std::uint32_t>;

    void OnBoardStarted();
    void OnTileChain(const TileChain& chain);
    void OnTileBreakAnimation(const TileScore& score);
    void OnVictory();
    void StopListening();

    IScorePopups* scorePool;
    std::uint64_t displayedScore = 0;
    std::uint64_t currentScore = 0;
    bool endgame = false;
    std::map<TileKey, std::uint64_t> scoreValues;
};

} // namespace varelon
