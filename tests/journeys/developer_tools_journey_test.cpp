#include "backend/caches/record_handlers.h"
#include "board/grid/puzzle_grid.h"
#include "board/level/puzzle_board.h"
#include "board/phases/grid_phase_manager.h"
#include "devtools/quibbot.h"
#include "platform/engine/node.h"
#include "platform/widgets/controls/dropdown.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace varelon {
namespace {

/// Out of the way of the strip above the board.
void CloseTheGoalHint(GameDriver& game) {
    if (game.IsShown("GoalHint")) game.Tap("GoalGroup");
}

/// Active, and so tappable once nothing covers it.
bool Showing(GameDriver& game, std::string_view name) {
    return game.IsShown(name) && game.Find(name).IsActiveInScene();
}

bool AtTheTurn(GameDriver& game) {
    const auto* phases = game.TryService<GridPhaseManager>();
    return phases && phases->CurrentState() == GridPhase{GridPhaseType::PlayerInput, false};
}

/// Asks the bot to play the board's level, with the board's animations cut short, and waits for its
/// statistics.
std::string LetTheBotPlay(GameDriver& game) {
    game.Tap("DevTabs/Bot");
    game.WaitFor("the bot's question", [&] { return Showing(game, "BotMenu/OptionA"); });
    EXPECT_EQ(game.TextOf("BotMenu/OptionA"), "Yes");
    game.Tap("BotMenu/OptionA");
    game.WaitFor("the bot to start playing", [&] { return Showing(game, "BotMenu/OptionB"); });
    EXPECT_EQ(game.TextOf("BotMenu/OptionB"), "Toggle Anims");
    game.Tap("BotMenu/OptionB");
    game.WaitFor(
        "the bot's results",
        [&] { return Showing(game, "BotMenu/OptionA") && game.TextOf("BotMenu/OptionA") == "Wait"; }, 900);
    return game.TextOf("BotMenu/Speech");
}

TEST(DeveloperToolsJourney, QuibbotPlaysAPlainLevelAndABattleToTheirResultsByItself) {
    GameDriver game(GameDriver::WithDeveloperTools{});
    OpenTheFirstLevel(game);
    game.WaitFor("the first turn", [&] { return AtTheTurn(game); }, 20);
    CloseTheGoalHint(game);
    game.Tap("DevSwitch");
    game.Screenshot("/tmp/dev1.png");

    const std::string plain = LetTheBotPlay(game);
    EXPECT_NE(plain.find("Played: 1 times\n"), std::string::npos) << plain;
    ASSERT_NE(Quibbot::Bot(), nullptr);
    const auto& runs = Quibbot::Bot()->ResultsByPuzzleName();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_GT(runs.begin()->second.front().MovesCount, 0);

    // The results give way to the next run unless told to wait.
    game.Tap("BotMenu/OptionA"); // "Wait"
    game.WaitFor("the statistics to stay", [&] {
        return Showing(game, "BotMenu/OptionA") && game.TextOf("BotMenu/OptionA") == "Continue";
    });

    game.Tap("DevTabs/Levels");
    // The level list is long; the battle is picked as a scroll and a tap would.
    auto& levels = game.Find("LevelsMenu/Level").Require<Dropdown>();
    const auto at = std::ranges::find(levels.Options(), "Orchard8");
    ASSERT_NE(at, levels.Options().end());
    levels.SetValue(static_cast<int>(at - levels.Options().begin()));
    game.Tap("LevelsMenu/LoadLevel");
    game.WaitFor("the battle", [&] {
        const auto* grid = game.TryService<PuzzleGrid>();
        return grid && grid->HasPuzzleBoardData() && grid->BoardData()->Name() == "Orchard8";
    });
    game.WaitFor("the battle's turn", [&] { return AtTheTurn(game); }, 20);
    game.Tap("DevTabs/Bot");
    game.Tap("BotMenu/OptionA"); // "Continue"
    game.WaitFor("the opening question",
                 [&] { return Showing(game, "BotMenu/OptionA") && game.TextOf("BotMenu/OptionA") == "Yes"; });
    const std::string battle = LetTheBotPlay(game);
    EXPECT_NE(battle.find("Orchard8\n"), std::string::npos) << battle;
}

TEST(DeveloperToolsJourney, ANormalLaunchHoldsNoneOfTheTools) {
    GameDriver game;
    OpenTheFirstLevel(game);
    EXPECT_FALSE(game.IsShown("DevSwitch"));
    EXPECT_EQ(game.TryService<PuzzleGrid>()->GetNode().GetScene().Root().Find("Developer"), nullptr);
    EXPECT_EQ(Quibbot::Bot(), nullptr);
}

} // namespace
} // namespace varelon
