/*
 * Repeats one round until the walk is done: wait for a listed button, run the hook before, tap,
 * run the hook after. The first shown button in the list's order wins.
 */
#include "support/game/rewards_walk.h"

#include "support/game/game_driver.h"

#include <gtest/gtest.h>

namespace varelon {

void TapThroughTheRewards(GameDriver& game, const RewardsWalk& walk) {
    const auto shownButton = [&]() -> const char* {
        for (const char* button : walk.buttons) {
            if (game.IsShown(button)) return button;
        }
        return nullptr;
    };
    while (!walk.done()) {
        game.WaitFor(
            "a button of the rewards, or the end of them", [&] { return walk.done() || shownButton(); },
            walk.patience);
        const char* button = shownButton();
        // The wait also ends when the walk is done with no button up, and the loop's condition
        // then ends it.
        if (!button) continue;
        if (walk.beforeTap) walk.beforeTap(button);
        // A fatal assertion inside the hook returns only from the hook, so it is looked for here.
        if (testing::Test::HasFatalFailure()) return;
        game.Tap(button);
        if (walk.afterTap) walk.afterTap(button);
        if (testing::Test::HasFatalFailure()) return;
        // The choice sinks away before it hides.
        if (std::string_view(button) == "SkipBonus")
            game.WaitFor("the bonus choice to go", [&] { return !game.IsShown("SkipBonus"); });
    }
}

} // namespace varelon
