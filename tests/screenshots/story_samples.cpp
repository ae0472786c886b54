/*
 * These functions bring up the story panel, its tickets lesson and the cast's dialogs, on the map
 * or a board, in English or French. Panels are reached by taps, while dialogs and the lesson are
 * started by queueing a message and then giving the game time to show them.
 */
#include "screenshots/story_samples.h"

#include "backend/caches/record_handlers.h"
#include "content/bundles/data_bundle.h"
#include "core/messages/message_center.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "screenshots/map_samples.h"
#include "screenshots/options_samples.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "ui/dialogs/dialog_data.h"
#include "ui/dialogs/dialog_display.h"

#include <string>
#include <string_view>

namespace varelon {
namespace {

// The message that shows a dialog wants its object ID, so the asset is loaded by name from the
// packed bundle to read it.
std::string DialogGuid(std::string_view name) {
    return DataBundle::OpenPacked()->Load<DialogData>(DataBundle::AssetPath("DialogData", name))->ObjectID();
}

// Taps once to leave the title and then `lines` times more. With 2 there are three taps: the first
// brings up line one and the others lines two and three.
void PlayDialog(GameDriver& game, std::string_view name, int lines) {
    MessageCenter::QueueMessage<MessageID::ShowDialog>(DialogGuid(name));
    game.Wait(0.3);
    game.Tap("DialogDisplay/Advance");
    game.Wait(0.6);
    for (int line = 0; line < lines; ++line) {
        game.Tap("DialogDisplay/Advance");
        game.Wait(0.6);
    }
}

/// The map, with the game switched to French through the options, as a player does.
void ShowMapInFrench(GameDriver& game) {
    ShowOptions(game);
    game.Tap("Options/Language");
    game.Tap("Français");
    // The button's French text proves that the switch has happened before the options are closed.
    game.WaitFor("the French texts", [&] { return game.TextOf("Options/ToTitle") == "Écran titre"; });
    game.Tap("Options/Close");
    game.Wait(1);
}

} // namespace

void ShowStoryPanel(GameDriver& game) {
    ShowMap(game);
    game.Tap("Story");
    game.Wait(0.8);
    game.Tap("StoryPanel/Episode1");
}

void ShowStoryTickets(GameDriver& game) {
    ShowMap(game);
    game.Tap("Story");
    game.Wait(0.8);
    // "TutorialData/StoryTickets", which follows the story book's lesson on the map.
    const std::string tickets = "6a4683da55cf41afa92a62cbcc79e83c";
    // The lesson's state is set to 0 before the message that shows it is queued.
    game.Service<ITutorialDataHandler>().SetTutorialState(tickets, 0);
    MessageCenter::QueueMessage<MessageID::ShowTutorial>(std::string(tickets));
    game.Wait(0.3);
    game.Tap("DialogDisplay/Advance");
    game.Wait(1);
}

void ShowStorySecondChapter(GameDriver& game) {
    ShowMap(game);
    game.Tap("Story");
    game.Wait(0.8);
    game.Tap("StoryPanel/NextPage");
}

void ShowDialogOnMap(GameDriver& game) {
    ShowMap(game);
    PlayDialog(game, "C1E1", 2);
}

void ShowDialogOnBoard(GameDriver& game) {
    OpenTheFirstLevel(game);
    game.Wait(0.5);
    MessageCenter::QueueMessage<MessageID::ShowDialog>(DialogGuid("C2E3"));
    // Stops here without PlayDialog, whose first tap would leave the title that this sample is
    // about.
    game.Wait(0.6);
}

void ShowStoryPanelInFrench(GameDriver& game) {
    ShowMapInFrench(game);
    game.Tap("Story");
    game.Wait(0.8);
}

void ShowDialogInFrench(GameDriver& game) {
    ShowMapInFrench(game);
    // Its third line is the longest that the cast speaks in French.
    PlayDialog(game, "C2E4", 2);
}

} // namespace varelon
