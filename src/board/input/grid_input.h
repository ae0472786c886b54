#pragma once

#include "board/input/grid_input_locks.h"
#include "core/math/int2.h"
#include "platform/engine/component.h"

#include <optional>
#include <string>
#include <vector>

namespace varelon {

class Camera;
class PuzzleGrid;
struct GridPhase;

/// Whether a dialog on screen keeps the player's hands off the board; the tutorial display answers it.
class IGridInputGate {
public:
    virtual ~IGridInputGate() = default;
    virtual bool BlockGridInput() const = 0;
};

/// Turns the player's touches on the board into swaps: a drag towards a neighbour, or a tap on one cell and
/// then on a neighbour. It reads touches only in an open `PlayerInput` phase, with no board animation
/// playing, no lock held and no dialog in the way; tutorials may restrict it to some cells or have taps
/// reported instead. After each swap, once the board is at rest, it restarts the turn's phases. A press made
/// while its own swap is still settling, or while the turn it restarted comes round again, is held and
/// played the moment the turn opens, so that a quick player's drag is not lost.
class GridInput final : public Component {
public:
    static constexpr Int2 INVALID_SELECTION{-1, -1};

    GridInput(PuzzleGrid& grid, IGridInputGate* tutorialDisplay, std::string tileSelectSound);

    /// The board's camera, which turns touches into cells; the main camera when none is set.
    void SetCamera(Camera& camera);

    void Activate();
    void Deactivate();
    /// Clears the locks.
    void Reset();

    void SelectTile(Int2 cell) {
        selectedTile = cell;
    }
    void DeselectTile() {
        selectedTile = INVALID_SELECTION;
    }
    bool HasTileSelected() const {
        return selectedTile != INVALID_SELECTION;
    }
    Int2 SelectedTile() const {
        return selectedTile;
    }
    bool InputEnabled() const {
        return !locks.Locked();
    }
    int LockCount() const {
        return locks.Count();
    }
    /// A turn begins again: the enemy acts first.
    static void RestartGridPhaseCycle();

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool Accepts() const;
    /// Only the swap that this component started, or the turn that it restarted, keeps the input closed.
    bool TurnComingRound() const;
    void HoldTouch();
    void PlayHeldPress();
    std::optional<Vec2> WorldPoint(Vec2 screen) const;
    bool InBounds(Vec2 world) const;
    bool Allowed(Int2 cell) const;
    void BeginPress(Vec2 screen);
    void FollowDrag(Vec2 screen);
    void EndPress(Vec2 screen);
    Sequence SwapSequence(Int2 origin, Int2 destination);
    void OnGridPhaseUpdated(const GridPhase& phase);

    PuzzleGrid& grid;
    IGridInputGate* tutorialDisplay;
    std::string tileSelectSound;
    Handle<Camera> gridCamera;
    Int2 selectedTile = INVALID_SELECTION;
    Int2 downTile = INVALID_SELECTION;
    bool dragging = false;
    GridInputLocks locks;
    bool waitingForGridAnimation = false;
    std::optional<std::vector<Int2>> restrictedInputs;
    bool interceptGridInput = false;
    bool waitingForGridPhase = true;
    bool active = false;
    SequenceHandle swapping;
    bool turnRestarted = false;
    /// The screen points of a press seen while the turn comes round: where it began (when it began then),
    /// where it first left its cell, and where it was lifted.
    struct HeldPress {
        std::optional<Vec2> down;
        std::optional<Vec2> moved;
        std::optional<Vec2> released;
    };
    std::optional<HeldPress> heldPress;
    bool listening = false;
};

} // namespace varelon
