/*
 * Holds the tiles of the running board and passes each change through a set of workers that find
 * matches, break tiles, make specials, and drop and spawn tiles. StartBoard loads graphics, fills
 * the grid and only then announces the board. A swap, a forced break or a shuffle leads to
 * Resolve, which does one round of breaking and refilling, and Cascade repeats it once a frame
 * until nothing matches. A settled board is then checked for a possible move; one without is
 * shuffled, and if that fails the player is offered a restart or the way out. The workers keep
 * caches between steps, so the points where ClearCache runs are part of the logic.
 */
#include "board/grid/puzzle_grid.h"

#include "board/animation/grid_animator_interface.h"
#include "board/grid/board_host.h"
#include "board/grid/tile_graphics_loader.h"
#include "board/input/grid_input.h"
#include "board/scoring/tile_score_utils.h"
#include "board/workers/board_shuffler.h"
#include "core/messages/message_center.h"
#include "core/notifications/notification_builder.h"
#include "platform/library/random.h"

namespace varelon {
namespace {

using TileExtensions::IsValid;

// Walks column by column, each from y 0 upwards. The predicate is also called for cells that hold
// no tile, so it must accept null. The pointers returned are not owned, and they go stale when the
// grid changes.
template <class Predicate>
std::vector<IPuzzleTile*> Collect(const TileGrid& grid, Predicate keep) {
    std::vector<IPuzzleTile*> tiles;
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            if (IPuzzleTile* tile = grid.At(x, y); keep(tile)) tiles.push_back(tile);
        }
    }
    return tiles;
}

// An empty list gives null before a random index is drawn, so callers must expect null when
// nothing fits.
IPuzzleTile* PickAny(const std::vector<IPuzzleTile*>& tiles) {
    if (tiles.empty()) return nullptr;
    return tiles[static_cast<std::size_t>(SharedRandom().Next(static_cast<int>(tiles.size())))];
}

} // namespace

// The animator, the host and the tile loader may be null; each is tested before this class uses
// it.
PuzzleGrid::PuzzleGrid(IGridAnimator* animator, IBoardHost* host, ITileGraphicsLoader* tileLoader,
                       Settings settings)
    : gridAnimator(animator),
      host(host),
      tileLoader(tileLoader),
      defaultShuffleSound(std::move(settings.defaultShuffleSound)),
      specialMadeSound(std::move(settings.specialMadeSound)),
      tilePool(*this),
      gridDecorators(*this),
      tileBreaker(std::move(settings.matchSounds)),
      tileMover(std::move(settings.tileSwapSound), std::move(settings.invalidSwapSound)),
      tileHintFinder(tileMatcher) {
    // The workers are connected in the body, once every member has been constructed, because they
    // are handed references to one another.
    tileBreaker.Initialize(*this, tileMatcher, gridAnimator, gridDecorators);
    tileSpawner.Initialize(tilePool, *this, tileMatcher, gridAnimator);
    tileMover.Initialize(tileMatcher, *this, tileSpawner, gridAnimator);
    tileTransformer.Initialize(*this, tileMover, tileMatcher, tileSpawner, gridAnimator);
}

PuzzleGrid::~PuzzleGrid() = default;

void PuzzleGrid::OnDestroy() {
    RemoveBoardListeners();
    // Removed separately because RemoveBoardListeners leaves it out: only PanicExit adds this
    // listener, while it waits to show the dialog.
    MessageCenter::RemoveListener<MessageID::GridAnimationComplete>(*this);
}

void PuzzleGrid::AttachInput(GridInput& input) {
    gridInput = &input;
}

// Without a board the grid reports a size of 1 by 1, never 0.
int PuzzleGrid::GridWidth() const {
    return boardData ? boardData->data.gridWidth : 1;
}

int PuzzleGrid::GridHeight() const {
    return boardData ? boardData->data.gridHeight : 1;
}

IPuzzleTile* PuzzleGrid::GetTileAtPoint(Int2 cell) const {
    return TileExtensions::TileAtPoint(grid, cell);
}

bool PuzzleGrid::InsideGrid(Int2 cell) const {
    return TileExtensions::ContainsPoint(grid, cell);
}

