/*
 * Carries out a run of breaks: it hits the tiles of the given matches, their decorators and the
 * obstacles beside them, then repeats with the poofs and special breaks waiting in the matcher
 * until a pass has no matches. Each pass gathers its matches in `tileMatches`, breaks them and
 * announces them in a chain message. Records build up over the passes and are shown after the last
 * one. `Initialize` must come first; the animator may be null, and then only the rules run.
 */
#include "board/workers/tile_breaker.h"

#include "board/animation/grid_animator_interface.h"
#include "board/decorators/grid_decorators.h"
#include "board/grid/puzzle_grid_interface.h"
#include "board/scoring/tile_score_utils.h"
#include "board/tiles/tile_extensions.h"
#include "board/workers/tile_matcher.h"
#include "core/messages/message_center.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace varelon {
namespace {

using TileExtensions::IsValid;

bool InAnyMatch(const std::vector<TileMatch>& matches, const IPuzzleTile* tile) {
    return std::ranges::any_of(matches, [tile](const TileMatch& match) { return match.Contains(tile); });
}

} // namespace

TileBreaker::TileBreaker(std::vector<SoundGroup> matchSounds) : matchSounds(std::move(matchSounds)) {
    tileMatches.reserve(64);
    brokenTiles.reserve(64);
    brokenDecorators.reserve(32);
    brokenGridDecorators.reserve(64);
    tileBreakCache.reserve(64);
    tilePoofCache.reserve(64);
}

void TileBreaker::Initialize(IPuzzleGrid& grid, TileMatcher& tileMatcher, IGridAnimator* animator,
                             GridDecorators& gridDecorators) {
    puzzleGrid = &grid;
    matcher = &tileMatcher;
    gridAnimator = animator;
    decorators = &gridDecorators;
}

// Belongs between runs: `tileBreakCache` is emptied here and not after the animations, so its
// records would otherwise be shown again by the next run.
void TileBreaker::ClearCache() {
    tileMatches.clear();
    brokenTiles.clear();
    brokenDecorators.clear();
    tileBreakCache.clear();
}

// Without an animator the default timing applies, so delays can still be worked out.
BreakTiming TileBreaker::SettingsFor(TileType breakType) const {
    return gridAnimator ? gridAnimator->GetBreakSettings(breakType) : BreakTiming{};
}

float TileBreaker::GetInterval(Int2 origin, Int2 cell, TileBreakDelayType delayType, float interval) const {
    if (IGridAnimator::SkipAnimations()) return 0;

    const Int2 d = cell - origin;
    const auto length = static_cast<float>(std::sqrt(double(d.x) * d.x + double(d.y) * d.y));
    const int width = puzzleGrid->GridWidth();
    const int height = puzzleGrid->GridHeight();
    // The sweeps use the origin only to pick the axis; the distance itself runs from a board edge.
    // A tie goes to the vertical.
    const bool acrossWins = std::abs(d.x) > std::abs(d.y);
    const auto sweep = [acrossWins](int across, int up) {
        return static_cast<float>(acrossWins ? across : up);
    };

    float factor = 0;
    switch (delayType) {
    case TileBreakDelayType::Simultaneous:
        factor = 0;
        break;
    // A cell 3 across and 4 up from the origin gives 5 here, and 4 under `Square`.
    case TileBreakDelayType::Circle:
    case TileBreakDelayType::Diamond:
        factor = length;
        break;
    case TileBreakDelayType::Square:
        factor = static_cast<float>(std::max(std::abs(d.x), std::abs(d.y)));
        break;
    case TileBreakDelayType::SweepDownRight:
        // On a board 9 high, measured vertically, row 8 gives 1 and row 0 gives 9, so the top goes
        // first.
        factor = sweep(cell.x, height - cell.y);
        break;
    case TileBreakDelayType::SweepDownLeft:
        factor = sweep(width - cell.x, height - cell.y);
        break;
    case TileBreakDelayType::SweepUpRight:
        factor = sweep(width - cell.x, cell.y);
        break;
    case TileBreakDelayType::SweepUpLeft:
        factor = sweep(cell.x, cell.y);
        break;
    }
    return factor * interval;
}

