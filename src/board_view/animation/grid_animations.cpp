/*
 * Plays the board's animations by telling tile views to move, break or appear and by sending out
 * effects. Start sets the views going, a tile's report removes the records it settles, and an
 * animation that tracks tiles is done once those lists are empty. Resolve deals with the records
 * still listed and then clears them. Views are looked up from handles at each step, and a tile
 * without one is passed over while its record stays until a report or Resolve. A wait tracks no
 * tiles and ends by time alone.
 */
#include "board_view/animation/grid_animations.h"

#include "board_view/graphics/grid_decorator_graphic.h"
#include "board_view/graphics/puzzle_tile_graphic.h"
#include "board_view/vfx/vfx_group.h"
#include "board_view/vfx/vfx_path.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "platform/library/random.h"

#include <algorithm>

namespace varelon {
namespace {

// From a cell's corner to its middle: cell (3, 2) has its centre at (3.5, 2.5).
constexpr Vec3 kToCentre{0.5f, 0.5f, 0};

// May be null, so callers test the result before they use it.
PuzzleTileGraphic* GraphicOf(const TileHandle& tile) {
    return PuzzleTileGraphic::Of(tile.Get());
}

Vec3 CentreOf(Int2 cell) {
    return Vec3(cell) + kToCentre;
}

// For a projectile, the position is where it sets out and the tile is its target; otherwise the
// effect plays at the position.
void PlayEffect(const char* guid, Vec3 position, TileHandle tile = {}, bool projectile = false) {
    VFXGroup group{.assets = {guid}, .tile = std::move(tile)};
    if (projectile) {
        group.positionMode = VFXGroup::PositionMode::Projectile;
        VFXExtensions::PlayProjectile(group, position);
    } else {
        VFXExtensions::PlayAtPosition(group, position);
    }
}

/// Removes the first record that `holds` the tile; true when there was one.
template <class Record, class Holds>
bool RemoveFirst(std::vector<Record>& records, Holds holds) {
    // Takes out one record per call, so a tile listed twice needs two reports.
    const auto found = std::find_if(records.begin(), records.end(), holds);
    if (found == records.end()) return false;
    records.erase(found);
    return true;
}

} // namespace

template <class Record>
void BaseTileAnimation<Record>::PlaySound() const {
    SoundGroupExtensions::PlaySoundGroup(soundEffect);
}

// PlaySound is defined here and not in the header, so a record type whose animation is used from
// another source file needs its own line in this list to link.
template class BaseTileAnimation<TileMove>;
template class BaseTileAnimation<TileBreakData>;
template class BaseTileAnimation<TilePoof>;
template class BaseTileAnimation<TileTransform>;

// ---- Falls

void TileFallAnimation::Start() {
    PlaySound();
    std::vector<TileHandle> falling;
    for (const auto& move : tiles) {
        if (auto* graphic = GraphicOf(move.tile)) graphic->Fall(move.destination);
        // Listed even without a view, so the message names each tile of the fall.
        falling.push_back(move.tile);
    }
    MessageCenter::QueueMessage<MessageID::ExpressionSurprise>(std::move(falling));
}

void TileFallAnimation::AnimationComplete(const TileHandle& tile) {
    // The expression is cleaned up inside the test, and only on a match; a report from a tile that
    // is not falling leaves its view alone.
    RemoveFirst(tiles, [&](const TileMove& move) {
        if (move.tile != tile) return false;
        if (auto* graphic = GraphicOf(tile)) graphic->CleanupExpression();
        return true;
    });
}

void TileFallAnimation::Resolve() {
    // The views finish their paths on their own.
    tiles.clear();
}

// ---- Swaps and shuffles

void TileMoveAnimation::Start() {
    if (!tiles.empty()) {
        // A swap that goes back counts the second tile as the dragged one: for records A and B,
        // forward announces A and reverse announces B.
        const auto& dragged = reverse && tiles.size() > 1 ? tiles[1] : tiles[0];
        MessageCenter::QueueMessage<MessageID::DragBegin>(dragged.tile);
    }
    PlaySound();
    for (const auto& move : tiles) {
        if (auto* graphic = GraphicOf(move.tile)) graphic->Swap(move.destination);
    }
}

void TileMoveAnimation::AnimationComplete(const TileHandle& tile) {
    MessageCenter::QueueMessage<MessageID::DragEnd>(tile);
    RemoveFirst(tiles, [&](const TileMove& move) { return move.tile == tile; });
}

void TileMoveAnimation::Resolve() {
    for (const auto& move : tiles) {
        // Only tiles that have not reported are still listed, so the others are not touched again.
        if (auto* graphic = GraphicOf(move.tile)) graphic->SnapPosition();
    }
    tiles.clear();
}

// ---- Two specials swapped

SpecialSwapAnimation::SpecialSwapAnimation(std::span<const TileMove> records, SoundGroup soundEffect,
                                           TemplateRef projectile, Node& effectParent)
    : BaseTileAnimation(records, std::move(soundEffect)),
      projectile(std::move(projectile)),
      effectParent(effectParent) {}

void SpecialSwapAnimation::Start() {
    // The first record is read below without a further test.
    if (tiles.empty()) return;
    PlaySound();
    const Vec3 origin(tiles[0].origin);
    const Vec3 destination(tiles[0].destination);
    // Halfway between the two cells: from (2, 3) to (3, 3) the flash plays at (3, 3.5), on their
    // shared edge.
    PlayEffect(kMuzzleFlashVFX, origin + (destination - origin) * 0.5f + kToCentre);

    const bool vertical = tiles[0].destination.x == tiles[0].origin.x;
    Node* parent = effectParent.Get();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const TileMove& move = tiles[i];
        // Hidden before the test for a parent and a template, so the pair disappears even when no
        // projectile can be made. No path then calls back, and the time limit has to end the
        // animation.
        if (auto* graphic = GraphicOf(move.tile)) graphic->HideGraphic(0.15f);
        if (!parent || !projectile) continue;

        const bool even = i % 2 == 0;
        // The two tiles of a pair get opposite angles, 270 and 90 for a vertical swap or 180 and 0
        // for a horizontal one, each shifted by up to one degree at random.
        const float base = vertical ? (even ? 270.f : 90.f) : (even ? 180.f : 0.f);
        const float angle = base + SharedRandom().Range(-1.f, 1.f);
        const Vec3 start = Vec3(move.destination) - kToCentre;
        Node& made = projectile.Instantiate(*parent, [&](Node& node) { node.SetPosition(start); });
        auto* path = made.Get<VFXPath>();
        if (!path) continue;
        // Both paths end at the first record's destination. The callback captures this and is
        // therefore bound to lifetime, a member of the animation.
        path->Setup(start, destination,
                    Callback<>(lifetime, [this, tile = move.tile] { AnimationComplete(tile); }), angle,
                    false);
        path->Duration = path->EffectTime();
        path->Trigger();
    }
}

