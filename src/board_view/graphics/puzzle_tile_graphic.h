#pragma once

#include "board/breaking/tile_break_records.h"
#include "board/moving/tile_move.h"
#include "board/tiles/puzzle_tile.h"
#include "board_view/graphics/tile_path.h"
#include "core/collections/object_pool.h"
#include "platform/engine/component.h"

#include <memory>

namespace varelon {

class ExpressionAnimation;
class PuzzleTileGraphic;
class SpriteRenderer;
class TileLoader;
class TemplateRef;

using TileGraphicPool = ObjectPool<ITileGraphic*>;

/// The view of one live tile. It shows the tile's art, walks it to its cells, plays its breaks and hits,
/// carries its face, and reports to the animation queue with `TileAnimationComplete` each time one of these
/// ends: once for every leg, break, hit, decorator break, snap or projectile contact.
///
/// Views are pooled with their tiles. A view builds its art again only when what it shows changes, and what
/// it shows lags behind the model: a hit shows the lower life when the hit has played.
class PuzzleTileGraphic final : public Component, public ITileGraphic {
public:
    static constexpr float kSpawnHeight = 9;

    /// `graphicParent` holds the art; hiding the tile hides it alone.
    PuzzleTileGraphic(TileLoader& loader, TileGraphicPool& graphicPool, Node& graphicParent);

    /// For a tile, the view that shows it, if it is one of these.
    static PuzzleTileGraphic* Of(const IPuzzleTile* tile);
    static PuzzleTileGraphic* Of(ITileGraphic* graphic);

    // ---- ITileGraphic
    IPuzzleTile* Parent() const override {
        return parent.Get();
    }
    void SetParent(IPuzzleTile& tile) override;
    void SetScoreValue(std::uint32_t score) override {
        scoreValue = score;
    }
    void ResetToSpawnPosition() override;
    void Cleanup() override;

    // ---- What it shows
    void SynchronizeGraphic();
    void UpdateGraphic(const TileData& data);
    /// The model's tile at the life that this view has played so far.
    void UpdateGraphicLocal();
    void CleanupGraphic();
    void HideGraphic();
    void ShowGraphic();
    /// After `seconds`, also while animations are skipped.
    void HideGraphic(float seconds);
    /// Of the base art's squash and stretch; null without one.
    SpriteRenderer* GetBaseRenderer() const;
    Node& GraphicParent() const {
        return graphicParent;
    }
    Node* BaseGraphic() const {
        return baseGraphic.Get();
    }

    // ---- Motion; each leg reports when it arrives.
    void Fall(Int2 destination);
    void Swap(Int2 newPosition);
    void Spawn(Int2 destination);
    void SpawnInPlace(Int2 position);
    void SnapPosition();
    Int2 TargetPosition() const {
        return targetPosition;
    }

    // ---- Breaks; each reports at its end.
    void Break(const TileBreakData& data, float breakDelay);
    void BreakDecorator(const TileDecoratorBreakData& data, float breakDelay);
    /// Cuts every sequence short, and recycles the view when its life is used up.
    void SnapBreak();
    /// For a hit that never began to play, as when the board ends first: the view counts the hit at once,
    /// and is recycled when it leaves no life.
    void SnapUnplayedBreak();
    void FinishAllCoroutines();
    void HideForTransform();
    /// A projectile reached the tile.
    void ProjectileContact();
    /// Shows the tile's new kind after a short moment, and reports.
    void TransformTile(const TileTransform& transform);
    /// At once.
    void SnapTransform();

    // ---- Faces
    void AssignExpression(std::shared_ptr<ExpressionAnimation> face);
    void CleanupExpression();
    bool HasActiveExpression() const;

    std::uint8_t CurrentLife() const {
        return currentLife;
    }

    /// Speed of all motion, in legs per second.
    float inertia = 4;
    /// The shape of falls and swaps.
    Curve tileSwapAnimation = Curve(Ease::OutBack);

private:
    void Update() override;
    void AnimationComplete();
    Sequence DamageTile(TileBreakData data, float breakDelay);
    Sequence BreakTile(TileBreakData data, float breakDelay);
    Sequence BreakTileDecorator(TileDecoratorBreakData data, float breakDelay);
    Sequence HideAfter(float seconds);
    Sequence ShowTransform();
    Node* CreateArt(const TemplateRef& art, const char* name);
    void SendBreakAnimation();
    void StopOtherSequences();

    TileLoader& loader;
    TileGraphicPool& graphicPool;
    Node& graphicParent;

    SequenceHandle coDamageTile;
    SequenceHandle coBreakTile;
    SequenceHandle coBreakDecorator;
    SequenceHandle delayedHide;

    std::uint32_t scoreValue = 0;
    std::uint32_t currentGraphicData = 0;
    std::uint8_t currentLife = 0;
    Handle<Node> baseGraphic;
    Handle<Node> decoratorGraphic;
    std::shared_ptr<ExpressionAnimation> expression;
    Int2 targetPosition;
    float variant = 1;
    TileGraphicMover mover;
    TileData tileData;
    TileHandle parent;
    /// Made views start out of the pool, handed to their first tile.
    bool pooled = false;
};

} // namespace varelon