void TileBreaker::BreakTilesInMatches(const std::vector<TileMatch>& matches) {
    tileMatches.insert(tileMatches.end(), matches.begin(), matches.end());
    // The first pass joins the given matches with the waiting requests. Later passes have only
    // requests to go on, since `ResolveBrokenTiles` empties the list.
    while (true) {
        ResolveSpecialMatches();
        if (tileMatches.empty()) break;
        ResolveBrokenTiles();
    }
    ResolveBreakAnimations();
}

void TileBreaker::BreakWithoutTransforms(const std::vector<TileMatch>& matches) {
    BreakTilesInMatches(matches);
}

void TileBreaker::ResolveSpecialMatches() {
    if (matcher->GetPoofBreaks().empty() && matcher->GetSpecialBreaks().empty()) return;

    std::vector<IPuzzleTile*> snapshot = puzzleGrid->GetAllTiles(false);
    // Poofs go first: they skip tiles already in a match, and would lose those that the special
    // breaks had taken.
    ResolvePoofs(snapshot);
    ResolveSpecialBreaks(snapshot);
    // Requests also reach cells without a tile, where only grid decorators are left to break.
    if (!matcher->GetSpecialBreaks().empty()) ResolveSpecialBreaks(puzzleGrid->GetEmptyGridSpaces());
    matcher->ClearSpecialBreaks();
}

void TileBreaker::ResolvePoofs(const std::vector<IPuzzleTile*>& snapshot) {
    for (const TilePoofMessage& poof : matcher->GetPoofBreaks()) {
        for (IPuzzleTile* tile : snapshot) {
            // Skipping matched tiles also keeps a second poof from taking a tile that an earlier
            // one has just added.
            if (!IsValid(tile) || InAnyMatch(tileMatches, tile) || !poof.Matches(*tile)) continue;
            tileMatches.emplace_back(*tile, tile->Position(), TileType::Basic, 0.0f);
            tilePoofCache.push_back({poof.sourceTile, TileHandle(tile)});
        }
    }
}

void TileBreaker::ResolveSpecialBreaks(std::vector<IPuzzleTile*>& snapshot) {
    for (const TileBreakMessage& request : matcher->GetSpecialBreaks()) {
        for (IPuzzleTile*& tile : snapshot) {
            // Tiles already in a match are accepted here, unlike in `ResolvePoofs`, so one tile
            // can take two hits in a run.
            if (!tile || tile->IsEmpty()) continue;
            if (!request.Matches(*tile) && !request.MatchesPosition(tile->Position())) continue;

            // A negative coordinate means no origin was given. The tile then becomes its own
            // origin, which makes the delays that grow with distance 0.
            const Int2 origin =
                request.origin.x < 0 || request.origin.y < 0 ? tile->Position() : request.origin;
            tileMatches.emplace_back(*tile, origin, request.breakType, 0.0f);
            // Blanking the entry means that a tile fitting several requests is taken once, by the
            // first.
            tile = nullptr;
        }
    }
}

void TileBreaker::ResolveSpecialBreaks(std::vector<Int2> emptyCells) {
    for (const TileBreakMessage& request : matcher->GetSpecialBreaks()) {
        // Walks from the back, so erasing an entry does not shift those still to come. The erase
        // keeps a later request from taking the same cell again.
        for (auto index = static_cast<std::ptrdiff_t>(emptyCells.size()) - 1; index >= 0; --index) {
            const Int2 cell = emptyCells[static_cast<std::size_t>(index)];
            if (!request.MatchesPosition(cell)) continue;

            const BreakTiming timing = SettingsFor(request.breakType);
            const float delay =
                GetInterval(cell, cell, timing.delayType, timing.interval) + timing.startDelay;
            BreakDecoratorAtPosition(cell, delay, GridDecoratorType::Any);
            emptyCells.erase(emptyCells.begin() + index);
        }
    }
}

