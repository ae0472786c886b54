/*
 * Follows the first touch from press to release and turns it into a swap, a selection or a click
 * report. `Update` asks `Accepts` first; while that is false but `TurnComingRound` holds,
 * `HoldTouch` stores the press, and `PlayHeldPress` later feeds it through the same `BeginPress`,
 * `FollowDrag` and `EndPress` as a live touch. `dragging` and `downTile` carry a press between
 * these calls, while `selectedTile` carries the first of two taps. Listeners added in `Start` set
 * the flags that close and open the input, which stays closed until a `PlayerInput` phase is
 * announced.
 */
#include "board/input/grid_input.h"

#include "board/grid/puzzle_grid.h"
#include "board/phases/grid_phase.h"
#include "core/messages/message_center.h"
#include "platform/engine/input/input.h"
#include "platform/render/camera.h"

#include <cmath>
#include <cstdlib>

namespace varelon {

GridInput::GridInput(PuzzleGrid& grid, IGridInputGate* tutorialDisplay, std::string tileSelectSound)
    : grid(grid), tutorialDisplay(tutorialDisplay), tileSelectSound(std::move(tileSelectSound)) {
    grid.AttachInput(*this);
}

void GridInput::SetCamera(Camera& camera) {
    gridCamera = camera;
}

void GridInput::Activate() {
    active = true;
}

// Drops the press, the held press and the selection, so none of them resumes at the next
// `Activate`. The locks stay; `Reset` clears those.
void GridInput::Deactivate() {
    active = false;
    heldPress.reset();
    dragging = false;
    downTile = INVALID_SELECTION;
    selectedTile = INVALID_SELECTION;
}

void GridInput::Reset() {
    locks.Clear();
    turnRestarted = false;
    heldPress.reset();
}

void GridInput::RestartGridPhaseCycle() {
    MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(GridPhase{GridPhaseType::EnemyAbility, false});
}

void GridInput::Start() {
    if (listening) return;
    listening = true;
    MessageCenter::AddListener<MessageID::LockGridInput>(*this, [this](bool locked) { locks.Apply(locked); });
    MessageCenter::AddListener<MessageID::GridAnimationBegan>(*this, [this](bool skipped) {
        if (!skipped) waitingForGridAnimation = true;
    });
    MessageCenter::AddListener<MessageID::GridAnimationComplete>(*this,
                                                                 [this] { waitingForGridAnimation = false; });
    // An empty optional lifts the restriction, whereas an empty list leaves no cell allowed.
    MessageCenter::AddListener<MessageID::RestrictGridInput>(
        *this, [this](const std::optional<std::vector<Int2>>& cells) { restrictedInputs = cells; });
    MessageCenter::AddListener<MessageID::InterceptGridInput>(
        *this, [this](bool intercept) { interceptGridInput = intercept; });
    MessageCenter::AddListener<MessageID::GridPhaseUpdated>(*this, &GridInput::OnGridPhaseUpdated);
}

void GridInput::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::LockGridInput>(*this);
    MessageCenter::RemoveListener<MessageID::GridAnimationBegan>(*this);
    MessageCenter::RemoveListener<MessageID::GridAnimationComplete>(*this);
    MessageCenter::RemoveListener<MessageID::RestrictGridInput>(*this);
    MessageCenter::RemoveListener<MessageID::InterceptGridInput>(*this);
    MessageCenter::RemoveListener<MessageID::GridPhaseUpdated>(*this);
}

void GridInput::OnGridPhaseUpdated(const GridPhase& phase) {
    // Open only between the announcement of `PlayerInput` and its completion; every other phase
    // closes the input.
    waitingForGridPhase = phase.Type != GridPhaseType::PlayerInput || phase.IsCompleted;
    if (phase.Type == GridPhaseType::PlayerInput || phase.Type == GridPhaseType::LevelEnded)
        turnRestarted = false;
}

bool GridInput::Accepts() const {
    if (!active || locks.Locked() || waitingForGridPhase || waitingForGridAnimation) return false;
    if (swapping.IsRunning()) return false;
    return !tutorialDisplay || !tutorialDisplay->BlockGridInput();
}

// Decides between keeping and losing an early press: when this is false too, `Update` discards
// `heldPress`, so a lock or a dialog that comes up cancels it.
bool GridInput::TurnComingRound() const {
    if (!active || locks.Locked() || waitingForGridAnimation) return false;
    if (tutorialDisplay && tutorialDisplay->BlockGridInput()) return false;
    return swapping.IsRunning() || (turnRestarted && waitingForGridPhase);
}

std::optional<Vec2> GridInput::WorldPoint(Vec2 screen) const {
    // The board is drawn through the main camera unless the scene names another.
    const Camera* camera = gridCamera.Get();
    return (camera ? *camera : Camera::Main()).ScreenToWorld(screen);
}

bool GridInput::InBounds(Vec2 world) const {
    return world.x >= 0 && world.y >= 0 && world.x <= static_cast<float>(grid.GridWidth() + 1) &&
           world.y <= static_cast<float>(grid.GridHeight() + 1);
}

bool GridInput::Allowed(Int2 cell) const {
    return !restrictedInputs || std::ranges::find(*restrictedInputs, cell) != restrictedInputs->end();
}

void GridInput::Update() {
    if (!Accepts()) {
        if (TurnComingRound()) {
            HoldTouch();
        } else {
            heldPress.reset();
        }
        return;
    }
    if (heldPress) {
        PlayHeldPress();
        return;
    }

    const auto touches = Input::Touches();
    if (touches.empty()) return;
    const Touch& primary = touches.front();
    switch (primary.phase) {
    case TouchPhase::Began:
        BeginPress(primary.position);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        FollowDrag(primary.position);
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        EndPress(primary.position);
        break;
    }
}

