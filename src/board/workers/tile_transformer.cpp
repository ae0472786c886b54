/*
 * Replaces tiles in two steps: a replacement is first queued as a tile, its new data and a source,
 * then created and put into the grid. Matches come in through ProcessMatchesForTransforms and
 * transform requests through ResolveTransformations; both fill queuedTransformations and end in
 * ProcessQueuedTransformations, which empties it. A tile never changes its kind in place, since a
 * new one takes over its cell. Initialize has to run first, because the other workers are kept as
 * plain pointers and used without a null test.
 */
#include "board/workers/tile_transformer.h"

#include "board/animation/grid_animator_interface.h"
#include "board/grid/puzzle_grid_interface.h"
#include "board/workers/tile_matcher.h"
#include "board/workers/tile_spawner.h"
#include "core/messages/message_center.h"
#include "platform/library/random.h"

#include <algorithm>

namespace varelon {

void TileTransformer::Initialize(IPuzzleGrid& grid, TileMover& mover, TileMatcher& matcher,
                                 TileSpawner& spawner, IGridAnimator* gridAnimator) {
    puzzleGrid = &grid;
    tileMover = &mover;
    tileMatcher = &matcher;
    tileSpawner = &spawner;
    animator = gridAnimator;
    queuedTransformations.reserve(16);
}

// A horizontal match of four gives ColumnClear and any other four RowClear. Five give BoxClear
// when the direction is Multi, else ColorClear; six or more give Transform whatever the direction.
TileType TileTransformer::SpecialForMatch(const TileMatch& match) {
    const int count = match.Count();
    if (count <= 3) return TileType::Empty;
    if (count == 4)
        return match.HasDirection(TileMatch::Direction::Horizontal) ? TileType::ColumnClear
                                                                    : TileType::RowClear;
    if (count == 5)
        return match.direction == TileMatch::Direction::Multi ? TileType::BoxClear : TileType::ColorClear;
    return TileType::Transform;
}

void TileTransformer::ProcessMatchesForTransforms(TileGrid& grid, const std::vector<TileMatch>& matches,
                                                  const SoundGroup& sound) {
    for (const TileMatch& match : matches) {
        // Same limit as in SpecialForMatch, which would answer Empty here and so queue a
        // replacement without a special.
        if (match.Count() <= 3) continue;
        CreateSpecialTiles(match);
        ProcessQueuedTransformations(grid, sound);
    }
}

void TileTransformer::CreateSpecialTiles(const TileMatch& match) {
    TransformTileInMatch(match, SpecialForMatch(match));
}

void TileTransformer::TransformTileInMatch(const TileMatch& match, TileType type) {
    // Looks through the match's own tiles by position, not through the grid, and gives null when
    // none stands in the cell.
    const auto inCell = [&match](Int2 cell) -> IPuzzleTile* {
        const auto found = std::ranges::find_if(
            match.Tiles, [cell](const IPuzzleTile* tile) { return tile->Position() == cell; });
        return found == match.Tiles.end() ? nullptr : *found;
    };

    IPuzzleTile* chosen = inCell(tileMover->SwapOrigin());
    if (!chosen) chosen = inCell(tileMover->SwapDestination());
    if (!chosen) chosen = match.GetYoungest();
    if (chosen) CreateSpecialTile(*chosen, type);
}

void TileTransformer::CreateSpecialTile(IPuzzleTile& tile, TileType type) {
    tile.SetBroken(false);
    // Keeps only the colour; decorator and life start from nothing. The null source tells
    // TileTransformAnimation that no projectile is needed.
    queuedTransformations.push_back({&tile, {tile.Color(), type, TileDecoratorType::None, 0}, nullptr});
}

bool TileTransformer::ResolveTransformations(TileGrid& grid) {
    // A reference to the matcher's own list, so it may be cleared only after the last use below.
    const std::vector<TileTransformMessage>& requests = tileMatcher->GetSpecialTransforms();
    if (requests.empty()) return false;

    // One snapshot serves all requests. A tile that a request takes is set to null in it, so the
    // first matching request wins and no tile is queued twice.
    std::vector<IPuzzleTile*> snapshot = puzzleGrid->GetAllTiles(false);
    SoundGroup sound;
    for (const TileTransformMessage& request : requests) {
        for (IPuzzleTile*& tile : snapshot) {
            if (!TileExtensions::IsValid(tile) || !request.Matches(*tile)) continue;

            IPuzzleTile* source = request.SourceTile.Get();
            if (request.ForceTransformation) {
                ForceTransformTile(*tile, request.TileData, source);
            } else {
                TransformTile(*tile, request.TileData, source);
            }
            if (TileExtensions::IsTypeMatch(request.TileData.specialType,
                                            TileType::ColorClear | TileType::Transform)) {
                // The handle is that of the tile about to be replaced; its successor is not
                // created until the queue is processed.
                MessageCenter::QueueMessage<MessageID::TileAppeared>(TileHandle(tile));
            }
            tile = nullptr;
        }
        // The last request that has a sound decides: with sounds A, none, B the animation plays B.
        if (request.SoundEffect.HasSound()) sound = request.SoundEffect;
    }

    ProcessQueuedTransformations(grid, sound);
    tileMatcher->ClearSpecialTransforms();
    return true;
}

void TileTransformer::TransformTile(IPuzzleTile& tile, TileData value, IPuzzleTile* source) {
    const TileData current = tile.Clone();
    // The larger special type wins by its numeric value and the two are not combined. A request of
    // several specials is compared as one value, before GetSingleData draws from it.
    const TileData merged{value.tileColor, std::max(value.specialType, current.specialType),
                          std::max(value.decorator, current.decorator),
                          std::max(value.tileLife, current.tileLife)};
    queuedTransformations.push_back({&tile, GetSingleData(merged), source});
}

void TileTransformer::ForceTransformTile(IPuzzleTile& tile, TileData value, IPuzzleTile* source) {
    queuedTransformations.push_back({&tile, GetSingleData(value), source});
}

TileData TileTransformer::GetSingleData(TileData value) {
    // Only the special bits count here. A single special returns the value untouched, while
    // several are overwritten by the one drawn.
    const TileType specials = value.specialType & TileType::SpecialTile;
    if (!TileExtensions::IsMultiType(specials)) return value;

    const std::vector<TileType> kinds = TileExtensions::SplitMultiType(specials);
    value.specialType = kinds[static_cast<std::size_t>(SharedRandom().Next(static_cast<int>(kinds.size())))];
    return value;
}

void TileTransformer::ProcessQueuedTransformations(TileGrid& grid, const SoundGroup& sound) {
    std::vector<TileTransform> records;
    for (const Queued& queued : queuedTransformations) {
        IPuzzleTile& old = *queued.tile;
        // An entry is dropped when its tile no longer stands in its own cell, as when an earlier
        // entry has already replaced it.
        if (!TileExtensions::IsValid(&old) || TileExtensions::TileAtPoint(grid, old.Position()) != &old)
            continue;

        IPuzzleTile& fresh = tileSpawner->CreateTile(queued.value);
        fresh.SetPosition(old.Position());
        fresh.SetGeneration(puzzleGrid->Generation());
        grid.At(old.Position()) = &fresh;
        old.SetBroken(true);
        records.push_back(
            {.SourceTile = queued.source, .OriginalTile = old, .NewTile = fresh, .Position = old.Position()});
    }
    queuedTransformations.clear();

    // Without an animator the grid has changed all the same; only the view is left out.
    if (animator) animator->AnimateTileTransformation(records, sound);
}

void TileTransformer::ClearCache() {
    queuedTransformations.clear();
}

} // namespace varelon
