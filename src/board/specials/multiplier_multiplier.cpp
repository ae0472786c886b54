/*
 * Turns one plain neighbour of a multiplier into another multiplier after a move that broke none.
 * A move raises `spreadMultiplier`, the break of a multiplier lowers it, and the end of the grid's
 * animations acts on what is left. The listeners for these three exist only between board start
 * and board completion or quit, while those that follow the board itself stay from construction
 * until the quit.
 */
#include "board/specials/multiplier_multiplier.h"

#include "board/grid/puzzle_grid.h"
#include "core/messages/message_center.h"
#include "platform/library/random.h"

namespace varelon {

MultiplierMultiplier::MultiplierMultiplier(SoundGroup spawnSound) : spawnSound(std::move(spawnSound)) {
    MessageCenter::AddListener<MessageID::PuzzleGridReady>(
        *this, [this](const Handle<PuzzleGrid>& grid) { puzzleGrid = grid; });
    MessageCenter::AddListener<MessageID::BoardStarted>(*this, [this] { Arm(); });
    MessageCenter::AddListener<MessageID::BoardComplete>(*this, [this] { Disarm(); });
    MessageCenter::AddListener<MessageID::BoardQuit>(*this, [this] {
        Disarm();
        MessageCenter::RemoveListener<MessageID::PuzzleGridReady>(*this);
        MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
        MessageCenter::RemoveListener<MessageID::BoardComplete>(*this);
        MessageCenter::RemoveListener<MessageID::BoardQuit>(*this);
    });
}

MultiplierMultiplier::~MultiplierMultiplier() = default;

void MultiplierMultiplier::Arm() {
    // Clears the listeners of an earlier start first, so a board started again does not end up
    // with two of each.
    Disarm();
    MessageCenter::AddListener<MessageID::TileMoved>(*this, [this] { spreadMultiplier = true; });
    MessageCenter::AddListener<MessageID::SpecialClear>(*this, [this](const TileHandle& tile) {
        const IPuzzleTile* broken = tile.Get();
        // Tests the type the tile broke with. A handle whose tile is gone leaves the flag as it
        // was.
        if (broken && TileExtensions::IsTypeMatch(broken->SpecialBreakType(), TileType::Multiplier)) {
            spreadMultiplier = false;
        }
    });
    MessageCenter::AddListener<MessageID::GridAnimationComplete>(*this, [this] {
        if (!spreadMultiplier) return;
        Spread();
        // One move spreads at most once: later animation ends do nothing until another tile move
        // raises the flag.
        spreadMultiplier = false;
    });
}

void MultiplierMultiplier::Disarm() {
    MessageCenter::RemoveListener<MessageID::TileMoved>(*this);
    MessageCenter::RemoveListener<MessageID::SpecialClear>(*this);
    MessageCenter::RemoveListener<MessageID::GridAnimationComplete>(*this);
}

void MultiplierMultiplier::Spread() {
    PuzzleGrid* grid = puzzleGrid.Get();
    if (!grid) return;

    const std::vector<IPuzzleTile*> multipliers = grid->GetAllTilesOfType(TileType::Multiplier);
    if (multipliers.empty()) return;

    std::vector<IPuzzleTile*> candidates;
    for (IPuzzleTile* tile : grid->GetAllTiles(false)) {
        // Only exactly `Basic` tiles qualify, so specials and obstacles are never overwritten.
        // Jailed tiles are dropped by the next test.
        if (tile->SpecialType() != TileType::Basic) continue;
        if (TileExtensions::HasDecorator(*tile, TileDecoratorType::Jail)) continue;
        const bool beside = std::ranges::any_of(multipliers, [tile](const IPuzzleTile* multiplier) {
            return tile->Position().DistanceTo(multiplier->Position()) == 1;
        });
        if (beside) candidates.push_back(tile);
    }
    // Must come before the random pick, which needs at least one candidate to index.
    if (candidates.empty()) return;

    IPuzzleTile* chosen =
        candidates[static_cast<std::size_t>(SharedRandom().Next(static_cast<int>(candidates.size())))];
    // The copy comes from the first multiplier in the grid's list, which need not be the one
    // beside the chosen tile.
    const TileData value = multipliers.front()->Clone();
    // Matching by address limits the transform to the chosen tile, even where others have the same
    // colour and type.
    TileTransformMessage::SendImmediate(
        value, [chosen](const IPuzzleTile& tile) { return &tile == chosen; }, nullptr, spawnSound);
    // The transform is only a request until the board resolves, so a resolve is started here
    // rather than left to the next move.
    grid->ManualResolve();
    MessageCenter::QueueMessage<MessageID::MultiplierSpawned>(value);
}

} // namespace varelon