// A column outside the board gives 0, and so does every column before a board is created or after
// it is cleaned up.
int PuzzleGrid::GetBottomOfColumn(int x) const {
    return x >= 0 && x < static_cast<int>(bottomPoints.size()) ? bottomPoints[static_cast<std::size_t>(x)]
                                                               : 0;
}

// Cells are one unit wide with the origin at the corner, so a board of 8 by 9 has its centre at
// (4, 4.5).
Vec3 PuzzleGrid::GridCenterPoint() const {
    return {GridWidth() * 0.5f, GridHeight() * 0.5f, 0};
}

std::vector<PuzzleGrid::EditorMarker> PuzzleGrid::EditorMarkers() const {
    const auto colorOf = [](TileColor color) {
        switch (color) {
        case TileColor::Red:
            return Color{1, 0, 0};
        case TileColor::Black:
            return Color{0, 0, 0};
        case TileColor::Green:
            return Color{0, 1, 0};
        case TileColor::Purple:
            return Color{0.6f, 0.14f, 0.61f};
        case TileColor::Orange:
            return Color{1, 0.51f, 0.09f};
        case TileColor::Yellow:
            return Color{1, 0.92f, 0.16f};
        case TileColor::Obstacle:
            return Color{0.5f, 0.5f, 0.5f};
        default:
            // A tile of no one colour, such as a colour clear, is marked in white.
            return Color{};
        }
    };

    std::vector<EditorMarker> markers;
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            const IPuzzleTile* tile = grid.At(x, y);
            if (!tile) continue;
            // The half unit moves the marker from the cell's corner to its middle: cell (2, 3) is
            // marked at (2.5, 3.5).
            markers.push_back({.centre = {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0},
                               .color = colorOf(tile->Color()).WithAlpha(0.5f)});
        }
    }
    return markers;
}

// Returns a cache that the next call clears and fills again. A caller that needs the list for
// longer must copy it.
const std::vector<Int2>& PuzzleGrid::GetEmptyGridSpaces() {
    positionCache.clear();
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            if (!grid.At(x, y)) positionCache.emplace_back(x, y);
        }
    }
    return positionCache;
}

std::vector<IPuzzleTile*> PuzzleGrid::QueryGrid(const std::function<bool(IPuzzleTile*)>& predicate) const {
    return Collect(grid, predicate);
}

// With includeInvalid the predicate keeps every cell, so the result can hold null for cells
// without a tile.
std::vector<IPuzzleTile*> PuzzleGrid::GetAllTiles(bool includeInvalid) const {
    return Collect(grid,
                   [includeInvalid](const IPuzzleTile* tile) { return includeInvalid || IsValid(tile); });
}

std::vector<IPuzzleTile*> PuzzleGrid::GetAllTilesOfType(TileType type) const {
    return Collect(grid, [type](const IPuzzleTile* tile) {
        return IsValid(tile) && TileExtensions::IsType(*tile, type);
    });
}

std::vector<IPuzzleTile*> PuzzleGrid::GetAllTilesOfColor(TileColor color) const {
    return Collect(grid, [color](const IPuzzleTile* tile) {
        return IsValid(tile) && TileExtensions::IsColor(*tile, color);
    });
}

std::vector<IPuzzleTile*> PuzzleGrid::GetAdjacentTiles(Int2 cell) const {
    std::vector<IPuzzleTile*> tiles;
    for (const Int2 offset : kAdjacencyMatrix) {
        if (IPuzzleTile* tile = GetTileAtPoint(cell + offset); IsValid(tile)) tiles.push_back(tile);
    }
    return tiles;
}

// Basic tiles held by a decorator are left out.
std::vector<IPuzzleTile*> PuzzleGrid::GetAdjacentBasicTiles(Int2 cell) const {
    std::vector<IPuzzleTile*> tiles;
    for (IPuzzleTile* tile : GetAdjacentTiles(cell)) {
        if (TileExtensions::IsType(*tile, TileType::Basic) && !tile->Decorator()) tiles.push_back(tile);
    }
    return tiles;
}