void TileBreaker::ResolveBrokenTiles() {
    std::vector<TileBreakData> passRecords;
    BreakTiles(passRecords);
    // Sent before the clear, so the message carries the pass's matches, with the obstacles hit
    // beside them.
    MessageCenter::QueueMessage<MessageID::TileChain>(
        TileChain{.ChainCount = puzzleGrid->ChainCount(), .Matches = tileMatches, .UniqueTiles = passRecords},
        Delivery::Immediate);
    tileMatches.clear();
}

void TileBreaker::BreakTiles(std::vector<TileBreakData>& passRecords) {
    // Obstacles hit beside a match join the pass's matches, so the walk is over a copy.
    const std::vector<TileMatch> matches = tileMatches;
    for (const TileMatch& match : matches) {
        const BreakTiming timing = SettingsFor(match.breakOriginType);
        for (IPuzzleTile* tile : match.Tiles) {
            tile->SetTileScore(TileScoreUtils::CalculateTileScore(*tile, match, puzzleGrid->ChainCount()));

            // For example, a match delay of 0.1, two cells at 0.05 each and a start delay of 0.2
            // give 0.4 seconds.
            const float delay =
                match.breakDelay +
                GetInterval(match.origin, tile->Position(), timing.delayType, timing.interval) +
                timing.startDelay;
            // A local object, not a reference into the lists: the calls below add to those lists,
            // and their growth would leave such a reference dangling.
            const TileBreakData record(*tile, delay);
            brokenTiles.push_back(record);
            passRecords.push_back(record);

            // Only matches of three or more strike their neighbours, so the one-tile matches made
            // for poofs and special breaks do not.
            if (match.Count() > 2) BreakAdjacentObstacles(record, passRecords);
            // Two matches of a pass may hold the same tile; the second adds a record but does not
            // break it again.
            if (tile->IsBroken()) continue;

            if (tile->Decorator()) {
                // The tile takes the hit only when its decorator is broken by it; a decorator that
                // holds out shields the tile.
                if (BreakDecorator(*tile, match, delay)) BreakTile(record, match);
            } else {
                BreakTile(record, match);
            }
        }
    }
}

void TileBreaker::BreakTile(const TileBreakData& record, const TileMatch& match) {
    IPuzzleTile& tile = *record.targetTile;
    if (tile.Break(match)) tileBreakCache.push_back(record);

    // The kind comes from the record, made before `Break`. `Lockbox` is 17 and shares bit 1 with
    // `Jail`, so a tile carrying either leaves a barrier in place and lets only fog break.
    const bool shielded = TileExtensions::IsTypeMatch(record.TileType, TileType::PlateObstacle) ||
                          TileExtensions::HasDecorator(tile, TileDecoratorType::Jail);
    BreakDecoratorAtPosition(tile.Position(), record.delay,
                             shielded ? GridDecoratorType::Fog : GridDecoratorType::Any);
}

bool TileBreaker::BreakDecorator(IPuzzleTile& tile, const TileMatch& match, float delay) {
    ITileDecorator* decorator = tile.Decorator();
    // Recorded before `Break`, so the type, graphic and life are those from before the hit.
    brokenDecorators.push_back({.original = tile,
                                .DecoratorType = tile.DecoratorType(),
                                .TileGraphic = tile.TileGraphic(),
                                .Life = tile.TileLife(),
                                .delay = delay});
    if (decorator->Break(match)) BreakDecoratorAtPosition(tile.Position(), delay, GridDecoratorType::Fog);
    // The decorator can still be asked after it has broken away, because the pool keeps its
    // objects alive until its own end.
    return decorator->IsBroken();
}

// Covers the whole run and not just the pass, because `brokenTiles` is not emptied between passes.
bool TileBreaker::Recorded(const IPuzzleTile& tile) const {
    return std::ranges::any_of(brokenTiles,
                               [&tile](const TileBreakData& record) { return record.targetTile.Is(&tile); });
}

