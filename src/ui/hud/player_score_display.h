#pragma once

#include "board/level/puzzle_board.h"
#include "platform/engine/component.h"
#include "platform/render/sprite.h"

#include <array>
#include <cstdint>
#include <string>

namespace varelon {

class Image;
class Label;
class LevelDataCache;

/// The score in the heads-up display, and the bar beneath it with its three stars. The stars sit along the
/// bar where their scores lie, and each turns full, with a sound, as the shown score passes it.
///
/// It hears the shown score from the start of a level until the level is complete, once however often the
/// start is announced. A star with a LerpTool on its node plays it as it fills. A third star of 0 puts all
/// the stars at the end of the bar, which any score fills.
class PlayerScoreDisplay final : public Component {
public:
    /// Without the cache, the level's own thresholds hold.
    explicit PlayerScoreDisplay(LevelDataCache* levelData);

    /// Takes the level's thresholds (the server's, when it has exactly three), places the stars, shows 0 and
    /// listens to the shown score.
    void BoardStarted(const PuzzleBoard& board);
    /// Stops listening to the shown score.
    void BoardComplete();

    void ScoreChanged(std::uint64_t score);
    /// Shows the score and fills the first `stars` at once, with the sound when there is one to fill.
    void UpdateScoreDisplay(std::uint64_t score, int stars);

    const ScoreThreshold& Thresholds() const {
        return scoreThresholds;
    }

    /// A sound's GUID.
    std::string starFillSound;
    SpriteRef emptyStar;
    SpriteRef fullStar;
    Handle<Image> star1Display;
    Handle<Image> star2Display;
    Handle<Image> star3Display;
    /// The bar, filled as far as the score has come towards the third star.
    Handle<Image> fill;
    Handle<Label> scoreDisplay;

private:
    void Start() override;
    void OnDestroy() override;

    bool HasStars() const;
    void FillStars(int stars);
    void PlayStarSound() const;

    LevelDataCache* levelData;
    ScoreThreshold scoreThresholds;
    std::uint64_t prevScore = 0;
    std::array<char, 20> scoreBuffer{};
    bool listening = false;
};

} // namespace varelon
