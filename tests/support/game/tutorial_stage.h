#pragma once

#include "core/math/int2.h"
#include "ui/tutorials/tutorial_event.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

class GameDriver;
class TutorialDisplay;

/// A board tutorial as the game's own will be: it shows what it is given, opens only its cells to the
/// player's fingers, and waits to be ended.
class StagedBoardTutorial final : public TutorialEvent {
public:
    void PrepareToTrigger(TutorialDisplay& display) override;
    void Dismiss(bool forceClose) override;

    std::vector<Int2> openCells;
};

/// The current scene's tutorial display.
TutorialDisplay& TheTutorialDisplay();

/// Lifts a control of the scene for a tutorial that waits for its press, with the hand on it, and starts
/// that tutorial.
std::shared_ptr<PressButtonTutorial> FocusOnButton(GameDriver& game, std::string_view control,
                                                   const std::string& tutorialID);

/// Waits for a board that suggests a move, and starts a tutorial whose hand and overlay show that move.
std::shared_ptr<StagedBoardTutorial> FocusOnMove(GameDriver& game, const std::string& tutorialID);

} // namespace varelon
