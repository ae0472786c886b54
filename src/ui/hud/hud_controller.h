#pragma once

#include "board/input/grid_input_locks.h"
#include "board/level/puzzle_board.h"
#include "core/math/int2.h"
#include "platform/engine/component.h"

#include <memory>
#include <optional>
#include <vector>

namespace varelon {

class GameHUDPanel;
class Label;
class LerpTool;
class PuzzleArtTheme;
class Toggle;

/// Sits on the root of an art theme's heads-up display. It shows the group of controls that suits the level's
/// goals, runs the options menu (its sound and music switches and the way out of the level) and the countdown
/// before the level is left, and shuts the menu whenever the board gets busy.
///
/// The menu does not open while the board's input is locked or restricted. The countdown runs while
/// `QuitAnim` plays, whose timed actions call `UpdateQuitCountdown`; at its end the level is left, unless the
/// menu was shut on the way.
class HUDController final : public Component {
public:
    /// The group of controls for the levels with that objective.
    struct HUDControls {
        PuzzleObjective objectiveType = PuzzleObjective::None;
        Handle<Node> controls;
    };

    void Setup(const PuzzleBoard& board, const std::shared_ptr<PuzzleArtTheme>& theme, GameHUDPanel& panel);
    /// Shows the first group, in the order of `controls`, whose objective is one of the level's.
    void BoardStarted(const PuzzleBoard& board);
    void ArtChanged(const std::shared_ptr<PuzzleArtTheme>& /*theme*/) {}

    // ---- Bound to the options buttons, the switches and the quit countdown's timed actions

    void ShowOptions(bool show);
    void CloseOptions();
    void StartQuitSequence();
    void UpdateQuitCountdown();
    void CancelQuit();
    void QuitNow();
    void SaveOptions();
    void FadeOut();

    bool MusicOn() const;
    void SetMusicOn(bool on);
    bool SfxOn() const;
    void SetSfxOn(bool on);

    bool OptionsShown() const {
        return optionsShown;
    }

    int CountdownValue() const {
        return countdownValue;
    }

    Handle<Node> ShowOptionsButton;
    Handle<Node> HideOptionsButton;
    Handle<Node> QuitCountdown;
    Handle<Label> QuitCountText;
    Handle<LerpTool> QuitAnim;
    Handle<LerpTool> ShowOptionsAnim;
    /// Fades the whole display out, at the end of the level.
    Handle<LerpTool> fadeAnim;
    std::vector<HUDControls> controls;
    Handle<Toggle> musicToggle;
    Handle<Toggle> soundToggle;

private:
    void OnCreate() override;
    void OnDestroy() override;

    void OnLockGridInput(bool locked);
    void OnRestrictGridInput(const std::optional<std::vector<Int2>>& cells);
    void OnGridAnimationBegan();
    bool QuitPlaying() const;
    void ShowCount();

    Handle<GameHUDPanel> gameHUDPanel;
    int countdownValue = 0;
    GridInputLocks inputLocks;
    bool inputRestricted = false;
    bool optionsShown = false;
};

} // namespace varelon
