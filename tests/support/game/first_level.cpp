/*
 * Leads a new player through the first launch by the game's own controls, up to the first board,
 * and from there to the map or to a named level. Each stage waits for its control or scene before
 * the next tap. OpenTheMap and OpenLevel both begin with OpenTheFirstLevel, so they need a game
 * that still stands before the welcome.
 */
#include "support/game/first_level.h"

#include "backend/caches/record_handlers.h"
#include "board/grid/puzzle_grid.h"
#include "board/level/puzzle_board.h"
#include "board/phases/grid_phase_manager.h"
#include "content/assets/asset_manager.h"
#include "content/bundles/data_bundle.h"
#include "flow/levels/puzzle_loader.h"
#include "flow/loading/scene_loader.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/scene_manager.h"
#include "platform/widgets/controls/button.h"
#include "scenes/board/board_scene.h"
#include "support/game/game_driver.h"
#include "ui/tutorials/tutorial_event.h"

namespace varelon {

void SkipTheTutorials(GameDriver& game) {
    auto& tutorials = game.Service<ITutorialDataHandler>();
    // The list comes from the game's assets, so a tutorial added to the content is covered without
    // a change here.
    for (const std::string& tutorial :
         game.Service<AssetManager>().GetAllAssetGUIDS(TypeId::Of<TutorialData>())) {
        tutorials.SetTutorialSeen(tutorial);
    }
}

void AnswerTheWelcome(GameDriver& game) {
    game.WaitFor("the welcome", [&] { return game.IsShown("Welcome/Start"); });
    game.Tap("Welcome/Start");
    game.WaitFor("the age question", [&] { return game.IsShown("AgeQuestion"); });
    // The two taps enter 34, digit by digit.
    game.Tap("Digit3");
    game.Tap("Digit4");
    game.Tap("AgeQuestion/Continue");
    game.WaitFor("the privacy choice", [&] { return game.IsShown("PrivacyChoice/Confirm"); });
    game.Tap("PrivacyChoice/Confirm");
    game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });
}

void OpenTheFirstLevel(GameDriver& game, Lessons lessons) {
    AnswerTheWelcome(game);
    game.Tap("Returning/Play");
    game.WaitFor("the board", [] { return SceneManager::Current().Active().Name() == kBoardScene; }, 20);
    // The player's records are open by now, and the level's own tutorial waits for its board to fill.
    if (lessons == Lessons::Skipped) SkipTheTutorials(game);
}

void OpenTheMap(GameDriver& game, Lessons lessons) {
    const auto onTheMap = [] { return SceneManager::Current().Active().Name() == SceneLoader::kMenuScene; };
    OpenTheFirstLevel(game, lessons);
    // The board's scene can be the active one while the loading panel still covers it, so the
    // scene's name alone does not show that loading is over.
    game.WaitFor("the board", [&] { return !game.IsShown("LoadingPanel/Overlay/Cover"); });
    game.Service<SceneLoader>().LoadMenuScene();
    game.WaitFor("the map", onTheMap, 20);
    game.Wait(1.5);
}

void TapPlayOnTheLevelStart(GameDriver& game) {
    // Being shown is not enough, as the button can be in view and not yet take taps; it is looked
    // up only once it is shown.
    game.WaitFor("the Play button", [&] {
        return game.IsShown("StageSelect/Play") &&
               game.Find("StageSelect/Play").Require<Button>().IsInteractable();
    });
    game.Tap("StageSelect/Play");
}

std::string LevelGuid(std::string_view name) {
    // Reads the level from the packed content and not from a running game, so it needs no driver;
    // an unknown name throws.
    const auto level =
        DataBundle::OpenPacked()->Load<PuzzleBoard>(DataBundle::AssetPath("PuzzleBoard", name));
    if (!level) throw std::runtime_error(fmt::format("There is no level {}.", name));
    return level->ObjectID();
}

void OpenLevel(GameDriver& game, std::string_view name) {
    OpenTheFirstLevel(game);
    const std::string guid = LevelGuid(name);
    const auto isOpen = [&] {
        const auto* grid = game.TryService<PuzzleGrid>();
        // A missing grid, or one without board data, counts as not open, and the GUID is compared
        // only after both checks.
        return grid && grid->HasPuzzleBoardData() && grid->BoardData()->ObjectID() == guid;
    };
    // Its turn comes once its theme and stage are ready; a level changed before that loses them.
    game.WaitFor(
        "the first level's turn",
        [&] {
            const auto* phases = game.TryService<GridPhaseManager>();
            return phases && phases->CurrentState() == GridPhase{GridPhaseType::PlayerInput, false};
        },
        20);
    // If the named level is the one that a new player starts with, it is already on the board and
    // is not loaded again.
    if (isOpen()) return;
    SceneManager::Current().Find<PuzzleLoader>()->PlayLevel(guid);
    game.WaitFor(fmt::format("the level {}", name), isOpen);
}

} // namespace varelon
