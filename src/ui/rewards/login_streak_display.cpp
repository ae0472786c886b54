/*
 * Shows a login streak as a row of day boxes: `Initialize` numbers them and opens the claimed
 * days, and `OpenCurrentBox` later animates the box whose index equals the streak.
 */
#include "ui/rewards/login_streak_display.h"

#include "content/localization/components/localized_string.h"
#include "core/time/timer.h"
#include "platform/engine/node.h"
#include "ui/rewards/panel_burst.h"

#include <algorithm>

namespace varelon {

void LoginStreakBox::SetDay(int day) {
    if (label) label->SetLabelParameters(day + 1);
}

void LoginStreakBox::SetOpen(bool open) {
    // An opening cut short would leave the box at a partial scale, so it is stopped and the scale
    // set back to 1.
    StopAllSequences();
    if (openState) {
        openState->SetActive(open);
        openState->SetScale(1.0f);
    }
}

void LoginStreakBox::OpenAnimation() {
    // Comes before the start, because `SetOpen` stops all sequences of the box.
    SetOpen(true);
    StartSequence(Opening());
}

Sequence LoginStreakBox::Opening() {
    if (openState) co_await PopIn(*openState, 0.4f, 0.4f);
}

void LoginStreakDisplay::Initialize(int currentStreak) {
    _streak = currentStreak;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!boxes[i]) continue;
        boxes[i]->SetDay(static_cast<int>(i));
        // With a streak of 3, boxes 0 to 2 open here and box 3 stays for `OpenCurrentBox`.
        boxes[i]->SetOpen(static_cast<int>(i) < currentStreak);
    }
}

void LoginStreakDisplay::OpenCurrentBox() {
    Timer::CreateTimer(1, Callback<>(*this, [this] {
                           // A streak past the last box opens nothing.
                           if (_streak < 0 || static_cast<std::size_t>(_streak) >= boxes.size()) return;
                           if (const auto& box = boxes[static_cast<std::size_t>(_streak)])
                               box->OpenAnimation();
                       }));
}

} // namespace varelon
