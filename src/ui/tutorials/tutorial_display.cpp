/*
 * Runs at most one tutorial at a time and draws its pointers and overlays. A request passes
 * through ShowTutorial and Load to the event's PrepareToTrigger; Present then draws what the event
 * asks for, and Cleanup takes it all down. activeTutorialID ties the parts together: focus
 * elements are lifted, pointed at or released by comparing their id with it, so it must be set
 * before anything is presented and cleared before elements are released. Completion messages
 * arrive later and without an id, so forced endings are queued in settledTutorials and matched in
 * order.
 */
#include "ui/tutorials/tutorial_display.h"

#include "backend/caches/record_handlers.h"
#include "board/animation/grid_animator_interface.h"
#include "board/grid/puzzle_grid.h"
#include "board/level/puzzle_board.h"
#include "board/scoring/tile_score_utils.h"
#include "content/assets/asset_loader.h"
#include "core/messages/message_center.h"
#include "core/tween/lerp_tool.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/ui_rect.h"
#include "ui/dialogs/dialog_display.h"
#include "ui/map/main_screen_panel.h"
#include "ui/tutorials/tutorial_event.h"
#include "ui/tutorials/tutorial_focus.h"
#include "ui/tutorials/tutorial_grid_display.h"

#include <algorithm>
#include <utility>