// Joins the neighbours' colours as flags, so a red and a green neighbour give a value with both
// set. Unlike GetAdjacentTiles, it does not ask whether a tile is valid.
TileColor PuzzleGrid::GetAdjacentTileColors(Int2 cell) const {
    TileColor colors = TileColor::None;
    for (const Int2 offset : kAdjacencyMatrix) {
        if (const IPuzzleTile* tile = GetTileAtPoint(cell + offset)) colors |= tile->Color();
    }
    return colors;
}

// Draws from basic tiles only, so a special of the same colour is never picked. Null when there is
// none.
IPuzzleTile* PuzzleGrid::GetRandomTileOfColor(TileColor color) const {
    return PickAny(Collect(grid, [color](const IPuzzleTile* tile) {
        return IsValid(tile) && TileExtensions::IsType(*tile, TileType::Basic) &&
               TileExtensions::IsColor(*tile, color);
    }));
}

IPuzzleTile* PuzzleGrid::GetRandomBasicTile() const {
    return PickAny(Collect(grid, [](const IPuzzleTile* tile) {
        return IsValid(tile) && TileExtensions::IsType(*tile, TileType::Basic);
    }));
}

IGridDecorator* PuzzleGrid::GetGridDecoratorAtPosition(Int2 cell) const {
    return gridDecorators.GetGridDecorator(cell);
}

GridDecoratorType PuzzleGrid::GetGridDecoratorTypeAtPosition(Int2 cell) const {
    const IGridDecorator* decorator = GetGridDecoratorAtPosition(cell);
    return decorator ? decorator->DecoratorType() : GridDecoratorType::None;
}

std::vector<TileMatch>& PuzzleGrid::GetAllMatchesInGrid() {
    return tileMatcher.FindMatchesInGrid(grid);
}

// Matches already recorded in the matcher, such as those BreakTiles adds, count without a search
// of the grid.
bool PuzzleGrid::ScanForMatches() {
    return tileMatcher.AnyMatches() || !GetAllMatchesInGrid().empty();
}

void PuzzleGrid::StartBoard(std::shared_ptr<PuzzleBoard> board) {
    MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);
    MessageCenter::QueueMessage<MessageID::PuzzleGridReady>(*this);
    RestartSequence(starting, StartWhenLoaded(std::move(board)));
}

// The board is taken by value, which keeps it alive across the waits. CleanupBoard stops this
// sequence, so a board that is left while loading does not start.
Sequence PuzzleGrid::StartWhenLoaded(std::shared_ptr<PuzzleBoard> board) {
    co_await NextFrame();
    if (tileLoader && !tileLoader->IsLoaded()) co_await tileLoader->PreloadAllTileGraphics();
    RunBoard(std::move(board));
}

// Several steps depend on this order: boardData comes before CreateBoard, which takes the size
// from it, and BoardStarted goes out last, so goals that count tiles when they are set up find a
// filled grid.
void PuzzleGrid::RunBoard(std::shared_ptr<PuzzleBoard> board) {
    ClearCache();
    generation = 0;
    boardData = std::move(board);
    // Lowered before ValidateBoardState, which can raise them again if the new board has no move.
    // CleanupBoard leaves noMovesDialogShown alone, so this is where the dialog becomes possible
    // again.
    noMovesExitPending = false;
    noMovesDialogShown = false;
    CreateBoard();
    tileSpawner.StartBoard(boardData);

    // Cleared before the first fill, so that a flag left set by a tool cannot strand the new tiles above
    // the board.
    IGridAnimator::SetSkipAnimationsFlag(false);
    PopulateBoard();
    if (gridInput) {
        gridInput->Reset();
        gridInput->Activate();
    }
    ValidateBoardState();

    // One message id carries two payload types here, and each has its own listener.
    MessageCenter::AddListener<MessageID::BreakTiles, TileBreakMessage>(
        *this, [this](const TileBreakMessage& request) { SpecialActivation(request); });
    MessageCenter::AddListener<MessageID::BreakTiles, TilePoofMessage>(
        *this, [this](const TilePoofMessage& request) { SpecialActivation(request); });
    MessageCenter::AddListener<MessageID::TransformTiles>(
        *this, [this](const TileTransformMessage& request) { SpecialActivation(request); });
    MessageCenter::AddListener<MessageID::StartPuzzleFlurry>(*this, &PuzzleGrid::FlurryStarted);
    MessageCenter::AddListener<MessageID::PuzzleFlurryComplete>(*this, &PuzzleGrid::FlurryComplete);
    MessageCenter::AddListener<MessageID::AbilityShuffle>(*this, &PuzzleGrid::OnAbilityShuffle);
    MessageCenter::AddListener<MessageID::ResetPuzzle>(*this, [this](bool reset) { ResetBoard(reset); });
    MessageCenter::AddListener<MessageID::BoardQuit>(*this, [this](bool quit) { ExitBoard(quit); });

    MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
    MessageCenter::QueueMessage<MessageID::BoardStarted>(boardData);
}

