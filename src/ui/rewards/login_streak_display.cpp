#include "ui/rewards/login_streak_display.h"

#include "content/localization/components/localized_string.h"
#include "core/time/timer.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"

#include <algorithm>

namespace varelon {

void LoginStreakBox::SetDay(int day) {
    if (label) label->SetLabelParameters(day + 1);
}

void LoginStreakBox::SetOpen(bool open) {
    StopAllSequences();
    if (openState) {
        openState->SetActive(open);
        openState->SetScale(1.0f);
    }
}

void LoginStreakBox::OpenAnimation() {
    SetOpen(true);
    StartSequence(Opening());
}

Sequence LoginStreakBox::Opening() {
    constexpr double kOpenSeconds = 0.4;
    for (double elapsed = 0; elapsed < kOpenSeconds && openState;) {
        co_await NextFrame();
        elapsed += Clock::Delta();
        const auto t = static_cast<float>(std::min(1.0, elapsed / kOpenSeconds));
        const float u = t - 1;
        openState->SetScale(0.4f + 0.6f * (1 + 2.7f * u * u * u + 1.7f * u * u));
    }
    if (openState) openState->SetScale(1.0f);
}

void LoginStreakDisplay::Initialize(int currentStreak) {
    _streak = currentStreak;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!boxes[i]) continue;
        boxes[i]->SetDay(static_cast<int>(i));
        boxes[i]->SetOpen(static_cast<int>(i) < currentStreak);
    }
}

void LoginStreakDisplay::OpenCurrentBox() {
    Timer::CreateTimer(1, Callback<>(*this, [this] {
                           if (_streak < 0 || static_cast<std::size_t>(_streak) >= boxes.size()) return;
                           if (const auto& box = boxes[static_cast<std::size_t>(_streak)])
                               box->OpenAnimation();
                       }));
}

} // namespace varelon