namespace varelon {
namespace {

/// Degrees about the facing axis for a direction; none for those that keep the current turn.
std::optional<float> TurnFor(SwipeDirection direction) {
    // The angles grow from Up through Left and Down to Right, so art with no turn points up. None
    // and Diagonal yield no angle, which is different from the 0 degrees of Up.
    switch (direction) {
    case SwipeDirection::Right:
        return 270.0f;
    case SwipeDirection::Up:
        return 0.0f;
    case SwipeDirection::Down:
        return 180.0f;
    case SwipeDirection::Left:
        return 90.0f;
    case SwipeDirection::None:
    case SwipeDirection::Diagonal:
        break;
    }
    return std::nullopt;
}

// Only z is replaced, so a tilt about the other axes survives. A direction without an angle leaves
// the node's rotation untouched.
void Turn(Node& node, SwipeDirection direction) {
    if (const auto degrees = TurnFor(direction)) {
        Vec3 rotation = node.Rotation();
        rotation.z = *degrees;
        node.SetRotation(rotation);
    }
}

/// Where a world point lies for a node's own position, which counts from its anchor in its parent.
Vec3 LocalPositionFor(const Node& node, Vec3 world) {
    // With a parent shifted by (2, 1) and an anchor of (1, 0), the world point (5, 3) becomes (3,
    // 2) in the parent and (2, 2) as a position. The node keeps its own z, so its depth does not
    // change.
    const Node* parent = node.Parent();
    const Vec2 inParent = parent ? parent->ToWorld().Inverse().MapPoint(Vec2(world)) : Vec2(world);
    return Vec3(inParent - node.Anchor(), node.Position().z);
}

/// The arrow's or the hand's node, turned the element's way, while the element is used; else it is hidden.
Node* TurnedPointer(const Handle<Node>& anchor, const TutorialEvent::TutorialElement& element) {
    // Null tells the caller to stop, either because there is no node or because the element is
    // unused. A used pointer is returned without being activated; the caller does that.
    Node* pointer = anchor.Get();
    if (!pointer) return nullptr;
    if (!element.IsUsed) {
        pointer->SetActive(false);
        return nullptr;
    }
    Turn(*pointer, element.Direction);
    return pointer;
}

void SetShown(const Handle<Node>& node, bool shown) {
    if (Node* live = node.Get()) live->SetActive(shown);
}

} // namespace

// The pointers are stored and not deleted here. Those this code calls through are tested for null
// before use, while the heart and ad handlers are only handed on by their getters.
TutorialDisplay::TutorialDisplay(ITutorialDataHandler* tutorialDataHandler, IBackpackHandler* backpackHandler,
                                 ITeamHandler* teamHandler, IPlayerHeartHandler* heartHandler,
                                 IAdHandler* adHandler, AssetLoader<TutorialData>* tutorialLoader,
                                 DialogDisplay* dialogDisplay, IGridAnimator* gridAnimator)
    : tutorialDataHandler(tutorialDataHandler),
      backpackHandler(backpackHandler),
      teamHandler(teamHandler),
      heartHandler(heartHandler),
      adHandler(adHandler),
      tutorialLoader(tutorialLoader),
      dialogDisplay(dialogDisplay),
      injectedGridAnimator(gridAnimator) {}

void TutorialDisplay::Start() {
    // Heard before any request, so that a chain's finished tutorial is settled before the next one loads.
    MessageCenter::AddListener<MessageID::TutorialComplete>(*this, &TutorialDisplay::OnTutorialComplete);
    MessageCenter::AddListener<MessageID::ShowTutorial>(*this, &TutorialDisplay::ShowTutorial);
    // The animator is published only along with a grid and withdrawn on BoardComplete, so
    // IsGridAnimating answers false between boards even though the injected animator lives on.
    MessageCenter::AddListener<MessageID::PuzzleGridReady>(*this, [this](const Handle<PuzzleGrid>& grid) {
        puzzleGrid = grid;
        gridAnimator = injectedGridAnimator;
    });
    MessageCenter::AddListener<MessageID::TileHintDisplayReady>(
        *this,
        [this](const Handle<TileHintDisplay>& hints) { tileHintDisplayReady = static_cast<bool>(hints); });
    MessageCenter::AddListener<MessageID::MatchHintsAvailable>(
        *this, [this](const std::vector<MatchHint>& hints) { matchHints = hints; });
    MessageCenter::AddListener<MessageID::BoardStarted>(*this,
                                                        [this](const std::shared_ptr<PuzzleBoard>& board) {
                                                            puzzleBoard = board;
                                                            canTriggerGridTutorial = true;
                                                        });
    // The running tutorial is dismissed first, while GetPuzzleGrid and GetHints still return this
    // board's data to it. The board pointer itself stays; the cleared grid and flags are enough to
    // make IsReadyForGridTutorials false.
    MessageCenter::AddListener<MessageID::BoardComplete>(*this, [this](const std::shared_ptr<PuzzleBoard>&) {
        ForceDismissActive();
        puzzleGrid = nullptr;
        gridAnimator = nullptr;
        tileHintDisplayReady = false;
        matchHints.clear();
        canTriggerGridTutorial = false;
    });
    MessageCenter::AddListener<MessageID::OutOfMoves>(*this,
                                                      [this](bool) { canTriggerGridTutorial = false; });
    MessageCenter::AddListener<MessageID::PuzzleVictoryStart>(
        *this, [this](const PuzzleGoal&) { canTriggerGridTutorial = false; });
    // Extra turns reopen board tutorials after OutOfMoves closed them. Zero or a negative count
    // leaves the flag alone.
    MessageCenter::AddListener<MessageID::AddTurns>(*this, [this](int turns) {
        if (turns > 0) canTriggerGridTutorial = true;
    });
    MessageCenter::AddListener<MessageID::RestrictGridInput>(
        *this, [this](const std::optional<std::vector<Int2>>& cells) { touchableCells = cells; });
    // Both go with the scene, in the same frame.
    if (dialogDisplay) dialogDisplay->SetLessons(this);
    HideAll();
}

void TutorialDisplay::OnDestroy() {
    // The listeners go before the forced dismissal below, so no completion that it causes is
    // handled by this dying object.
    MessageCenter::RemoveListener<MessageID::TutorialComplete>(*this);
    MessageCenter::RemoveListener<MessageID::ShowTutorial>(*this);
    MessageCenter::RemoveListener<MessageID::PuzzleGridReady>(*this);
    MessageCenter::RemoveListener<MessageID::TileHintDisplayReady>(*this);
    MessageCenter::RemoveListener<MessageID::MatchHintsAvailable>(*this);
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    MessageCenter::RemoveListener<MessageID::BoardComplete>(*this);
    MessageCenter::RemoveListener<MessageID::OutOfMoves>(*this);
    MessageCenter::RemoveListener<MessageID::PuzzleVictoryStart>(*this);
    MessageCenter::RemoveListener<MessageID::AddTurns>(*this);
    MessageCenter::RemoveListener<MessageID::RestrictGridInput>(*this);
    // A tutorial that outlived its scene would keep the next board's input intercepted.
    if (activeTutorial && activeTutorial->IsRunning()) activeTutorial->Dismiss(true);
    activeTutorial.reset();
    activeTutorialID.clear();
}

// ---- Running tutorials

void TutorialDisplay::ShowTutorial(const std::string& tutorialID) {
    // Asking for the running tutorial again does not restart it. While an asset is still loading
    // activeTutorialID is empty, so this test does not catch a repeated request for that asset.
    if (tutorialID.empty() || IsCompleted(tutorialID) || tutorialID == activeTutorialID) return;
    ForceDismissActive();

    // An asset already in memory starts within this call. Without a loader the call also goes to
    // Load, which finds nothing and returns; so the coroutine below can rely on a loader.
    if (!tutorialLoader || tutorialLoader->FindById(tutorialID)) return Load(tutorialID);
    RestartSequence(loading, LoadWhenReady(tutorialID));
}

// The id is taken by value because the coroutine goes on after its caller has returned; a
// reference could dangle once it is suspended. The asset is looked up afresh after the wait, so a
// load that brought nothing ends quietly in Load.
Sequence TutorialDisplay::LoadWhenReady(std::string tutorialID) {
    co_await tutorialLoader->LoadAssetByGUID(tutorialID);
    Load(tutorialID);
}

void TutorialDisplay::Load(const std::string& tutorialID) {
    const auto asset = tutorialLoader ? tutorialLoader->FindById(tutorialID) : nullptr;
    if (!asset) return;
    Load(tutorialID, asset->Object().Get());
}

void TutorialDisplay::Load(const std::string& tutorialID,
                           const std::shared_ptr<TutorialEvent>& tutorialEvent) {
    if (!tutorialEvent) return;
    // ShowTutorial has already ended the previous tutorial, but a load that finishes late, or a
    // direct call, can still arrive while another one runs.
    if (!activeTutorialID.empty()) {
        Log::Warning("Prepared tutorial {} while {} was active", tutorialID, activeTutorialID);
        ForceDismissActive();
    }
    // Id and event are set before control passes on, because PrepareToTrigger may lead straight to
    // Present, which looks up focus elements by the active id, or may end the tutorial within the
    // same call.
    activeTutorialID = tutorialID;
    activeTutorial = tutorialEvent;
    tutorialEvent->PrepareToTrigger(*this);
}

void TutorialDisplay::ForceDismissActive() {
    if (!activeTutorial) return;
    // The old tutorial is settled here and now. Its completion, still on its way, carries no id, and would
    // otherwise be taken for that of whichever tutorial runs when it arrives. One that has ended itself
    // already keeps the end it reported: a success is still recorded, under its own id.
    settledTutorials.push_back(activeTutorialID);
    // Emptying the member first makes a nested call return at the top, and RecordSuccess no longer
    // matches the event. The local pointer keeps the event alive until its Dismiss has returned.
    const auto ended = std::exchange(activeTutorial, nullptr);
    if (ended->IsRunning()) ended->Dismiss(true);
    Cleanup();
}

void TutorialDisplay::OnTutorialComplete(bool success) {
    std::string ended;
    // Say A was replaced by B. A's completion finds A in the queue, settles that id and leaves B
    // running; B's own completion then finds the queue empty, uses the active id and cleans up.
    // The flag is read before the pop, which may empty the queue.
    const bool settled = !settledTutorials.empty();
    if (settled) {
        ended = std::move(settledTutorials.front());
        settledTutorials.pop_front();
    } else {
        ended = activeTutorialID;
    }
    if (success) MarkSeen(ended);
    if (!settled) Cleanup();
}

void TutorialDisplay::RecordSuccess(const TutorialEvent& tutorialEvent) {
    // Compared by identity, so an event that is no longer the active one cannot mark its
    // successor's id as seen. The completion that follows meets the stored record in MarkSeen and
    // writes nothing.
    if (activeTutorial.get() == &tutorialEvent) MarkSeen(activeTutorialID);
}

void TutorialDisplay::MarkSeen(const std::string& tutorialID) {
    // Stored once: a second write of the same record would only repeat the first.
    if (tutorialID.empty() || !tutorialDataHandler || tutorialDataHandler->GetTutorialSeen(tutorialID))
        return;
    tutorialDataHandler->SetTutorialSeen(tutorialID);
}

void TutorialDisplay::Cleanup() {
    // The id goes before UpdateFocusObjects runs: with no active id every live element takes the
    // Untutorialize branch there. Clearing arrowFocus likewise stops LateUpdate from moving the
    // arrow.
    activeTutorialID.clear();
    activeTutorial.reset();
    arrowFocus = nullptr;
    UpdateFocusObjects();
    TileScoreUtils::SetTutorialMode(false);
    HideAll();
    if (TutorialGridDisplay* overlay = GridOverlay.Get()) overlay->Clear();
    touchableCells.reset();
}

void TutorialDisplay::HideAll() {
    // Stopped before the hand goes, since a tween that is switched off runs its end action: the next stroke.
    handAnimationPositions.clear();
    if (LerpTool* tween = HandAnimation.Get()) tween->End(true, true);
    SetShown(DarkOverlay, false);
    SetShown(ArrowAnchor, false);
    SetShown(HandAnchor, false);
    if (TutorialFocus* button = EmptyTutorialButton.Get()) button->GetNode().SetActive(false);
}

bool TutorialDisplay::IsCompleted(const std::string& tutorialID) const {
    // Without a data handler no tutorial counts as completed, so it can be shown again.
    return tutorialDataHandler && tutorialDataHandler->GetTutorialSeen(tutorialID);
}

bool TutorialDisplay::IsReadyForGridTutorials() const {
    const PuzzleGrid* grid = puzzleGrid.Get();
    return canTriggerGridTutorial && grid && static_cast<const IPuzzleGrid*>(grid)->HasPuzzleBoardData() &&
           gridAnimator && puzzleBoard && tileHintDisplayReady;
}

bool TutorialDisplay::IsGridAnimating() const {
    return gridAnimator && gridAnimator->InAnimation();
}

bool TutorialDisplay::BlockGridInput() const {
    // An open dialog blocks the board unless the running tutorial itself needs board input. With
    // no tutorial running, the dialog alone decides.
    return dialogDisplay && dialogDisplay->IsActive() &&
           (!activeTutorial || !activeTutorial->RequiresGridInput);
}

std::vector<Rect> TutorialDisplay::AreasInView() const {
    if (!activeTutorial) return {};
    std::vector<Rect> areas;
    for (const auto& registered : tutorialFocusObjects) {
        TutorialFocusRuntime* focus = registered.Get();
        // Only focused elements count, and a linked button or toggle stands in for the element's
        // own node. If both are linked, the toggle's bounds are used.
        if (!focus || !focus->IsFocused) continue;
        Node* shown = &focus->GetNode();
        if (Button* button = focus->TargetButton.Get()) shown = &button->GetNode();
        if (Toggle* toggle = focus->TargetToggle.Get()) shown = &toggle->GetNode();
        if (shown->IsActiveInScene()) areas.push_back(UiRect::Of(*shown).WorldBounds());
    }

    // The pointers too: the hand wherever its stroke takes it, the arrow as far as it nods.
    for (const Handle<Node>& pointer : {ArrowAnchor, HandAnchor}) {
        Node* anchor = pointer.Get();
        if (!anchor || !anchor->IsActiveInScene()) continue;
        // The hand is handled as stroking only while it has stops queued; without them it gets the
        // same vertical margin as the arrow.
        const bool strokes = pointer == HandAnchor && !handAnimationPositions.empty();
        for (const UiRect* art : anchor->GetAllInChildren<UiRect>()) {
            const Rect drawn = art->WorldBounds();
            if (drawn.IsEmpty()) continue;
            if (!strokes) {
                // The margin is half the drawn height on either side: art from y 3 to 5 is 2 high,
                // so the area reaches from 2 to 6.
                const Vec2 nod(0, drawn.Size().y / 2);
                areas.push_back({drawn.min - nod, drawn.max + nod});
                continue;
            }
            for (const Vec3& stop : handAnimationPositions) {
                // The art is shifted by the distance from the anchor's present place to each stop.
                // With the anchor at (1, 1) and a stop at (4, 1), every rectangle moves by (3, 0),
                // wherever the hand is in its stroke right now.
                const Vec2 by = Vec2(stop) - Vec2(anchor->WorldPosition());
                areas.push_back({drawn.min + by, drawn.max + by});
            }
        }
    }

    const TutorialGridDisplay* overlay = GridOverlay.Get();
    if (!overlay) return areas;
    std::vector<Int2> cells = overlay->ClearPositions();
    if (touchableCells) cells.insert(cells.end(), touchableCells->begin(), touchableCells->end());
    // The overlay's pieces lie on the board's cells.
    const Affine& board = overlay->GetNode().ToWorld();
    for (const Int2 cell : cells) {
        // Cell (2, 3) spans the board points (2, 3) to (3, 4). Minimum and maximum are taken after
        // mapping, since a board transform that flips an axis would swap the corners.
        const Vec2 a = board.MapPoint(Vec2(cell));
        const Vec2 b = board.MapPoint(Vec2(cell) + Vec2(1));
        areas.push_back({glm::min(a, b), glm::max(a, b)});
    }
    return areas;
}

void TutorialDisplay::SkipLesson() {
    if (!activeTutorial) return;
    // The player chose to skip it: offering it again would only ask for the same answer.
    MarkSeen(activeTutorialID);
    ForceDismissActive();
}

// ---- Presenting

void TutorialDisplay::Present(const TutorialEvent& tutorialEvent) {
    // The overlay's canvas is a root canvas, which always covers the main camera's view.
    TileScoreUtils::SetTutorialMode(true);
    // Elements are lifted or released on every Present, so ones registered since the last call are
    // included before the arrow and hand look for their targets.
    UpdateFocusObjects();
    SetShown(DarkOverlay, tutorialEvent.UseDarkOverlay);
    ShowArrow(tutorialEvent);
    ShowHand(tutorialEvent);

    TutorialGridDisplay* overlay = GridOverlay.Get();
    // Cleared even if this event uses no overlay, so cells opened by an earlier Present do not
    // linger.
    if (overlay) overlay->Clear();
    if (overlay && tutorialEvent.GridOverlay.IsUsed) {
        overlay->Show(puzzleBoard, puzzleGrid, tutorialEvent.GridOverlay.Positions);
    }
    if (TutorialFocus* button = EmptyTutorialButton.Get()) {
        button->GetNode().SetActive(tutorialEvent.UseFullScreenButton);
    }

    // The full-screen button is left out: an event that uses only that button plays no sound.
    const bool shows = tutorialEvent.UseDarkOverlay || tutorialEvent.Arrow.IsUsed ||
                       tutorialEvent.Hand.IsUsed || tutorialEvent.GridOverlay.IsUsed;
    if (shows && !presentSound.empty())
        MessageCenter::QueueMessage<MessageID::PlaySFX>(std::string(presentSound));
}

TutorialFocusRuntime* TutorialDisplay::FirstFocusOfType(int focusType) const {
    for (const auto& registered : tutorialFocusObjects) {
        TutorialFocusRuntime* focus = registered.Get();
        // The test for an empty id matters because an element with no id would otherwise match
        // while no tutorial runs. Among several matches, the one registered first wins.
        if (focus && !activeTutorialID.empty() && focus->TutorialID == activeTutorialID &&
            static_cast<int>(focus->FocusType) == focusType) {
            return focus;
        }
    }
    return nullptr;
}

void TutorialDisplay::ShowArrow(const TutorialEvent& tutorialEvent) {
    const auto& element = tutorialEvent.Arrow;
    Node* arrow = TurnedPointer(ArrowAnchor, element);
    if (!arrow) return;
    arrowFocus = FirstFocusOfType(static_cast<int>(TutorialFocusType::Arrow));
    // A focus element takes precedence over a listed position. With neither, the arrow appears
    // where it last stood. It is placed before it is activated, so it does not show at its old
    // spot first.
    if (TutorialFocusRuntime* focus = arrowFocus.Get()) {
        arrow->SetWorldPosition(focus->GetNode().WorldPosition());
    } else if (!element.Positions.empty()) {
        arrow->SetWorldPosition(element.Positions.front());
    }
    arrow->SetActive(true);
}

void TutorialDisplay::ShowHand(const TutorialEvent& tutorialEvent) {
    const auto& element = tutorialEvent.Hand;
    Node* hand = TurnedPointer(HandAnchor, element);
    if (!hand) return;
    hand->SetActive(true);
    if (TutorialFocusRuntime* focus = FirstFocusOfType(static_cast<int>(TutorialFocusType::Hand))) {
        // For a focus element the stroke starts one world unit above it and ends on it.
        const Vec3 target = focus->GetNode().WorldPosition();
        SetHandPositions({target + Vec3(0, 1, 0), target});
    } else if (element.Positions.size() >= 2) {
        std::vector<Vec3> positions;
        for (const Vec3& cell : element.Positions) {
            // Listed positions name a cell's corner, so half a cell is added to reach its middle:
            // (2, 3) becomes (2.5, 3.5). Fewer than two positions make no stroke, and the hand is
            // shown without one being set.
            positions.push_back(cell + Vec3(0.5f, 0.5f, 0));
        }
        SetHandPositions(std::move(positions));
    }
}

void TutorialDisplay::SetHandPositions(std::vector<Vec3> positions) {
    handAnimationPositions.assign(positions.begin(), positions.end());
    StepHandAnimation();
}

void TutorialDisplay::StepHandAnimation() {
    LerpTool* tween = HandAnimation.Get();
    Node* hand = HandAnchor.Get();
    // An empty list is what ends the loop: HideAll clears the stops, and the end action then
    // returns here. The items test protects the front() call further down.
    if (handAnimationPositions.empty() || !tween || !hand || tween->items.empty()) return;

    tween->End(true, true);
    const Vec3 start = handAnimationPositions.front();
    handAnimationPositions.pop_front();
    // The stops rotate two at a time. From A, B, C the hand strokes A to B, leaving C, A, B; then
    // C to A, then B to C, after which the order is A, B, C again. Two stops repeat the same
    // stroke, and a lone stop becomes a stroke from itself to itself.
    Vec3 end = start;
    if (!handAnimationPositions.empty()) {
        end = handAnimationPositions.front();
        handAnimationPositions.pop_front();
    }
    LerpToolItem& stroke = tween->items.front();
    stroke.animStartPosition = LocalPositionFor(*hand, start);
    stroke.animEndPosition = LocalPositionFor(*hand, end);
    handAnimationPositions.push_back(start);
    handAnimationPositions.push_back(end);
    // This method is also the tween's end action, so each finished stroke starts the next.
    tween->Begin({*this, &TutorialDisplay::StepHandAnimation});
}

void TutorialDisplay::LateUpdate() {
    Node* arrow = ArrowAnchor.Get();
    const TutorialFocusRuntime* focus = arrowFocus.Get();
    // Repeated every frame so the arrow stays on an element that moves. An arrow placed from a
    // listed position has no focus and is left alone.
    if (arrow && focus && arrow->IsActiveInScene()) arrow->SetWorldPosition(focus->GetNode().WorldPosition());
}

// ---- Focus elements

void TutorialDisplay::UpdateFocusObjects() {
    // Handles of destroyed elements are dropped before the copy is made. The loop still checks
    // each handle, since lifting one element may affect others.
    std::erase_if(tutorialFocusObjects, [](const auto& focus) { return !focus; });
    // A copy, since lifting an element may make a canvas and so let others register.
    const auto focuses = tutorialFocusObjects;
    for (const auto& registered : focuses) {
        TutorialFocusRuntime* focus = registered.Get();
        if (!focus) continue;
        if (!activeTutorialID.empty() && focus->TutorialID == activeTutorialID) {
            focus->Tutorialize();
        } else {
            focus->Untutorialize();
        }
    }
}

void TutorialDisplay::RegisterFocus(TutorialFocusRuntime& focus) {
    // Registering twice keeps a single entry at its first place, and that order decides which
    // element FirstFocusOfType picks.
    const auto listed = std::ranges::find_if(
        tutorialFocusObjects, [&focus](const auto& registered) { return registered.Get() == &focus; });
    if (listed == tutorialFocusObjects.end()) tutorialFocusObjects.emplace_back(focus);
}

void TutorialDisplay::UnregisterFocus(TutorialFocusRuntime& focus) {
    std::erase_if(tutorialFocusObjects,
                  [&focus](const auto& registered) { return registered.Get() == &focus; });
}

bool TutorialDisplay::HasTargetSelectable() const {
    return std::ranges::any_of(tutorialFocusObjects, [this](const auto& registered) {
        const TutorialFocusRuntime* focus = registered.Get();
        return focus && !activeTutorialID.empty() && focus->TutorialID == activeTutorialID &&
               focus->HasTargetSelectable();
    });
}

void TutorialDisplay::OnTutorialButtonClicked() {
    TutorialFocus* button = EmptyTutorialButton.Get();
    if (!button) return;
    // The one shared button serves whichever tutorial is running, so it is stamped with the active
    // id before the press is queued. Receivers can then treat it like a focus element of that
    // tutorial.
    button->TutorialID = activeTutorialID;
    MessageCenter::QueueMessage<MessageID::TutorialButtonClicked>(Handle<TutorialFocusRuntime>(*button));
}

// ---- What tutorial events read

PuzzleGrid* TutorialDisplay::GetPuzzleGrid() const {
    return puzzleGrid.Get();
}

MainScreenPanel* TutorialDisplay::GetMainScreenPanel() const {
    return mainScreenPanel.Get();
}

GiftPanel* TutorialDisplay::GetGiftPanel() const {
    return giftPanel;
}

void TutorialDisplay::SetMainScreenPanel(MainScreenPanel* panel) {
    mainScreenPanel = panel;
}

void TutorialDisplay::SetMainScreen(MainScreenPanel& mainScreen) {
    SetMainScreenPanel(&mainScreen);
}

void TutorialDisplay::SetGiftPanel(GiftPanel* panel) {
    // This is a plain pointer, unlike the main screen's handle, and does not notice when the panel
    // is destroyed. The panel must therefore pass null here before it goes.
    giftPanel = panel;
}

std::vector<InventoryItem> TutorialDisplay::GetBackpack() const {
    // A missing handler and a record without items both give an empty list. The caller gets its
    // own vector, so changing it does not touch the backpack.
    if (!backpackHandler) return {};
    return backpackHandler->GetData().items.value_or(std::vector<InventoryItem>());
}

std::vector<Roster> TutorialDisplay::GetTeam() const {
    if (!teamHandler) return {};
    return teamHandler->GetData().playerTeam.value_or(std::vector<Roster>());
}

} // namespace varelon
