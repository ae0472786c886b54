#pragma once

#include "board/decorators/grid_decorators.h"
#include "board/grid/puzzle_grid_interface.h"
#include "board/hints/tile_hint_finder.h"
#include "board/level/puzzle_board.h"
#include "board/tiles/tile_pool.h"
#include "board/workers/tile_breaker.h"
#include "board/workers/tile_matcher.h"
#include "board/workers/tile_spawner.h"
#include "board/workers/tile_transformer.h"
#include "platform/engine/component.h"
#include "platform/library/color.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

class GridInput;
class IBoardHost;
class IGridAnimator;
class ITileGraphicsLoader;

/// The live board of one level: its tiles, its level and its counters. It starts and ends a level, applies
/// swaps, runs the cascade one resolve step a frame, reshuffles a board without a move, and answers queries
/// about tiles and cells. The model changes at once; the view follows through the animator and the bus.
///
/// A turn, as the view and the bus see it: the swap's move animation; per resolve step the transformations,
/// a `TileChain` per break pass, the break (and poof) animations, the specials that matches leave, then falls
/// and spawns; `TileMoved` after the first step; and `MatchHintsAvailable` once the board has settled.
class PuzzleGrid final : public Component, public IPuzzleGrid {
public:
    static constexpr std::string_view kDefaultShuffleSound = "2c9dd236aec7b462a90ad11ddbbb67a6";

    struct Settings {
        SoundGroup tileSwapSound;
        SoundGroup invalidSwapSound;
        /// By step of the cascade.
        std::vector<SoundGroup> matchSounds;
        /// For a shuffle that brings no sound of its own.
        SoundGroup defaultShuffleSound{std::string(kDefaultShuffleSound)};
        /// For a match that leaves a special tile.
        SoundGroup specialMadeSound;
    };

    /// The texts of the dialog that a board without any move shows: "No Valid Moves", "The board has no
    /// moves left!", "Restart" and "Quit".
    static constexpr std::string_view kNoMovesHeaderKey = "$Notification_NoMoves_Header";
    static constexpr std::string_view kNoMovesMessageKey = "$Notification_NoMoves_Description";
    static constexpr std::string_view kNoMovesRestartKey = "$Notification_NoMoves_Restart";
    static constexpr std::string_view kNoMovesQuitKey = "$Notification_NoMoves_Quit";
    /// Attempts at a reshuffle before the board falls back on special pairs.
    static constexpr int kShuffleAttempts = 34;

    /// Without an animator nothing is shown, as in a test of the rules; without a host, a restart needs no
    /// heart and quitting stays in the scene.
    PuzzleGrid(IGridAnimator* animator, IBoardHost* host, ITileGraphicsLoader* tileLoader, Settings settings);
    ~PuzzleGrid() override;

    // The board's queries.
    std::uint32_t Generation() const override {
        return generation;
    }
    int ChainCount() const override {
        return chainCount;
    }
    int GridWidth() const override;
    int GridHeight() const override;
    IPuzzleTile* GetTileAtPoint(Int2 cell) const override;
    bool InsideGrid(Int2 cell) const override;
    int GetBottomOfColumn(int x) const override;
    bool HasPuzzleBoardData() const override {
        return boardData != nullptr;
    }
    bool InFlurry() const override {
        return inFlurry;
    }
    const std::vector<Int2>& GetEmptyGridSpaces() override;
    std::vector<IPuzzleTile*> QueryGrid(const std::function<bool(IPuzzleTile*)>& predicate) const override;
    std::vector<IPuzzleTile*> GetAllTiles(bool includeInvalid) const override;
    std::vector<IPuzzleTile*> GetAllTilesOfType(TileType type) const override;
    std::vector<IPuzzleTile*> GetAllTilesOfColor(TileColor color) const override;
    std::vector<IPuzzleTile*> GetAdjacentTiles(Int2 cell) const override;
    IPuzzleTile* GetRandomTileOfColor(TileColor color) const override;
    IPuzzleTile* GetRandomBasicTile() const override;
    std::vector<IPuzzleTile*> GetAdjacentBasicTiles(Int2 cell) const;
    TileColor GetAdjacentTileColors(Int2 cell) const;
    IGridDecorator* GetGridDecoratorAtPosition(Int2 cell) const;
    GridDecoratorType GetGridDecoratorTypeAtPosition(Int2 cell) const;
    std::vector<TileMatch>& GetAllMatchesInGrid();
    bool ScanForMatches();
    /// The centre of the board, in board units.
    Vec3 GridCenterPoint() const;
    int MoveCount() const {
        return moveCount;
    }
    const std::shared_ptr<PuzzleBoard>& BoardData() const {
        return boardData;
    }
    const TileGrid& Grid() const {
        return grid;
    }