void PuzzleGrid::CreateBoard() {
    grid = TileGrid(GridWidth(), GridHeight());
    bottomPoints.assign(static_cast<std::size_t>(GridWidth()), 0);
}

// The bottom of a column is its first cell that is not an empty tile. With empty tiles at y 0 and
// 1 and a basic one at 2, it is 2; a column made only of empty tiles gets 0.
void PuzzleGrid::PopulateBoard() {
    tileSpawner.PopulateBoard(grid);
    gridDecorators.PopulateDecorators(*boardData);
    for (int x = 0; x < grid.Width(); ++x) {
        int y = 0;
        while (y < grid.Height() && grid.At(x, y) && grid.At(x, y)->IsEmpty()) {
            ++y;
        }
        bottomPoints[static_cast<std::size_t>(x)] = y < grid.Height() ? y : 0;
    }
}

void PuzzleGrid::RemoveBoardListeners() {
    MessageCenter::RemoveListener<MessageID::BreakTiles>(*this);
    MessageCenter::RemoveListener<MessageID::TransformTiles>(*this);
    MessageCenter::RemoveListener<MessageID::StartPuzzleFlurry>(*this);
    MessageCenter::RemoveListener<MessageID::PuzzleFlurryComplete>(*this);
    MessageCenter::RemoveListener<MessageID::AbilityShuffle>(*this);
    MessageCenter::RemoveListener<MessageID::ResetPuzzle>(*this);
    MessageCenter::RemoveListener<MessageID::BoardQuit>(*this);
}

// The sequences stop first because they work on the grid taken apart below. The grid is replaced
// only after its tiles have been cleaned up, and clearing boardData makes later swaps and resolves
// return at once.
void PuzzleGrid::CleanupBoard() {
    cascade.Stop();
    starting.Stop();
    if (gridInput) gridInput->Deactivate();
    gridDecorators.CleanupDecorators();
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            IPuzzleTile* tile = grid.At(x, y);
            if (!tile) continue;
            // A tile with a graphic is cleaned up through that graphic; only a tile without one is
            // called directly.
            if (ITileGraphic* graphic = tile->TileGraphic()) {
                graphic->Cleanup();
            } else {
                tile->Cleanup();
            }
        }
    }
    grid = TileGrid();
    bottomPoints.clear();
    boardData.reset();
    RemoveBoardListeners();
    MessageCenter::RemoveListener<MessageID::GridAnimationComplete>(*this);
    noMovesExitPending = false;
    generation = 0;
    chainCount = 0;
}

// Delivered at once, so that listeners hear of the end while the board still exists. A second call
// finds no boardData and sends nothing. The argument has no effect.
void PuzzleGrid::ExitBoard(bool) {
    if (boardData) MessageCenter::QueueMessage<MessageID::BoardComplete>(boardData, Delivery::Immediate);
    CleanupBoard();
}

void PuzzleGrid::BoardFailed() {
    ExitBoard(false);
}

void PuzzleGrid::BoardComplete() {
    ExitBoard(false);
}

