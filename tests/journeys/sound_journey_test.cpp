#include "board/goals/puzzle_goal_keeper.h"
#include "core/messages/message_center.h"
#include "scenes/board/board_sounds.h"
#include "support/game/board_player.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace varelon {
namespace {

/// Which step of a cascade a match sound belongs to, or nothing for another sound.
std::optional<std::size_t> MatchStep(std::string_view sound) {
    const auto found = std::ranges::find(BoardSounds::kMatches, sound);
    if (found == std::end(BoardSounds::kMatches)) return std::nullopt;
    return static_cast<std::size_t>(found - std::begin(BoardSounds::kMatches));
}

TEST(SoundJourney, AGoalLevelIsHeardCountingItsGoalClimbingItsChainsAndPlayingOutItsBonusToItsOwnTune) {
    GameDriver game;
    BoardPlayer player{game};
    Owner listener;
    std::vector<std::string> sounds;
    std::vector<std::string> music;
    bool bonusOver = false;
    MessageCenter::AddListener<MessageID::PlaySFX>(listener,
                                                   [&](const std::string& guid) { sounds.push_back(guid); });
    MessageCenter::AddListener<MessageID::SetBGM>(listener,
                                                  [&](const std::string& guid) { music.push_back(guid); });
    MessageCenter::AddListener<MessageID::PuzzleFlurryComplete>(listener, [&] { bonusOver = true; });

    // The lockboxes of this level count down, one tick a box.
    OpenLevel(game, "Orchard7");
    player.WaitForTheTurn();
    player.PlayUntilWon();
    ASSERT_GT(game.Service<PuzzleGoalKeeper>().TurnsLeft(), 0u) << "no moves were left for the bonus";
    game.WaitFor("the end of the bonus", [&] { return bonusOver; }, 60);

    const auto heard = [&](std::string_view guid) { return std::ranges::count(sounds, guid); };
    EXPECT_GE(heard(BoardSounds::kGoalTick), 1) << "the goal's number went down unheard";
    EXPECT_EQ(heard(BoardSounds::kGoalMet), 1);
    EXPECT_GE(heard(BoardSounds::kBonusStart), 1) << "once for each batch of five moves";
    EXPECT_GE(heard(BoardSounds::kBonusSpark), 1);
    EXPECT_EQ(heard(BoardSounds::kBonusDone), 1);
    EXPECT_THAT(music, testing::Contains(std::string(BoardSounds::kBonusMusic)));

    // Within a move each step of the cascade sounds higher than the one before, up to the highest, and the
    // breaks of one step sound alike; a move starts again low.
    std::optional<std::size_t> last;
    bool climbed = false;
    for (const std::string& sound : sounds) {
        const std::optional<std::size_t> step = MatchStep(sound);
        if (!step) continue;
        if (last && *step != 0) {
            EXPECT_GE(*step, *last) << "step " << *step << " after step " << *last;
        }
        climbed = climbed || *step > 0;
        last = step;
    }
    EXPECT_TRUE(climbed) << "no cascade was heard past its first step";
}

} // namespace
} // namespace varelon