void SpecialSwapAnimation::AnimationComplete(const TileHandle& tile) {
    // The first arrival clears both records, so the second finds nothing held and the hit effect
    // plays once. A match also proves that tiles[0] exists.
    const bool held =
        std::any_of(tiles.begin(), tiles.end(), [&](const TileMove& move) { return move.tile == tile; });
    if (!held) return;
    PlayEffect(kHitVFX, CentreOf(tiles[0].destination));
    tiles.clear();
}

void SpecialSwapAnimation::Resolve() {
    for (const auto& move : tiles) {
        if (auto* graphic = GraphicOf(move.tile)) graphic->SnapPosition();
    }
    tiles.clear();
}

// ---- Breaks

TileBreakAnimation::TileBreakAnimation(std::span<const TileBreakData> brokenTiles,
                                       std::span<const TileDecoratorBreakData> brokenDecorators,
                                       std::span<const GridDecoratorBreakData> gridDecorators,
                                       SoundGroup soundEffect)
    : BaseTileAnimation(brokenTiles, std::move(soundEffect)),
      decorators(brokenDecorators.begin(), brokenDecorators.end()),
      gridDecorators(gridDecorators.begin(), gridDecorators.end()) {}

void TileBreakAnimation::Start() {
    started = true;
    PlaySound();
    for (const auto& record : gridDecorators) {
        // A record whose graphic is null or of another kind is passed over.
        if (auto* graphic = dynamic_cast<GridDecoratorGraphic*>(record.Graphic))
            graphic->Break(record, record.delay);
    }
    for (const auto& record : decorators) {
        if (auto* graphic = PuzzleTileGraphic::Of(record.TileGraphic))
            graphic->BreakDecorator(record, record.delay);
    }
    for (const auto& record : tiles) {
        if (auto* graphic = GraphicOf(record.targetTile)) graphic->Break(record, record.delay);
    }
}

void TileBreakAnimation::AnimationComplete(const TileHandle& tile) {
    // A broken tile reports after it has left the board, so only a report of no tile at all is ignored.
    if (tile == TileHandle()) return;
    // A tile that lost a decorator and broke as well reports twice.
    if (std::erase_if(decorators,
                      [&](const TileDecoratorBreakData& record) { return record.original == tile; }) > 0) {
        // The tile's own break record stays, so IsDone remains false until its second report.
        return;
    }
    std::erase_if(tiles, [&](const TileBreakData& record) { return record.targetTile == tile; });
}

void TileBreakAnimation::Resolve() {
    for (const auto& record : tiles) {
        auto* graphic = GraphicOf(record.targetTile);
        if (!graphic) continue;
        // GridAnimator::OnBoardComplete resolves waiting animations without starting them, which
        // leads to the other branch.
        if (started) {
            graphic->SnapBreak();
        } else {
            graphic->SnapUnplayedBreak();
        }
    }
    tiles.clear();
    decorators.clear();
    gridDecorators.clear();
}

