/*
 * Carries a tutorial through one run: preparing binds it to a display and marks it running, and
 * dismissing ends the run, records a success and queues the messages that report it. The checks
 * for trigger and dismissal answer true here, so an event that overrides neither has no condition
 * to wait for. The button tutorial adds a listener that lives from its preparation to its
 * dismissal. An overriding `Dismiss` must still reach the base one, which alone clears the running
 * mark and the display.
 */
#include "ui/tutorials/tutorial_event.h"

#include "backend/records/inventory_records.h"
#include "board/tiles/tile_extensions.h"
#include "core/messages/message_center.h"
#include "platform/library/log.h"
#include "ui/dialogs/dialog_display.h"
#include "ui/map/main_screen_panel.h"
#include "ui/tutorials/tutorial_display.h"
#include "ui/tutorials/tutorial_focus.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace varelon {

void TutorialEvent::PrepareToTrigger(TutorialDisplay& display) {
    tutorialDisplay = display;
    running = true;
    State = TutorialState::WaitingForTrigger;
}

bool TutorialEvent::CheckTrigger(TutorialDisplay& /*display*/) {
    return true;
}

void TutorialEvent::PrepareToDismiss() {}

bool TutorialEvent::CheckDismiss() {
    return true;
}

void TutorialEvent::Dismiss(bool forceClose) {
    // A second end of the same run would be taken for the end of whichever tutorial runs next.
    if (!std::exchange(running, false)) return;
    Log::Info("[TutorialEvent] Dismissing tutorial");
    // The success is recorded while the display handle still holds; it is cleared two steps
    // further on. A forced end leaves no record.
    if (TutorialDisplay* display = Display(); display && !forceClose) display->RecordSuccess(*this);
    MessageCenter::QueueMessage<MessageID::TutorialComplete>(!forceClose);
    tutorialDisplay = nullptr;
    if (!forceClose && !NextTutorial.empty()) {
        MessageCenter::QueueMessage<MessageID::ShowTutorial>(std::string(NextTutorial));
    }
}

bool TutorialEvent::IsTargetTile(const IPuzzleTile& tile, const PuzzleGrid& /*puzzleGrid*/) const {
    return TileExtensions::IsValid(&tile);
}

void TutorialEvent::SetTutorialDisplay(TutorialDisplay* display) {
    tutorialDisplay = display;
}

TutorialDisplay* TutorialEvent::Display() const {
    return tutorialDisplay.Get();
}

bool TutorialEvent::IsPossibleDropPosition(const IPuzzleTile& tile, Int2 start) {
    if (!TileExtensions::IsValid(&tile)) return false;
    const Int2 cell = tile.Position();
    // From a start of (4, 6), cell (3, 5) passes with one column aside and one row down, while (2,
    // 5) fails with two aside. The start cell itself passes.
    return cell.y <= start.y && std::abs(cell.x - start.x) <= start.y - cell.y;
}

Owner& TutorialEvent::Listen(std::unique_ptr<Owner>& group) {
    // Replacing the owner drops the previous one, so listeners left from an earlier run do not
    // answer beside the new ones.
    group = std::make_unique<Owner>();
    return *group;
}

void TutorialEvent::ShowDialogDimmer(TutorialDisplay* display, bool show) {
    if (DialogDisplay* dialogs = display ? display->GetDialogDisplay() : nullptr)
        dialogs->ShowDarkOverlay(show);
}

void TutorialEvent::HandBackToMap(TutorialDisplay& display) {
    if (MainScreenPanel* map = display.GetMainScreenPanel()) map->PlayMapSequence();
}

bool TutorialEvent::BackpackHolds(const TutorialDisplay& display, const std::string& itemID) {
    return std::ranges::any_of(display.GetBackpack(), [&](const InventoryItem& item) {
        return item.id == itemID && item.count > 0;
    });
}

void PressButtonTutorial::PrepareToTrigger(TutorialDisplay& display) {
    TutorialEvent::PrepareToTrigger(display);
    display.Present(*this);
    MessageCenter::AddListener<MessageID::TutorialButtonClicked>(
        Listen(listening), [this](const Handle<TutorialFocusRuntime>& clicked) {
            if (const TutorialFocusRuntime* focus = clicked.Get()) OnButtonClicked(*focus);
        });
    MessageCenter::QueueMessage<MessageID::SetButtonsEnabled>(true);
    MessageCenter::QueueMessage<MessageID::InterceptGridInput>(true);
    // Presses count from here on: `OnButtonClicked` ignores those that arrive in any other state.
    State = TutorialState::WaitingForDismiss;
}

void PressButtonTutorial::OnButtonClicked(const TutorialFocusRuntime& focus) {
    if (State != TutorialState::WaitingForDismiss || focus.TargetButtonIndex != targetButtonIndex) return;
    Dismiss(false);
}

void PressButtonTutorial::Dismiss(bool forceClose) {
    // Tested here as well as in the base, so that a repeated dismissal does not release grid input
    // that a later tutorial has claimed.
    if (!IsRunning()) return;
    MessageCenter::QueueMessage<MessageID::InterceptGridInput>(false);
    listening.reset();
    TutorialEvent::Dismiss(forceClose);
}

} // namespace varelon
