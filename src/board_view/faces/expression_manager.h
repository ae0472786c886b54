#pragma once

#include "board/tiles/puzzle_tile.h"
#include "board_view/faces/expression.h"
#include "content/assets/asset_loader.h"
#include "platform/engine/component.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace varelon {

class IPuzzleGrid;
class PuzzleTileGraphic;
class ZuviExpressionData;

/// Decides which tiles make which face: a few blink now and then, falling tiles look surprised, a hinted
/// move smiles, and in the last five turns more and more tiles look worried.
class ExpressionManager final : public Component {
public:
    static constexpr std::uint32_t kWorriedThreshold = 5;

    /// Blinking needs no switch; the others are off unless switched on.
    struct Switches {
        bool AllowSmile = false;
        bool AllowSurprised = false;
        bool AllowWorried = false;
    };

    ExpressionManager(IPuzzleGrid& puzzleGrid, AssetLoader<ZuviExpressionData>* expressionLoader,
                      Switches switches);

    /// Most views with a face at once.
    int MaxExpressionCount = 100;
    float IdleDelayMin = 0.1f;
    float IdleDelayMax = 1;

    /// For a board that brings its faces with it.
    void SetExpressions(std::vector<std::shared_ptr<const Expression>> faces);
    /// Gives the tiles faces of that style; for the messages, and for tests.
    void GiveFaces(const std::vector<TileHandle>& tiles, ExpressionStyle style, bool looping);

private:
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    Sequence LoadExpressions();
    void BlinkStep(float delta);
    void WorryStep(float delta);
    std::vector<IPuzzleTile*> Candidates(std::vector<TileHandle>& holding) const;
    /// Brings `holding` up to `wanted` faces of the style, from a random few of the candidates.
    void GiveFacesToSome(std::vector<IPuzzleTile*> candidates, int wanted, ExpressionStyle style,
                         std::vector<TileHandle>& holding);
    void EndFaces(const std::vector<TileHandle>& tiles) const;
    void CleanAnimations();
    float RandomDelay() const;

    IPuzzleGrid& puzzleGrid;
    AssetLoader<ZuviExpressionData>* expressionLoader;
    Switches switches;
    std::optional<std::vector<std::shared_ptr<const Expression>>> expressions;
    std::vector<Handle<PuzzleTileGraphic>> animations;
    std::vector<TileHandle> blinkTiles;
    std::vector<TileHandle> scaredTiles;
    std::vector<TileHandle> smileTiles;
    float blinkDelay = 1;
    float worriedDelay = 1;
    bool isLevelCompleted = false;
    bool loading = false;
    bool holdsFaces = false;
    std::uint32_t turnsLeft = 0;
};

} // namespace varelon
