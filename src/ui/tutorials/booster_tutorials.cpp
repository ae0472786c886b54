/*
 * Runs two booster tutorials that start from a message and drop their listener as they end. One
 * counts finished board animations, then looks in the backpack until the booster is there, opens
 * the bar and queues a dialog. The other closes the board, presents itself and succeeds on a
 * tutorial button click.
 */
#include "ui/tutorials/booster_tutorials.h"

#include "backend/records/inventory_records.h"
#include "core/messages/message_center.h"
#include "platform/engine/scene_manager.h"
#include "ui/hud/booster_widgets.h"
#include "ui/tutorials/tutorial_display.h"

#include <algorithm>

namespace varelon {

void PokeAZuviSelectTutorial::PrepareToTrigger(TutorialDisplay& display) {
    TutorialEvent::PrepareToTrigger(display);
    display.Present(*this);
    MessageCenter::AddListener<MessageID::TutorialButtonClicked>(Listen(listening), [this] {
        if (State == TutorialState::WaitingForDismiss) Dismiss(false);
    });
    // No cell of the board takes a touch while the bar is being shown.
    MessageCenter::QueueMessage<MessageID::RestrictGridInput>(std::vector<Int2>());
    State = TutorialState::WaitingForDismiss;
}

void PokeAZuviSelectTutorial::Dismiss(bool forceClose) {
    if (!IsRunning()) return;
    // No value lifts the restriction, whereas the empty list sent at the start closes every cell.
    MessageCenter::QueueMessage<MessageID::RestrictGridInput>(std::nullopt);
    listening.reset();
    TutorialEvent::Dismiss(forceClose);
}

void PokeAZuviTutorial::PrepareToTrigger(TutorialDisplay& display) {
    TutorialEvent::PrepareToTrigger(display);
    MessageCenter::AddListener<MessageID::GridAnimationComplete>(Listen(listening),
                                                                 [this] { OnAnimationComplete(); });
    turnsToWait = WaitTurns;
}

// With WaitTurns at 3 the count goes 2, 1, 0, so the third animation is the first to look in the
// backpack. If the booster is not owned, the listener stays and the next animation looks again.
void PokeAZuviTutorial::OnAnimationComplete() {
    TutorialDisplay* display = Display();
    if (State != TutorialState::WaitingForTrigger || !display) return;
    --turnsToWait;
    if (turnsToWait >= 1) return;
    const auto backpack = display->GetBackpack();
    const bool owned = std::ranges::any_of(
        backpack, [this](const InventoryItem& item) { return item.id == ItemID && item.count > 0; });
    if (!owned) return;

    PremiumItemDisplay* bar = SceneManager::Current().Find<PremiumItemDisplay>();
    // Without a bar there is nothing to point at, so it ends by force and queues no dialog.
    if (!bar) return Dismiss(true);
    bar->SetAllowBoosters(true);
    Dismiss(false);
    MessageCenter::QueueMessage<MessageID::ShowDialog>(std::string(DialogID));
}

void PokeAZuviTutorial::Dismiss(bool forceClose) {
    if (!IsRunning()) return;
    listening.reset();
    TutorialEvent::Dismiss(forceClose);
}

} // namespace varelon
