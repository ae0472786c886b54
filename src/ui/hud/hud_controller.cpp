/*
 * Turns level goals, button presses and board messages into what the level's display shows. Setup
 * has to run before a quit can reach the panel, since it stores the panel that QuitNow calls.
 * Messages about a lock, a restriction or a grid animation lead to CloseOptions, which also stops
 * a running quit countdown. The sound and music settings have no copy here: they are read from the
 * preferences file when asked for and written to disk when changed.
 */
#include "ui/hud/hud_controller.h"

#include "core/messages/message_center.h"
#include "core/saves/save_manager.h"
#include "core/text/string_utils.h"
#include "core/tween/lerp_tool.h"
#include "platform/engine/node.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/graphics/label.h"
#include "ui/hud/enemy_widgets.h"
#include "ui/hud/game_hud_panel.h"

#include <algorithm>

namespace varelon {
namespace {

constexpr int kQuitCountdownStart = 3;

// A key that was never saved reads as true, so music and sound start switched on.
bool LoadOption(std::string_view key) {
    return SaveManager::LoadOrGetDefault(key, true, SaveManager::kUserPrefsFile);
}

void SaveOption(std::string_view key, bool on) {
    SaveManager::Save(key, on, SaveManager::kUserPrefsFile);
    SaveManager::WriteToDisk(SaveManager::kUserPrefsFile);
}

} // namespace

void HUDController::OnCreate() {
    for (const HUDControls& entry : controls) {
        if (Node* group = entry.controls.Get()) group->SetActive(false);
    }
    if (Toggle* toggle = musicToggle.Get()) toggle->SetOnSilently(MusicOn());
    if (Toggle* toggle = soundToggle.Get()) toggle->SetOnSilently(SfxOn());

    MessageCenter::AddListener<MessageID::LockGridInput>(*this, &HUDController::OnLockGridInput);
    // The board forgets its locks as it ends or starts again, and so does the menu.
    MessageCenter::AddListener<MessageID::BoardComplete>(*this, [this] { inputLocks.Clear(); });
    MessageCenter::AddListener<MessageID::RestrictGridInput>(*this, &HUDController::OnRestrictGridInput);
    MessageCenter::AddListener<MessageID::GridAnimationBegan>(*this, [this] { OnGridAnimationBegan(); });
}

// Mirrors the registrations in OnCreate. Two of those handlers are lambdas that hold the this
// pointer, so a listener added there needs its removal here.
void HUDController::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::LockGridInput>(*this);
    MessageCenter::RemoveListener<MessageID::BoardComplete>(*this);
    MessageCenter::RemoveListener<MessageID::RestrictGridInput>(*this);
    MessageCenter::RemoveListener<MessageID::GridAnimationBegan>(*this);
}

void HUDController::Setup(const PuzzleBoard& board, const std::shared_ptr<PuzzleArtTheme>& /*theme*/,
                          GameHUDPanel& panel) {
    gameHUDPanel = panel;
    BoardStarted(board);
    if (Node* countdown = QuitCountdown.Get()) countdown->SetActive(false);
    if (Node* show = ShowOptionsButton.Get()) show->SetActive(true);
    if (Node* hide = HideOptionsButton.Get()) hide->SetActive(false);
    if (LerpTool* fade = fadeAnim.Get()) fade->SetAnimLerp(0);
}

void HUDController::BoardStarted(const PuzzleBoard& board) {
    const PuzzleGoal& goal = board.Object().puzzleGoal;
    // A board started after another in the same scene hides the groups of the one before.
    for (const HUDControls& entry : controls) {
        if (Node* group = entry.controls.Get()) group->SetActive(false);
    }
    bool shown = false;
    // Only one group shows even when several goals match: with entries for A, B and C and a level
    // with goals B and C, B's group shows and the loop stops. A match counts as shown even if its
    // handle is empty.
    for (const HUDControls& entry : controls) {
        if (!goal.HasGoalType(entry.objectiveType)) continue;
        if (Node* group = entry.controls.Get()) group->SetActive(true);
        shown = true;
        break;
    }
    if (!shown) return;
    if (auto* health = GetNode().Get<EnemyHealthDisplay>()) health->SetPuzzleBoardData(board);
}

