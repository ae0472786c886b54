#include "backend/caches/record_handlers.h"
#include "core/messages/message_center.h"
#include "flow/loading/scene_loader.h"
#include "platform/engine/scene_manager.h"
#include "support/game/board_player.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "support/game/rewards_walk.h"
#include "ui/dialogs/dialog_display.h"
#include "ui/menu/main_menu.h"

#include <gmock/gmock.h>

#include <array>

namespace varelon {
namespace {

using namespace testing;

bool OnTheMap(GameDriver& game) {
    return SceneManager::Current().Active().Name() == SceneLoader::kMenuScene && game.IsShown("Map/View") &&
           game.Find("Map").Require<MainMenu>().ButtonsEnabled();
}

/// From the victory panel through the rewards, one tap at a time, to the map.
void CollectTheRewards(GameDriver& game) {
    game.WaitFor("the victory panel", [&] { return game.IsShown("Next"); }, 30);
    game.Tap("Next");
    TapThroughTheRewards(game, {.done = [&] { return OnTheMap(game); }});
    game.Wait(1);
}

struct Story : Test {
    void OpenThePanel() {
        game.Tap("Story");
        game.Wait(0.6);
        ASSERT_TRUE(game.IsShown("StoryPanel/Episodes"));
    }

    bool IsLocked(int episode) {
        return game.IsShown(fmt::format("StoryPanel/Episode{}/Face/Lock", episode));
    }

    /// Taps through the title and every line, until the dialog has gone.
    void ReadToTheEnd() {
        for (int tap = 0; tap < 12 && game.Service<DialogDisplay>().IsActive(); ++tap) {
            game.Tap("DialogDisplay/Advance");
            game.Wait(0.6);
        }
        EXPECT_FALSE(game.Service<DialogDisplay>().IsActive());
    }

    GameDriver game;
    BoardPlayer player{game};
};

TEST_F(Story, ANewLevelWonBuysTheFirstEpisodeWhichThenPlaysAndReplaysAndStaysBoughtAfterARelaunch) {
    OpenTheFirstLevel(game);
    const auto tickets = [&] { return game.Service<IWalletHandler>().GetData().ticketCurrency; };
    const std::uint64_t before = tickets();
    player.PlayUntilWon();
    CollectTheRewards(game);

    OpenThePanel();
    EXPECT_EQ(tickets(), before + 1) << "the first win earns a ticket";
    ASSERT_EQ(tickets(), 2u) << "a new player brings one";
    EXPECT_EQ(game.TextOf("StoryPanel/Tickets"), "2");
    EXPECT_EQ(game.TextOf("StoryPanel/Chapter"), "Chapter 1");
    EXPECT_TRUE(IsLocked(1));
    EXPECT_TRUE(IsLocked(6));

    // The first costs one: the tap buys it, and only the next tap plays it.
    game.Tap("StoryPanel/Episode1");
    game.Wait(0.5);
    EXPECT_FALSE(IsLocked(1));
    EXPECT_EQ(tickets(), 1u);
    // The count follows the wallet's record as the backend echoes it.
    game.WaitFor("the tickets to count down", [&] { return game.TextOf("StoryPanel/Tickets") == "1"; });
    EXPECT_FALSE(game.Service<DialogDisplay>().IsActive());

    // Too dear now: the sixth costs two.
    game.Tap("StoryPanel/Episode6");
    game.Wait(0.3);
    EXPECT_TRUE(IsLocked(6));
    EXPECT_EQ(game.TextOf("StoryPanel/Tickets"), "1");

    game.Tap("StoryPanel/Episode1");
    game.Wait(0.5);
    EXPECT_TRUE(game.IsShown("DialogDisplay/Title"));
    game.Tap("DialogDisplay/SkipLayer/Skip");
    game.Wait(0.6);
    EXPECT_FALSE(game.Service<DialogDisplay>().IsActive());

    // Replayed from the start, and read to its end this time, for no ticket.
    game.Tap("StoryPanel/Episode1");
    game.Wait(0.5);
    ReadToTheEnd();
    EXPECT_EQ(game.TextOf("StoryPanel/Tickets"), "1");

    // The other chapter is a page on either way, and its episodes are locked.
    game.Tap("StoryPanel/NextPage");
    game.Wait(0.3);
    EXPECT_EQ(game.TextOf("StoryPanel/Chapter"), "Chapter 2");
    EXPECT_TRUE(IsLocked(1));
    game.Tap("StoryPanel/NextPage");
    game.Wait(0.3);
    EXPECT_EQ(game.TextOf("StoryPanel/Chapter"), "Chapter 1");
    game.Tap("StoryPanel/PreviousPage");
    game.Wait(0.3);
    EXPECT_EQ(game.TextOf("StoryPanel/Chapter"), "Chapter 2");
    game.Tap("StoryPanel/Close");
    game.Wait(0.6);
    EXPECT_FALSE(game.IsShown("StoryPanel/Episodes"));

    game.Relaunch();
    game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });
    game.Tap("Returning/Play");
    game.WaitFor("the map", [&] { return OnTheMap(game); }, 30);
    OpenThePanel();
    EXPECT_EQ(game.TextOf("StoryPanel/Chapter"), "Chapter 1") << "the panel opens on the first chapter";
    EXPECT_FALSE(IsLocked(1)) << "a bought episode stays bought";
    EXPECT_TRUE(IsLocked(2));
}

} // namespace
} // namespace varelon
