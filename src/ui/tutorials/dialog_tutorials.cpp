/*
 * Drives the tutorials that speak through story dialogs, with messages carrying control between
 * steps. One group checks its condition on being triggered, ends at once and queues its dialog
 * afterwards. The others stay running: they listen for a charm, an enemy action or the dialog's
 * close, and move State from WaitingForTrigger to WaitingForDismiss so that a message out of turn
 * is ignored. Their Dismiss undoes what they changed on the board or dimmer before the base class
 * ends the tutorial.
 */
#include "ui/tutorials/dialog_tutorials.h"

#include "ads/ad_handler.h"
#include "backend/caches/record_handlers.h"
#include "backend/records/inventory_records.h"
#include "core/messages/message_center.h"
#include "ui/dialogs/dialog_display.h"
#include "ui/gifts/gift_panel.h"
#include "ui/map/main_screen_panel.h"
#include "ui/tutorials/tutorial_display.h"

#include <algorithm>

namespace varelon {
namespace {

void ShowDialog(const std::string& dialog) {
    MessageCenter::QueueMessage<MessageID::ShowDialog>(std::string(dialog));
}

} // namespace

// ---- Ending at once

void StartDialogTutorial::PrepareToTrigger(TutorialDisplay& display) {
    TutorialEvent::PrepareToTrigger(display);
    if (!CheckTrigger(display)) {
        Dismiss(true);
        if (whenUnmet == WhenUnmet::HandBackToMap) HandBackToMap(display);
        return;
    }
    // Asked before the success, which forgets the display.
    const bool dialogDue = hasCondition || display.IsReadyForGridTutorials();
    // The tutorial has ended before its dialog is queued, so the dialog finds it no longer
    // running. OnMet comes in between, which puts any message it queues ahead of the dialog's.
    Dismiss(false);
    OnMet(display);
    if (dialogDue) ShowDialog(Dialog);
}

// False when there is no map panel, so a caller that gets true may use the panel without a check
// of its own.
bool StartDialogTutorial::MapSelects(TutorialDisplay& display, const std::string& puzzle) {
    const MainScreenPanel* map = display.GetMainScreenPanel();
    return map && map->GetSelectedPuzzleBoard() == puzzle;
}

bool BoosterTutorial::CheckTrigger(TutorialDisplay& display) {
    return MapSelects(display, RequiredPuzzle) && BackpackHolds(display, RequiredBooster);
}

// Compares the focused level, not the selected one that MapSelects reads.
bool BundleTutorial::CheckTrigger(TutorialDisplay& display) {
    const MainScreenPanel* map = display.GetMainScreenPanel();
    return map && map->GetFocusedPuzzleBoard() == RequiredPuzzle;
}

// A missing heart or ad handler counts as unmet, as does a video that is not ready.
bool OutOfHeartsTutorial::CheckTrigger(TutorialDisplay& display) {
    const IPlayerHeartHandler* hearts = display.GetHeartHandler();
    const IAdHandler* ads = display.GetAdHandler();
    return hearts && hearts->GetData().hearts == 0 && ads && ads->AdReady();
}

bool PlayWithAdTutorial::CheckTrigger(TutorialDisplay& display) {
    // The left side must come first: it has already ruled out a null panel when the right side
    // dereferences it.
    return MapSelects(display, RequiredPuzzle) && display.GetMainScreenPanel()->CanPlaySelectedLevelWithAd();
}

bool SelectAbilityJewelTutorial::CheckTrigger(TutorialDisplay& display) {
    if (!MapSelects(display, RequiredPuzzle)) return false;
    return std::ranges::any_of(display.GetTeam(),
                               [&](const Roster& charm) { return charm.id == RequiredCharm; });
}

void SelectAbilityJewelTutorial::OnMet(TutorialDisplay& /*display*/) {
    // RequiredCharm is what the team is searched for, but StartingCharm is what gets set; the two
    // ids come from separate fields of the asset.
    MessageCenter::QueueMessage<MessageID::SetBoonspark>(std::string(StartingCharm));
}

void DailyRewardTutorial::PrepareToTrigger(TutorialDisplay& display) {
    TutorialEvent::PrepareToTrigger(display);
    State = TutorialState::WaitingForTrigger;
    if (!CheckTrigger(display)) {
        Dismiss(true);
        HandBackToMap(display);
        return;
    }
    Dismiss(false);
    ShowDialog(dialogID);
}

bool DailyRewardTutorial::CheckTrigger(TutorialDisplay& display) {
    const GiftPanel* gift = display.GetGiftPanel();
    return gift && gift->IsReady();
}

// ---- Waiting for the dialog

void DialogTutorial::PrepareToTrigger(TutorialDisplay& display) {
    TutorialEvent::PrepareToTrigger(display);
    ShowDialog(Dialog);
    PrepareToDismiss();
}

// Takes over once the dialog is queued. The board's input stays intercepted until Dismiss queues
// the matching false, so every way out has to pass through there.
void DialogTutorial::PrepareToDismiss() {
    MessageCenter::QueueMessage<MessageID::InterceptGridInput>(true);
    MessageCenter::AddListener<MessageID::DialogComplete>(Listen(dialogListener), [this] {
        if (State == TutorialState::WaitingForDismiss) Dismiss(false);
    });
    State = TutorialState::WaitingForDismiss;
}

void DialogTutorial::Dismiss(bool forceClose) {
    if (!IsRunning()) return;
    MessageCenter::QueueMessage<MessageID::InterceptGridInput>(false);
    dialogListener.reset();
    TutorialEvent::Dismiss(forceClose);
}

// ---- Waiting for the charm

void BoonsparkTutorial::PrepareToTrigger(TutorialDisplay& display) {
    TutorialEvent::PrepareToTrigger(display);
    MessageCenter::AddListener<MessageID::CharmEffectActivated>(Listen(charmListener),
                                                                [this] { OnCharmActivated(); });
}

// The first of two waits. A firing that fails CheckTrigger leaves the listener in place, so a
// later one is asked again.
void BoonsparkTutorial::OnCharmActivated() {
    TutorialDisplay* display = Display();
    if (State != TutorialState::WaitingForTrigger || !display || !CheckTrigger(*display)) return;
    // State is still WaitingForTrigger during the second wait, so dropping this listener is what
    // keeps another firing from starting it over.
    charmListener.reset();
    // The charm's effect plays out on the board before the dialog covers it.
    MessageCenter::AddListener<MessageID::GridAnimationComplete>(Listen(animationListener),
                                                                 [this] { OnEffectShown(); });
}

// Only now does State change, as the dialog's close becomes the event to wait for.
void BoonsparkTutorial::OnEffectShown() {
    animationListener.reset();
    ShowDialog(Dialog);
    MessageCenter::QueueMessage<MessageID::InterceptGridInput>(true);
    MessageCenter::AddListener<MessageID::DialogComplete>(Listen(dialogListener), [this] {
        if (State == TutorialState::WaitingForDismiss) Dismiss(false);
    });
    State = TutorialState::WaitingForDismiss;
}

void BoonsparkTutorial::Dismiss(bool forceClose) {
    // May come at any of the three stages, so it drops all the listeners, whichever of them are
    // set, and releases the board input even if it was not yet intercepted.
    if (!IsRunning()) return;
    charmListener.reset();
    animationListener.reset();
    MessageCenter::QueueMessage<MessageID::InterceptGridInput>(false);
    dialogListener.reset();
    TutorialEvent::Dismiss(forceClose);
}

// ---- Waiting for the enemy

void BossAttackTutorial::PrepareToTrigger(TutorialDisplay& display) {
    TutorialEvent::PrepareToTrigger(display);
    MessageCenter::AddListener<MessageID::EnemyActionComplete>(
        Listen(enemyListener), [this](const std::vector<Int2>& targets) { OnEnemyAction(targets); });
    waitingForEnemyAction = true;
}

// An action without targets is passed over and the wait goes on. With several targets, only the
// first is pointed at.
void BossAttackTutorial::OnEnemyAction(const std::vector<Int2>& targets) {
    TutorialDisplay* display = Display();
    if (targets.empty() || State != TutorialState::WaitingForTrigger || !display) return;
    const Int2 struck = targets.front();
    const Vec3 cell(static_cast<float>(struck.x), static_cast<float>(struck.y), 0);
    // Half a cell is added to reach the middle: for a strike at (2, 3) the arrow goes to (2.5,
    // 3.5) while the overlay keeps the cell's own (2, 3).
    Arrow.Positions = {cell + Vec3(0.5f, 0.5f, 0)};
    GridOverlay.Positions = {cell};
    display->Present(*this);
    // The board that was struck stays in view behind the dialog.
    ShowDialogDimmer(display, false);
    ShowDialog(attackDialog);
    PrepareToDismiss();
}

void BossAttackTutorial::PrepareToDismiss() {
    // Later enemy actions must not move the arrow or queue the attack dialog again.
    enemyListener.reset();
    waitingForEnemyAction = false;
    State = TutorialState::WaitingForDismiss;
    MessageCenter::AddListener<MessageID::DialogComplete>(Listen(dialogListener), [this] {
        if (State != TutorialState::WaitingForDismiss) return;
        Dismiss(false);
        // Queued after the tutorial has ended and dropped its dialog listener, so the close of
        // this second dialog is not waited for. A forced end from elsewhere skips it.
        ShowDialog(turnsDialog);
    });
}

void BossAttackTutorial::Dismiss(bool forceClose) {
    if (!IsRunning()) return;
    enemyListener.reset();
    waitingForEnemyAction = false;
    dialogListener.reset();
    // Has to precede the base Dismiss, after which Display() no longer gives the display whose
    // dimmer was cleared.
    ShowDialogDimmer(Display(), true);
    TutorialEvent::Dismiss(forceClose);
}

} // namespace varelon