void TileBreaker::BreakAdjacentObstacles(const TileBreakData& record,
                                         std::vector<TileBreakData>& passRecords) {
    const IPuzzleTile& broken = *record.targetTile;
    for (IPuzzleTile* neighbour : puzzleGrid->GetAdjacentTiles(broken.Position())) {
        // Obstacles are known by their colour. One that already has a record in this run is passed
        // over, so several matched tiles around it cause a single hit.
        if (!HasAny(neighbour->Color(), TileColor::Obstacle) || Recorded(*neighbour)) continue;

        const TileMatch hit(*neighbour, broken.Position(), TileType::Basic, record.delay);
        neighbour->Break(hit);

        const TileBreakData hitRecord(*neighbour, record.delay);
        brokenTiles.push_back(hitRecord);
        tileBreakCache.push_back(hitRecord);
        passRecords.push_back(hitRecord);
        // Adds the obstacle to the chain message. The caller walks a copy, so it is not broken a
        // second time there.
        tileMatches.push_back(hit);
        BreakDecoratorAtPosition(neighbour->Position(), record.delay, GridDecoratorType::Fog);
    }
}

void TileBreaker::BreakDecoratorAtPosition(Int2 cell, float delay, GridDecoratorType types) {
    for (IGridDecorator* decorator : decorators->BreakDecoratorAtPosition(cell, types)) {
        brokenGridDecorators.push_back({.original = Handle<IGridDecorator>(decorator),
                                        .DecoratorType = decorator->DecoratorType(),
                                        .Graphic = decorator->Graphic(),
                                        .Life = decorator->Life(),
                                        .delay = delay});
    }
}

void TileBreaker::ResolveBreakAnimations() {
    if (brokenTiles.empty() && brokenDecorators.empty()) return;

    if (gridAnimator) {
        SoundGroup sound;
        if (!matchSounds.empty()) {
            const int last = static_cast<int>(matchSounds.size()) - 1;
            // Chain 1 takes the first group. With 3 groups, chain 5 asks for index 4 and gets 2,
            // the last.
            sound = matchSounds[static_cast<std::size_t>(std::clamp(puzzleGrid->ChainCount() - 1, 0, last))];
        }

        // Every record is one hit. An obstacle hit beside a match and again by a special in the same run has
        // two, and its view needs both: with one it would show a life left and stay where its tile has gone.
        const std::vector<TileBreakData>& shown = tileBreakCache;

        if (tilePoofCache.empty()) {
            gridAnimator->AnimateTileBreak(shown, brokenDecorators, brokenGridDecorators, sound);
        } else {
            // Only the first poof's origin gets the poof animation; tiles poofed from another
            // origin go into `rest` and break as usual.
            const TileHandle origin = tilePoofCache.front().originTile;
            std::vector<TilePoof> fromOrigin;
            for (const TilePoof& poof : tilePoofCache) {
                if (poof.originTile == origin) fromOrigin.push_back(poof);
            }
            const auto inPoof = [&](const TileHandle& tile, const std::vector<TilePoof>& poofs) {
                return std::ranges::any_of(poofs, [&tile](const TilePoof& poof) {
                    return poof.originTile == tile || poof.targetTile == tile;
                });
            };

            std::vector<TileBreakData> originRecord;
            if (IPuzzleTile* originTile = origin.Get()) originRecord.emplace_back(*originTile, 0.0f);
            gridAnimator->AnimateTileBreak(originRecord, {}, {}, sound);
            gridAnimator->AnimateTilePoof(fromOrigin, {});

            std::vector<TileBreakData> rest;
            for (const TileBreakData& record : shown) {
                // Leaves out what the two calls above have shown, so those tiles are not animated
                // twice.
                if (!inPoof(record.targetTile, fromOrigin)) rest.push_back(record);
            }
            std::vector<TileDecoratorBreakData> restDecorators;
            for (const TileDecoratorBreakData& record : brokenDecorators) {
                if (!inPoof(record.original, tilePoofCache)) restDecorators.push_back(record);
            }
            if (!rest.empty() || !restDecorators.empty() || !brokenGridDecorators.empty()) {
                gridAnimator->AnimateTileBreak(rest, restDecorators, brokenGridDecorators, sound);
            }
        }
    }

    // Done without an animator too. Emptying `brokenTiles` lets `BreakAdjacentObstacles` strike
    // the same obstacles again in the next run.
    tilePoofCache.clear();
    brokenDecorators.clear();
    brokenTiles.clear();
    brokenGridDecorators.clear();
}

} // namespace varelon
