/*
 * Presents rewards in one or two stages. With a streak of 0 or more, `Present` shows the day boxes
 * and sets a timer that calls it again; that second call, or the first one without a streak, hides
 * the boxes and shows the rewards. The interface is faded only for the rewards stage, and
 * `Dismiss` lifts the fade.
 */
#include "ui/rewards/macaron_box_panel.h"

#include "core/messages/message_center.h"
#include "core/time/timer.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/node.h"
#include "ui/rewards/login_streak_display.h"
#include "ui/screens/screen_controller.h"

namespace varelon {

MacaronBoxPanel::MacaronBoxPanel(const IRewardItems& items, ScreenController* screenController)
    : RewardsPanel(items), screenController(screenController) {}

void MacaronBoxPanel::OnAttach() {
    if (screenController) screenController->RegisterPanel(*this);
}

void MacaronBoxPanel::OnDestroy() {
    if (screenController) screenController->UnregisterPanel(*this);
}

void MacaronBoxPanel::Present() {
    if (LoginStreak() >= 0) {
        GetNode().SetActive(true);
        PlayShowAnimation(true);
        if (loginStreakDisplay) {
            loginStreakDisplay->GetNode().SetActive(true);
            loginStreakDisplay->OpenCurrentBox();
        }
        if (auto* animator = GetNode().Get<Animator>()) animator->SetTrigger("Streak");
        // Marks the streak as shown, so that the timed call goes on to the rewards instead of
        // repeating this stage.
        loginStreak = -1;
        Timer::CreateTimer(3, {*this, &MacaronBoxPanel::Present});
        return;
    }
    if (loginStreakDisplay) loginStreakDisplay->GetNode().SetActive(false);
    RewardsPanel::Present();
    MessageCenter::QueueMessage<MessageID::FadeUI>(true);
}

void MacaronBoxPanel::Dismiss() {
    RewardsPanel::Dismiss();
    MessageCenter::QueueMessage<MessageID::FadeUI>(false);
}

} // namespace varelon
