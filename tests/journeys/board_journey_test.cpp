#include "board/grid/puzzle_grid.h"
#include "board/hints/puzzle_strategy.h"
#include "board/phases/grid_phase_manager.h"
#include "content/art/puzzle_art_theme.h"
#include "content/assets/asset_loader.h"
#include "core/messages/message_center.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/hex.h"
#include "platform/render/camera.h"
#include "support/game/game_driver.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

/// The centre of a cell on the screen.
Vec2 ScreenOf(Int2 cell) {
    return Camera::Main().WorldToScreen({cell.x + 0.5f, cell.y + 0.5f});
}

/// Plays a level of the orchard with the pointer, one suggested move at a time, until it is won.
class BoardJourney : public testing::TestWithParam<const char*> {
public:
    BoardJourney() {
        MessageCenter::AddListener<MessageID::MatchHintsAvailable>(
            listener, [this](const std::vector<MatchHint>& latest) { hints = latest; });
        MessageCenter::AddListener<MessageID::PuzzleVictory>(listener, [this] { won = true; });
        // Stand-ins for the owners of the enemy's, the charm's and the tutorial's phases, which a plain level
        // passes at once.
        MessageCenter::AddListener<MessageID::GridPhaseUpdated>(listener, [](const GridPhase& phase) {
            const bool passed = phase.Type == GridPhaseType::EnemyAbility ||
                                phase.Type == GridPhaseType::PlayerAbility ||
                                phase.Type == GridPhaseType::CheckTutorial;
            if (passed && !phase.IsCompleted) {
                MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(GridPhase{phase.Type, true});
            }
        });
    }

    PuzzleGrid& Board() {
        return game.Service<PuzzleGrid>();
    }

    void OpenBoard() {
        game.Wait(2);
        game.Tap("Play");
        game.WaitFor("the board", [&] {
            return SceneManager::Current().Active().Name() == "VarelonGrid" && Board().HasPuzzleBoardData();
        });
    }

    void SwitchTo(const std::string& name) {
        if (name == "Orchard1") return;
        const std::string guid = ToHex(Md5(AsBytes("PuzzleBoard/" + name)));
        auto& levels = game.Service<AssetLoader<PuzzleBoard>>();
        // The journey keeps a share of the art theme, which the level that leaves gives back and the next
        // takes.
        const std::string theme = Board().BoardData()->artTheme;
        StartSequence(listener, game.Service<AssetLoader<PuzzleArtTheme>>().LoadAssetByGUID(theme));
        StartSequence(listener, levels.LoadAssetByGUID(guid));
        game.WaitFor("the level", [&] { return levels.FindById(guid) != nullptr; });
        Board().ExitBoard(false);
        hints.clear();
        Board().StartBoard(levels.FindById(guid));
        game.WaitFor("its board", [&] { return Board().HasPuzzleBoardData(); });
    }

    void PlayUntilWon() {
        for (int move = 0; move < 60 && !won; ++move) {
            game.WaitFor(
                "the player's turn",
                [&] {
                    return won || game.Service<GridPhaseManager>().CurrentState() ==
                                      GridPhase{GridPhaseType::PlayerInput, false};
                },
                300);
            if (won) break;

            // Items come down only when what lies under them breaks, so the player goes for those moves
            // first.
            DropstacleStrategy items;
            items.Init(Board());
            const MatchHint* hint = items.GetMatch(hints);
            if (!hint) hint = game.Service<PuzzleStrategy>().GetStrategicMatch(hints);
            ASSERT_TRUE(hint) << "a move is left";
            game.pointer.Drag(ScreenOf(hint->swapDestination), ScreenOf(hint->swapTarget));
            game.Wait(0.5);
        }
        game.WaitFor("the victory", [&] { return won; }, 60);
    }

    GameDriver game;
    Owner listener;
    std::vector<MatchHint> hints;
    bool won = false;
};

TEST_P(BoardJourney, ALevelOfEachKindIsWonByDraggingTiles) {
    OpenBoard();
    SwitchTo(GetParam());
    PlayUntilWon();
    EXPECT_GE(Board().MoveCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Orchard, BoardJourney,
                         testing::Values("Orchard1", "Orchard2", "Orchard3", "Orchard4", "Orchard5",
                                         "Orchard6"));

} // namespace
} // namespace varelon