    /// A mark that an editor draws over the board while it is selected.
    struct EditorMarker {
        Vec3 centre;
        float radius = 0.5f;
        Color color;
    };
    /// A half-transparent sphere at every tile's cell centre, in the tile's colour.
    std::vector<EditorMarker> EditorMarkers() const;

    // Lifecycle.
    /// Starts the level in the next frame, once the tile graphics are loaded.
    void StartBoard(std::shared_ptr<PuzzleBoard> board);
    /// Starts it at once.
    void RunBoard(std::shared_ptr<PuzzleBoard> board);
    void CleanupBoard();
    void ExitBoard(bool quit);
    void BoardFailed();
    void BoardComplete();
    /// Restarts the level on a fresh board.
    void ResetBoard(bool reset);

    // Moves and the cascade.
    /// True when the swap stood. A player's move is counted; a power's is not.
    bool TrySwapTiles(Int2 origin, Int2 destination, bool isPlayerMove);
    void TryResolve() override;
    /// Starts the cascade without looking for matches first.
    void ManualResolve();
    /// Resolves until nothing is left, within this frame, and does not check for moves afterwards.
    void ImmediateResolve();
    bool Resolve();
    bool ResolveTransformationEffects();
    void DropAndSpawnTiles();
    void SpawnNewTiles();
    /// The next break starts a new cascade, for a booster.
    void ResetBoard() {
        chainCount = 0;
    }

    // Direct actions of powers, boosters, the bonus and tools.
    void BreakTiles(std::vector<IPuzzleTile*>& tiles);
    /// Nothing outside the grid, or where no valid tile stands.
    void BreakTileAtPosition(Int2 cell);
    void BreakFogAtPosition(Int2 cell);
    void AddGridDecoratorAtPosition(Int2 cell, GridDecoratorType type, std::uint8_t life);
    std::optional<std::vector<TileMove>> ShuffleBoardStable(TileType validTypes, const SoundGroup& sound);
    std::vector<TileMove> ShuffleBoardUnstable(TileType validTypes, const SoundGroup& sound);
    std::vector<TileMove> ShuffleRowUnstable(int row, TileType validTypes, const SoundGroup& sound);
    std::vector<TileMove> ShuffleColumnUnstable(int column, TileType validTypes, const SoundGroup& sound);
    /// Publishes the moves left, reshuffling when there are none.
    void ValidateBoardState();

    void SpecialActivation(const TileBreakMessage& request);
    void SpecialActivation(const TilePoofMessage& request);
    void SpecialActivation(const TileTransformMessage& request);

    void AttachInput(GridInput& input);

    TilePool& Pool() {
        return tilePool;
    }
    GridDecorators& Decorators() {
        return gridDecorators;
    }
    TileMatcher& Matcher() {
        return tileMatcher;
    }
    TileHintFinder& HintFinder() {
        return tileHintFinder;
    }
    TileSpawner& Spawner() {
        return tileSpawner;
    }
    TileMover& Mover() {
        return tileMover;
    }
    TileTransformer& Transformer() {
        return tileTransformer;
    }
    TileBreaker& Breaker() {
        return tileBreaker;
    }

private:
    void OnDestroy() override;

    Sequence StartWhenLoaded(std::shared_ptr<PuzzleBoard> board);
    Sequence Cascade();
    void CreateBoard();
    void PopulateBoard();
    void ClearCache();
    void PanicExit();
    void ExitAfterAnimation();
    void PublishHints();
    std::vector<TileMove> AfterUnstableShuffle(std::vector<TileMove> moves, const SoundGroup& sound);
    void FlurryStarted(std::uint32_t turnsLeft);
    void FlurryComplete(bool hadFlurry);
    void OnAbilityShuffle(bool stable);
    void RemoveBoardListeners();

    IGridAnimator* gridAnimator;
    IBoardHost* host;
    ITileGraphicsLoader* tileLoader;
    GridInput* gridInput = nullptr;
    SoundGroup defaultShuffleSound;
    SoundGroup specialMadeSound;

    TilePool tilePool;
    GridDecorators gridDecorators;
    TileMatcher tileMatcher;
    TileBreaker tileBreaker;
    TileSpawner tileSpawner;
    TileMover tileMover;
    TileTransformer tileTransformer;
    TileHintFinder tileHintFinder;

    TileGrid grid;
    std::vector<int> bottomPoints;
    std::vector<Int2> positionCache;
    std::shared_ptr<PuzzleBoard> boardData;
    std::uint32_t generation = 0;
    int chainCount = 0;
    int moveCount = 0;
    bool inFlurry = false;
    bool noMovesExitPending = false;
    bool noMovesDialogShown = false;
    SequenceHandle cascade;
    SequenceHandle starting;
};

} // namespace varelon