void PuzzleGrid::ResetBoard(bool reset) {
    if (!reset) return;
    MessageCenter::QueueMessage<MessageID::BoardComplete>(boardData, Delivery::Immediate);
    // Held here because CleanupBoard lets go of boardData. StartBoard must come after the cleanup,
    // which would otherwise stop the new start sequence.
    std::shared_ptr<PuzzleBoard> level = boardData;
    CleanupBoard();
    StartBoard(std::move(level));
}

// Returns whether the swap stood. Only a player's swap that stood is counted and sent as
// TileMoved, which is what costs a turn in the goal keeper; a rejected swap is free.
bool PuzzleGrid::TrySwapTiles(Int2 origin, Int2 destination, bool isPlayerMove) {
    if (!boardData) return false;
    chainCount = 0;
    if (isPlayerMove) TileScoreUtils::SetScoreOverride(TileScoreUtils::NO_OVERRIDE);

    const bool stood = tileMover.SwapTiles(grid, origin, destination);
    if (stood && isPlayerMove) {
        ++moveCount;
        MessageCenter::QueueMessage<MessageID::TileMoved>(moveCount);
    }
    return stood;
}

// Starts a cascade only when there is something to resolve. Otherwise the board is already at rest
// and is checked for a possible move straight away.
void PuzzleGrid::TryResolve() {
    if (ScanForMatches()) {
        RestartSequence(cascade, Cascade());
    } else {
        ValidateBoardState();
    }
}

// Starts the cascade without looking for matches first; a first Resolve that finds nothing ends
// it.
void PuzzleGrid::ManualResolve() {
    RestartSequence(cascade, Cascade());
}

// One round per frame. The scan after each round decides: another match goes round again, none
// hands the settled board to ValidateBoardState.
Sequence PuzzleGrid::Cascade() {
    while (Resolve()) {
        co_await NextFrame();
        if (!ScanForMatches()) {
            ValidateBoardState();
            co_return;
        }
    }
}

// Runs the whole chain within one call, with no frames between rounds and no check for a possible
// move at the end.
void PuzzleGrid::ImmediateResolve() {
    while (Resolve()) {
    }
}

// One round of the chain; false means there was nothing to do. Callers set chainCount to 0 first,
// so the round after a swap counts 1 and a match made by the tiles that fell counts 2.
bool PuzzleGrid::Resolve() {
    if (!boardData) return false;
    ++generation;
    ++chainCount;

    const bool transformed = ResolveTransformationEffects();
    // Copied, because the matcher hands out a reference to its own list and the steps below search
    // again and clear its cache.
    const std::vector<TileMatch> matches = tileMatcher.FindMatchesInGrid(grid);
    // A transformation alone is enough to go on: it may have broken tiles, and the gaps still have
    // to be filled.
    if (!transformed && !tileMatcher.AnyMatches()) return false;

    tileBreaker.BreakTilesInMatches(matches);
    tileTransformer.ProcessMatchesForTransforms(grid, matches, specialMadeSound);
    ClearCache();
    // Run again for transformations set up by the matches just processed. Dropping comes after it,
    // so the gaps from both are filled together.
    ResolveTransformationEffects();
    DropAndSpawnTiles();
    return true;
}

// When nothing was transformed it returns before ClearCache, so matches recorded in advance are
// still there for Resolve.
bool PuzzleGrid::ResolveTransformationEffects() {
    if (!tileTransformer.ResolveTransformations(grid)) return false;

    const std::vector<TileMatch> matches = tileMatcher.FindMatchesInGrid(grid);
    if (tileMatcher.AnyMatches()) tileBreaker.BreakTilesInMatches(matches);
    ClearCache();
    return true;
}

void PuzzleGrid::DropAndSpawnTiles() {
    tileMover.DropAndSpawnTiles(grid);
}

void PuzzleGrid::SpawnNewTiles() {
    const std::vector<TileMove>& spawned = tileSpawner.SpawnMissingTiles(grid);
    if (gridAnimator && !spawned.empty()) gridAnimator->AnimateTileCreation(spawned, {});
}

void PuzzleGrid::ClearCache() {
    tileSpawner.ClearCache();
    tileMover.ClearCache();
    tileMatcher.ClearMatchCache();
    tileTransformer.ClearCache();
    tileBreaker.ClearCache();
    tileHintFinder.ClearCache();
}