// ---- Projectile strikes

void TilePoofAnimation::Start() {
    for (const auto& record : tiles) {
        const IPuzzleTile* origin = record.originTile.Get();
        const IPuzzleTile* target = record.targetTile.Get();
        // If the origin is gone the projectile sets out from the target's own cell, and if both
        // are gone from a default cell.
        const Int2 from = origin ? origin->Position() : (target ? target->Position() : Int2());
        PlayEffect(kProjectileVFX, CentreOf(from), record.targetTile, true);
    }
}

void TilePoofAnimation::Strike(const TileHandle& target) {
    IPuzzleTile* tile = target.Get();
    auto* graphic = PuzzleTileGraphic::Of(tile);
    // Also stands in for a null test of the tile, which is dereferenced below; this relies on Of
    // giving null for a null tile.
    if (!graphic) return;
    // A decorator with life left takes the hit in place of the tile. The delay is zero in both
    // cases, since the projectile has already landed.
    if (const ITileDecorator* decorator = tile->Decorator(); decorator && decorator->Life() > 0) {
        graphic->BreakDecorator({.original = target,
                                 .DecoratorType = tile->DecoratorType(),
                                 .TileGraphic = graphic,
                                 .Life = tile->TileLife(),
                                 .delay = 0},
                                0);
    } else {
        graphic->Break(TileBreakData(*tile, 0), 0);
    }
}

void TilePoofAnimation::AnimationComplete(const TileHandle& tile) {
    // The record goes first and only a listed target is struck, so a repeated report does not
    // strike again.
    if (RemoveFirst(tiles, [&](const TilePoof& record) { return record.targetTile == tile; })) Strike(tile);
}

void TilePoofAnimation::Resolve() {
    // A projectile that has not landed still strikes: its tile must break and score.
    for (const auto& record : tiles) {
        Strike(record.targetTile);
        if (auto* graphic = GraphicOf(record.targetTile)) graphic->SnapBreak();
    }
    tiles.clear();
}

// ---- New tiles

void TileSpawnAnimation::Start() {
    PlaySound();
    for (const auto& move : tiles) {
        if (auto* graphic = GraphicOf(move.tile)) graphic->Spawn(move.destination);
    }
}

void TileSpawnAnimation::AnimationComplete(const TileHandle& tile) {
    RemoveFirst(tiles, [&](const TileMove& move) { return move.tile == tile; });
}

void TileSpawnAnimation::Resolve() {
    for (const auto& move : tiles) {
        if (auto* graphic = GraphicOf(move.tile)) graphic->SnapPosition();
    }
    tiles.clear();
}

// ---- Transformations

float TileTransformAnimation::MaximumTime() const {
    const bool sourced = std::any_of(tiles.begin(), tiles.end(),
                                     [](const TileTransform& record) { return bool(record.SourceTile); });
    // One record with a source gives the whole batch the long limit. Without sources no projectile
    // is sent to bring a report, so the short limit runs out and Resolve makes the exchange.
    return sourced ? 2.5f : 0.05f;
}

void TileTransformAnimation::Start() {
    PlaySound();
    bool sourcePlayed = false;
    for (const auto& record : tiles) {
        const IPuzzleTile* source = record.SourceTile.Get();
        if (!source) continue;
        const Vec3 centre = CentreOf(source->Position());
        // The source effect plays once, for the first record that has a source, while each sourced
        // record gets a projectile: three tiles from one source make one effect and three
        // projectiles.
        if (!std::exchange(sourcePlayed, true)) PlayEffect(kSourceVFX, centre, record.SourceTile);
        PlayEffect(kProjectileVFX, centre, record.NewTile, true);
    }
}

void TileTransformAnimation::AnimationComplete(const TileHandle& tile) {
    // Reports are matched by the new tile, because that is the one handed to the projectile.
    const auto found = std::find_if(tiles.begin(), tiles.end(),
                                    [&](const TileTransform& record) { return record.NewTile == tile; });
    if (found == tiles.end()) return;
    auto* original = GraphicOf(found->OriginalTile);
    // The new tile appears where the old view is now, read before that view is hidden; the
    // recorded cell serves only when there is no view.
    const Int2 cell = original ? Int2(original->GetNode().WorldPosition()) : found->Position;
    if (original) original->HideForTransform();
    if (auto* made = GraphicOf(found->NewTile)) made->SpawnInPlace(cell);
    tiles.erase(found);
}

void TileTransformAnimation::Resolve() {
    for (const auto& record : tiles) {
        if (auto* original = GraphicOf(record.OriginalTile)) original->HideForTransform();
        // Uses the recorded cell, unlike a projectile's arrival, which goes by where the old view
        // is.
        if (auto* made = GraphicOf(record.NewTile)) made->SpawnInPlace(record.Position);
    }
    tiles.clear();
}

// ---- Waits

void WaitAnimation::Start() {
    SoundGroupExtensions::PlaySoundGroup(soundEffect);
}

} // namespace varelon
