/*
 * Starts tutorials on the display of the running scene, either on a button or on a move that the
 * board suggests. Both ways fill in the tutorial before they load it, and return it so that the
 * caller can follow it or end it. A board tutorial limits the grid's input from its trigger until
 * its dismissal.
 */
#include "support/game/tutorial_stage.h"

#include "core/messages/message_center.h"
#include "platform/engine/scene_manager.h"
#include "platform/widgets/controls/button.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "ui/tutorials/tutorial_display.h"
#include "ui/tutorials/tutorial_focus.h"

namespace varelon {

void StagedBoardTutorial::PrepareToTrigger(TutorialDisplay& display) {
    TutorialEvent::PrepareToTrigger(display);
    display.Present(*this);
    // The cells have to be filled in before the trigger, as FocusOnMove does ahead of Load.
    MessageCenter::QueueMessage<MessageID::RestrictGridInput>(openCells);
    State = TutorialState::WaitingForDismiss;
}

void StagedBoardTutorial::Dismiss(bool forceClose) {
    // An empty value in place of a list of cells lifts the limit that PrepareToTrigger queued.
    MessageCenter::QueueMessage<MessageID::RestrictGridInput>(std::nullopt);
    TutorialEvent::Dismiss(forceClose);
}

TutorialDisplay& TheTutorialDisplay() {
    return SceneManager::Current().Active().Services().Resolve<TutorialDisplay>();
}

std::shared_ptr<PressButtonTutorial> FocusOnButton(GameDriver& game, std::string_view control,
                                                   const std::string& tutorialID) {
    Node& node = game.Find(control);
    auto& focus = node.Add<TutorialFocus>();
    // The focus takes the same ID that the tutorial is loaded under below. The control has to
    // carry a Button.
    focus.SetFocus(tutorialID, &node.Require<Button>(), TutorialFocusType::Hand, 0);
    focus.RegisterIfValid();

    auto tutorial = std::make_shared<PressButtonTutorial>();
    tutorial->UseDarkOverlay = true;
    tutorial->Hand.IsUsed = true;
    TheTutorialDisplay().Load(tutorialID, tutorial);
    return tutorial;
}

std::shared_ptr<StagedBoardTutorial> FocusOnMove(GameDriver& game, const std::string& tutorialID) {
    TutorialDisplay& display = TheTutorialDisplay();
    // The hints are checked too, because front() below needs at least one.
    game.WaitFor("a board that is ready for a tutorial",
                 [&] { return display.IsReadyForGridTutorials() && !display.GetHints().empty(); });
    // The turn comes round once the board has settled.
    game.Wait(1);
    const MatchHint move = display.GetHints().front();

    auto tutorial = std::make_shared<StagedBoardTutorial>();
    tutorial->openCells = {move.swapDestination, move.swapTarget};
    tutorial->Hand.IsUsed = true;
    tutorial->GridOverlay.IsUsed = true;
    // The hand and the overlay get the same points in the same order, the destination first: cell
    // (3, 4) becomes (3, 4, 0).
    for (const Int2 cell : tutorial->openCells) {
        const Vec3 position(static_cast<float>(cell.x), static_cast<float>(cell.y), 0);
        tutorial->Hand.Positions.push_back(position);
        tutorial->GridOverlay.Positions.push_back(position);
    }
    display.Load(tutorialID, tutorial);
    return tutorial;
}

} // namespace varelon
