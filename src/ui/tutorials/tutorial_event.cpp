#include "ui/tutorials/tutorial_event.h"

#include "board/tiles/tile_extensions.h"
#include "core/messages/message_center.h"
#include "platform/library/log.h"
#include "ui/tutorials/tutorial_display.h"
#include "ui/tutorials/tutorial_focus.h"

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

void PressButtonTutorial::PrepareToTrigger(TutorialDisplay& display) {
    TutorialEvent::PrepareToTrigger(display);
    display.Present(*this);
    listening = std::make_shared<Owner>();
    MessageCenter::AddListener<MessageID::TutorialButtonClicked>(
        *listening, [this](const Handle<TutorialFocusRuntime>& clicked) {
            if (const TutorialFocusRuntime* focus = clicked.Get()) OnButtonClicked(*focus);
        });
    MessageCenter::QueueMessage<MessageID::SetButtonsEnabled>(true);
    MessageCenter::QueueMessage<MessageID::InterceptGridInput>(true);
    State = TutorialState::WaitingForDismiss;
}

void PressButtonTutorial::OnButtonClicked(const TutorialFocusRuntime& focus) {
    if (State != TutorialState::WaitingForDismiss || focus.TargetButtonIndex != targetButtonIndex) return;
    Dismiss(false);
}

void PressButtonTutorial::Dismiss(bool forceClose) {
    MessageCenter::QueueMessage<MessageID::InterceptGridInput>(false);
    if (listening) MessageCenter::RemoveListener<MessageID::TutorialButtonClicked>(*listening);
    listening.reset();
    TutorialEvent::Dismiss(forceClose);
}

std::optional<MatchHint> OrganicLevelTutorial::GetTriggerHint(TutorialDisplay& /*display*/) {
    return std::nullopt;
}

bool OrganicLevelTutorial::CheckTrigger(TutorialDisplay& display) {
    return GetTriggerHint(display).has_value();
}

} // namespace varelon