void GridInput::HoldTouch() {
    const auto touches = Input::Touches();
    if (touches.empty()) return;
    const Touch& primary = touches.front();
    if (primary.phase == TouchPhase::Began) {
        // A new press replaces the one followed or held before it.
        dragging = false;
        heldPress = HeldPress{.down = primary.position};
        return;
    }
    // A press that began while the turn was open goes on being followed here.
    if (!heldPress) {
        // Without `dragging` the finger belongs to no press, for example because its drag has
        // already made a swap.
        if (!dragging) return;
        // `down` stays empty because `BeginPress` has already run for this press; replaying it
        // would repeat the sound and the jewel message.
        heldPress = HeldPress{};
    }
    if (heldPress->released) return;
    if (primary.phase == TouchPhase::Ended || primary.phase == TouchPhase::Cancelled) {
        heldPress->released = primary.position;
        return;
    }
    // Only the first point outside the pressed cell is kept, since it gives the direction. A press
    // in (2,2) that goes to (2,3) and on to (4,3) is still played as a swap with (2,3).
    if (heldPress->moved) return;
    const auto world = WorldPoint(primary.position);
    const auto from = heldPress->down ? WorldPoint(*heldPress->down) : std::nullopt;
    const Int2 pressed = from ? Int2(*from) : downTile;
    if (world && Int2(*world) != pressed) heldPress->moved = primary.position;
}

void GridInput::PlayHeldPress() {
    // Copied and cleared before playing, so the press is played once. The points go in touch
    // order: `FollowDrag` and `EndPress` do nothing unless `BeginPress` has set `dragging`.
    const HeldPress press = *heldPress;
    heldPress.reset();
    if (press.down) BeginPress(*press.down);
    if (press.moved) FollowDrag(*press.moved);
    if (press.released) EndPress(*press.released);
}

void GridInput::BeginPress(Vec2 screen) {
    const auto world = WorldPoint(screen);
    if (!world || !InBounds(*world)) return;

    const Int2 cell(*world);
    if (!Allowed(cell)) return;

    // Set only for an allowed cell on the board; a press elsewhere leaves `dragging` as it was. An
    // empty cell can start a press too, but without the sound and the jewel message.
    dragging = true;
    downTile = cell;
    if (TileExtensions::IsValid(grid.GetTileAtPoint(cell))) {
        MessageCenter::QueueMessage<MessageID::PlaySFX>(tileSelectSound);
        MessageCenter::QueueMessage<MessageID::AbilityJewelInput>(cell);
    }
}

void GridInput::FollowDrag(Vec2 screen) {
    // While taps are intercepted the press stays open here, so that its release can still be
    // reported as a click.
    if (!dragging || interceptGridInput) return;
    const auto world = WorldPoint(screen);
    if (!world) return;

    Int2 current(*world);
    if (current == downTile) return;

    // A fast finger can skip cells between two frames, so the target is pulled back to a
    // neighbour, with x taking precedence. From (3,4), a finger at (5,7) gives (4,4), and one at
    // (3,7) gives (3,5).
    if (current.DistanceTo(downTile) != 1) {
        if (current.x != downTile.x) {
            current = downTile + Int2{current.x > downTile.x ? 1 : -1, 0};
        } else {
            current = downTile + Int2{0, current.y > downTile.y ? 1 : -1};
        }
    }

    // The press ends below even when the target is not allowed, so one drag makes at most one
    // swap.
    if (Allowed(current)) swapping = StartSequence(SwapSequence(downTile, current));
    downTile = INVALID_SELECTION;
    selectedTile = INVALID_SELECTION;
    dragging = false;
}

void GridInput::EndPress(Vec2 screen) {
    if (!dragging) return;
    dragging = false;

    const auto world = WorldPoint(screen);
    if (!world) return;
    const Int2 cell(*world);
    // Lifting over another cell is no tap and leaves the selection alone.
    if (cell != downTile) return;

    if (interceptGridInput) {
        MessageCenter::QueueMessage<MessageID::GridTileClicked>(TileHandle(grid.GetTileAtPoint(cell)));
        return;
    }
    if (!InBounds(*world)) return;

    // The first tap selects, the same cell again deselects, and a neighbour swaps. A cell further
    // away only clears the selection and does not become the new one.
    if (cell == selectedTile) {
        DeselectTile();
    } else if (!HasTileSelected()) {
        SelectTile(cell);
    } else if (cell.DistanceTo(selectedTile) == 1) {
        if (!Allowed(cell)) return;
        swapping = StartSequence(SwapSequence(selectedTile, cell));
        DeselectTile();
    } else {
        DeselectTile();
    }
}

// The cells are taken by value because the coroutine runs on after its caller's locals are gone.
Sequence GridInput::SwapSequence(Int2 origin, Int2 destination) {
    grid.TrySwapTiles(origin, destination, true);
    // `waitingForGridAnimation` is raised by a message, so without this pause the wait below could
    // pass before the animation is reported.
    co_await Seconds(0.3f);
    co_await Until([this] { return !waitingForGridAnimation; });
    // Once this sequence ends `swapping` no longer runs, and this flag takes over in
    // `TurnComingRound` until `PlayerInput` or `LevelEnded` is announced.
    turnRestarted = true;
    RestartGridPhaseCycle();
}

} // namespace varelon