// Changes the caller's list by removing null entries and tiles outside the grid. The rest are
// recorded as matches although they need not line up, which makes TryResolve start a cascade.
void PuzzleGrid::BreakTiles(std::vector<IPuzzleTile*>& tiles) {
    std::erase_if(tiles, [this](const IPuzzleTile* tile) { return !tile || !InsideGrid(tile->Position()); });
    chainCount = 0;
    for (IPuzzleTile* tile : tiles) {
        tileMatcher.AddMatch(TileMatch(*tile, tile->Position(), TileType::Basic, 0));
    }
    TryResolve();
}

void PuzzleGrid::BreakTileAtPosition(Int2 cell) {
    IPuzzleTile* tile = GetTileAtPoint(cell);
    if (!IsValid(tile)) return;
    chainCount = 0;
    tileMatcher.AddMatch(TileMatch(*tile, cell, TileType::Basic, 0));
    TryResolve();
}

// Breaks only the fog and starts no resolve, so no tiles fall.
void PuzzleGrid::BreakFogAtPosition(Int2 cell) {
    if (!InsideGrid(cell)) return;
    chainCount = 0;
    tileBreaker.BreakDecoratorAtPosition(cell, 0, GridDecoratorType::Fog);
}

void PuzzleGrid::AddGridDecoratorAtPosition(Int2 cell, GridDecoratorType type, std::uint8_t life) {
    if (InsideGrid(cell)) gridDecorators.AddDecorator(cell, type, life);
}

// Immediate delivery gives listeners the hints before the finder is cleared or scans again.
void PuzzleGrid::PublishHints() {
    MessageCenter::QueueMessage<MessageID::MatchHintsAvailable>(tileHintFinder.GetHints(),
                                                                Delivery::Immediate);
}

// Keeps a settled board playable. A successful shuffle calls TryResolve, which can lead back here;
// that ends because a shuffle is accepted only if it leaves a move.
void PuzzleGrid::ValidateBoardState() {
    if (!boardData) return;
    tileHintFinder.ScanForHints(grid);
    if (tileHintFinder.AnyMatches()) {
        PublishHints();
        return;
    }

    if (!ShuffleBoardStable(TileType::Basic, {})) {
        PublishHints();
        return;
    }
    MessageCenter::QueueMessage<MessageID::AutoShuffle>(true);
    PublishHints();
}

std::optional<std::vector<TileMove>> PuzzleGrid::ShuffleBoardStable(TileType validTypes,
                                                                    const SoundGroup& sound) {
    for (int attempt = 0; attempt < kShuffleAttempts; ++attempt) {
        // Each attempt works on a clone, so a layout with no possible move is thrown away and the
        // real grid stays as it was.
        TileGrid clone = TileExtensions::CloneGrid(grid);
        auto moves = BoardShuffler::ShuffleBoardStable(clone, validTypes, {});
        tileHintFinder.ScanForHints(clone);
        if (!moves || !tileHintFinder.AnyMatches()) continue;

        TileExtensions::ApplyClone(grid, clone);
        if (gridAnimator)
            gridAnimator->AnimateTileMove(*moves, sound.HasSound() ? sound : defaultShuffleSound, false);
        TryResolve();
        return moves;
    }

    // Specials that stand together but do not combine give no hint: the board is stuck all the same.
    tileHintFinder.ClearCache();
    if (TileMatcher::HasSpecialMatches(*this)) tileHintFinder.ScanForSpecialHints(grid);
    if (!tileHintFinder.AnyMatches()) {
        // A shuffle asked for on a board that still has a move leaves it as it is; only a board with no move
        // of any kind is dead.
        tileHintFinder.ScanForHints(grid);
        if (!tileHintFinder.AnyMatches()) PanicExit();
    }
    // No value means that nothing was shuffled, not that the board is dead: it may still have a
    // move, ordinary or special.
    return std::nullopt;
}