void HUDController::ShowOptions(bool show) {
    if (show == optionsShown) return;
    // Locks and restrictions stop only the opening, so the handlers that record one can still
    // close the menu afterwards.
    if (show && (inputLocks.Locked() || inputRestricted)) return;

    optionsShown = show;
    if (!show && QuitPlaying()) CancelQuit();

    if (LerpTool* slide = ShowOptionsAnim.Get()) {
        if (slide->isPlaying) slide->End();
        slide->mode = show ? LerpTool::LerpMode::Forward : LerpTool::LerpMode::Reverse;
        slide->Begin();
    }
    if (Node* button = ShowOptionsButton.Get()) button->SetActive(!show);
    if (Node* button = HideOptionsButton.Get()) button->SetActive(show);
}

void HUDController::CloseOptions() {
    ShowOptions(false);
    // When the menu is already shut, ShowOptions returns at once, so the countdown needs its own
    // check here.
    if (QuitPlaying()) CancelQuit();
}

void HUDController::StartQuitSequence() {
    LerpTool* quit = QuitAnim.Get();
    // A second press during the countdown is ignored; otherwise the count would jump back to 3
    // while the animation went on.
    if (quit && quit->isPlaying) return;
    countdownValue = kQuitCountdownStart;
    ShowCount();
    if (Node* countdown = QuitCountdown.Get()) countdown->SetActive(true);
    // With an animation, QuitNow runs when it finishes; without one, the level is left right away
    // and the count just shown is hidden again.
    if (quit) {
        quit->Begin({*this, &HUDController::QuitNow});
    } else {
        QuitNow();
    }
}

void HUDController::UpdateQuitCountdown() {
    // Counts 3, 2, 1, 0 and stays at 0 if the animation calls it more often.
    countdownValue = std::max(countdownValue - 1, 0);
    ShowCount();
}

void HUDController::CancelQuit() {
    if (QuitPlaying()) QuitAnim->End(true);
    if (Node* countdown = QuitCountdown.Get()) countdown->SetActive(false);
}

void HUDController::QuitNow() {
    if (QuitPlaying()) QuitAnim->End(true);
    if (Node* countdown = QuitCountdown.Get()) countdown->SetActive(false);
    if (GameHUDPanel* panel = gameHUDPanel.Get()) panel->QuitNow();
}

void HUDController::SaveOptions() {
    // The values come from the preferences, not from the switches, so a key that had no value yet
    // is stored as true.
    SaveManager::Save(SaveManager::kSaveKeySfxOn, SfxOn(), SaveManager::kUserPrefsFile);
    SaveManager::Save(SaveManager::kSaveKeyMusicOn, MusicOn(), SaveManager::kUserPrefsFile);
    SaveManager::WriteToDisk(SaveManager::kUserPrefsFile);
}

void HUDController::FadeOut() {
    if (LerpTool* fade = fadeAnim.Get()) fade->Begin();
}

bool HUDController::MusicOn() const {
    return LoadOption(SaveManager::kSaveKeyMusicOn);
}

void HUDController::SetMusicOn(bool on) {
    MessageCenter::QueueMessage<MessageID::SetMusicOn>(on);
    SaveOption(SaveManager::kSaveKeyMusicOn, on);
}

bool HUDController::SfxOn() const {
    return LoadOption(SaveManager::kSaveKeySfxOn);
}

void HUDController::SetSfxOn(bool on) {
    MessageCenter::QueueMessage<MessageID::SetSFXOn>(on);
    SaveOption(SaveManager::kSaveKeySfxOn, on);
}

void HUDController::OnLockGridInput(bool locked) {
    inputLocks.Apply(locked);
    if (locked) CloseOptions();
}

void HUDController::OnRestrictGridInput(const std::optional<std::vector<Int2>>& cells) {
    // Any list of cells counts as a restriction, even an empty one; only nullopt lifts it. Lifting
    // it doesn't reopen the menu.
    inputRestricted = cells.has_value();
    if (inputRestricted) CloseOptions();
}

void HUDController::OnGridAnimationBegan() {
    CloseOptions();
}

bool HUDController::QuitPlaying() const {
    const LerpTool* quit = QuitAnim.Get();
    return quit && quit->isPlaying;
}

void HUDController::ShowCount() {
    if (Label* text = QuitCountText.Get()) {
        // Twelve characters are enough for any 32-bit value: the longest, -2147483648, takes 11.
        std::array<char, 12> digits{};
        text->SetText(
            std::string(StringUtils::ConvertToString(static_cast<std::int32_t>(countdownValue), digits)));
    }
}

} // namespace varelon