// Shared by the three unstable shuffles, which have already changed the real grid. They do not
// check the result for a move; TryResolve leads to that check once the board settles.
std::vector<TileMove> PuzzleGrid::AfterUnstableShuffle(std::vector<TileMove> moves, const SoundGroup& sound) {
    if (gridAnimator)
        gridAnimator->AnimateTileMove(moves, sound.HasSound() ? sound : defaultShuffleSound, false);
    TryResolve();
    return moves;
}

std::vector<TileMove> PuzzleGrid::ShuffleBoardUnstable(TileType validTypes, const SoundGroup& sound) {
    return AfterUnstableShuffle(BoardShuffler::ShuffleBoardUnstable(grid, validTypes), sound);
}

std::vector<TileMove> PuzzleGrid::ShuffleRowUnstable(int row, TileType validTypes, const SoundGroup& sound) {
    return AfterUnstableShuffle(BoardShuffler::ShuffleRowUnstable(grid, row, validTypes), sound);
}

std::vector<TileMove> PuzzleGrid::ShuffleColumnUnstable(int column, TileType validTypes,
                                                        const SoundGroup& sound) {
    return AfterUnstableShuffle(BoardShuffler::ShuffleColumnUnstable(grid, column, validTypes), sound);
}

void PuzzleGrid::OnAbilityShuffle(bool stable) {
    if (stable) {
        ShuffleBoardStable(TileType::Basic, {});
    } else {
        ShuffleBoardUnstable(TileType::Basic, {});
    }
}

// Either flag stops a second dialog, since a dead board can be found again while the first is
// pending or open.
void PuzzleGrid::PanicExit() {
    if (noMovesDialogShown || noMovesExitPending) return;

    // The dialog waits for what is playing; with nothing queued there is nothing to wait for.
    if (gridAnimator && gridAnimator->InAnimation()) {
        noMovesExitPending = true;
        MessageCenter::AddListener<MessageID::GridAnimationComplete>(*this, [this] { ExitAfterAnimation(); });
    } else {
        ExitAfterAnimation();
    }
}

// Runs once, either from the listener or directly from PanicExit. Restart depends on the host
// reporting more than 0 hearts, or on there being no host.
void PuzzleGrid::ExitAfterAnimation() {
    MessageCenter::RemoveListener<MessageID::GridAnimationComplete>(*this);
    noMovesExitPending = false;
    noMovesDialogShown = true;

    // Keys: the dialog puts them into the player's language.
    NotificationBuilder()
        .SetHeader(std::string(kNoMovesHeaderKey))
        .SetMessage(std::string(kNoMovesMessageKey))
        .AddOption(std::string(kNoMovesRestartKey),
                   {*this,
                    [] {
                        // Input is given back before the reset is queued, undoing the interception
                        // set when the dialog was shown.
                        MessageCenter::QueueMessage<MessageID::InterceptGridInput>(false);
                        MessageCenter::QueueMessage<MessageID::ResetPuzzle>(true);
                    }},
                   {*this, [this] { return !host || host->CurrentHearts() > 0; }})
        .AddOption(std::string(kNoMovesQuitKey),
                   {*this,
                    [this] {
                        // Immediate, so ExitBoard has taken the board down before the host leaves
                        // for the map.
                        MessageCenter::QueueMessage<MessageID::BoardQuit>(true, Delivery::Immediate);
                        if (host) host->LoadMenuScene();
                    }})
        .Present();
    MessageCenter::QueueMessage<MessageID::InterceptGridInput>(true);
}

// Only hands the request to the matcher; no resolve is started here.
void PuzzleGrid::SpecialActivation(const TileBreakMessage& request) {
    tileMatcher.SpecialActivation(request);
}

void PuzzleGrid::SpecialActivation(const TilePoofMessage& request) {
    tileMatcher.SpecialActivation(request);
}

void PuzzleGrid::SpecialActivation(const TileTransformMessage& request) {
    tileMatcher.SpecialActivation(request);
}

// The goal keeper's victory sequence sends this even with 0 turns to spend, so the flag is raised
// for that too and stays up until PuzzleFlurryComplete.
void PuzzleGrid::FlurryStarted(std::uint32_t) {
    inFlurry = true;
}

void PuzzleGrid::FlurryComplete(bool) {
    inFlurry = false;
}

} // namespace varelon
