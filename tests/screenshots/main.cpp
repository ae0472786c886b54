#include "backend/records/level_records.h"
#include "board/goals/puzzle_goal_keeper.h"
#include "board/grid/puzzle_grid.h"
#include "board/hints/match_hint.h"
#include "board/requests/tile_requests.h"
#include "board/tiles/tile_extensions.h"
#include "board_view/stage/playfield.h"
#include "core/messages/message_center.h"
#include "core/messages/panel_type.h"
#include "flow/levels/puzzle_loader.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/camera.h"
#include "scenes/board/board_scene.h"
#include "screenshots/kit_samples.h"
#include "screenshots/login_samples.h"
#include "screenshots/map_samples.h"
#include "screenshots/screen_samples.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace varelon {
namespace {

constexpr Vec2 kPortrait{720, 1280};
constexpr Vec2 kWide{1920, 1080};
constexpr Vec2 kSheet{1800, 1600};

/// Long enough for everything to have eased in.
constexpr double kSettleSeconds = 1.7;

struct Shot {
    const char* name;
    /// Plays from a fresh launch to what is to be seen.
    void (*play)(GameDriver& game);
    Vec2 size = kPortrait;
    /// A moment that is caught in motion waits for nothing to settle.
    double settleSeconds = kSettleSeconds;
};

void StayOnTitle(GameDriver& /*game*/) {}

/// Shows a sample in the orchard, without the rest of the title.
void ShowSample(GameDriver& game, void (*build)(Kit&)) {
    for (const char* name : {"Logo", "Greeter", "Tagline"}) {
        game.Find(name).SetActive(false);
    }
    game.Show("Sample", build);
}

void OpenDropdown(GameDriver& game) {
    ShowSample(game, BuildKitSheet);
    game.Tap("Language");
}

void OpenLongDropdown(GameDriver& game) {
    ShowSample(game, BuildSampleForm);
    game.Tap("Fruit");
}

/// The first level, once its tiles have dropped in and the cascade has settled.
void OpenBoard(GameDriver& game) {
    OpenTheFirstLevel(game);
    game.Wait(4);
}

/// The middle of a cascade: a box of tiles bursts, and Pibbo cheers.
void BreakTheMiddle(GameDriver& game) {
    OpenBoard(game);
    auto& grid = game.Service<PuzzleGrid>();
    TileBreakMessage::SendImmediate(
        [](Int2 cell) { return std::abs(cell.x - 4) <= 1 && std::abs(cell.y - 4) <= 1; }, TileType::BoxClear,
        4, 4);
    grid.ManualResolve();
    if (auto* stage = SceneManager::Current().Find<Playfield>())
        stage->TriggerState(PlayfieldStateType::Charm);
    game.Wait(0.25);
}

template <const char* kLevel>
void OpenLevel(GameDriver& game) {
    OpenBoard(game);
    SceneManager::Current().Find<PuzzleLoader>()->PlayLevel(kLevel);
    game.Wait(4);
}

/// The end-of-level bonus, in its second batch of specials.
void PlayBonus(GameDriver& game) {
    OpenBoard(game);
    MessageCenter::QueueMessage<MessageID::StartPuzzleFlurry>(std::uint32_t{10});
    game.Wait(1.4);
}

constexpr char kJailbreak[] = "f05f99564e30691b893fa7b77ffe05a1";
constexpr char kIceCream[] = "a1260233b679f0d537b3b25ed7c8a52b";
constexpr char kHomework[] = "5615ee0f72dbde0fd3a4cdd948711d02";
constexpr char kItemDrop[] = "12d1c89c518b1fa3df191ae815c6d665";
/// The orchard's last level: glaze in the shape of a heart, on a board that narrows at the foot.
constexpr char kGlazeAndScore[] = "39307678dfd14024a5067e87d7e180f4";
constexpr char kScore[] = "43be2eca95f8b1ca1d90412010554a6a";
constexpr char kWarmUp[] = "23c7dfd1a15fcdc3439fb8437ee8e63b";

/// Fog rolled over the first level: in the open, against the left edge, and against the right.
void SpreadFog(GameDriver& game) {
    OpenBoard(game);
    auto& grid = game.Service<PuzzleGrid>();
    for (const Int2 cell : {Int2{4, 6}, Int2{0, 3}, Int2{grid.GridWidth() - 1, 1}})
        grid.AddGridDecoratorAtPosition(cell, GridDecoratorType::Fog, 1);
    game.Wait(2.8);
}

bool Won(GameDriver& game) {
    return game.Service<PuzzleGoalKeeper>().LevelState() == PuzzleGoalKeeper::PuzzleGoalState::Victory;
}

/// A level won with its first move spends its turns left on the end-of-level bonus.
void WinAtOnce(GameDriver& game) {
    std::vector<MatchHint> hints;
    Owner owner;
    MessageCenter::AddListener<MessageID::MatchHintsAvailable>(
        owner, [&](const std::vector<MatchHint>& offered) { hints = offered; });
    bool flurry = false;
    MessageCenter::AddListener<MessageID::PuzzleFlurryTriggered>(owner, [&] { flurry = true; });
    OpenBoard(game);
    hints.clear();
    SceneManager::Current().Find<PuzzleLoader>()->PlayLevel(kWarmUp);
    for (int attempt = 0; attempt < 6 && !flurry; ++attempt) {
        game.WaitFor("a move", [&] { return !hints.empty(); });
        // The turn comes round once the board has settled.
        game.Wait(1);
        const MatchHint move = hints.front();
        hints.clear();
        const auto at = [](Int2 cell) { return Camera::Main().WorldToScreen(Vec2(cell) + Vec2(0.5f)); };
        game.pointer.Down(at(move.swapDestination));
        game.pointer.MoveTo(at(move.swapTarget), 6);
        game.pointer.Up();
        game.WaitFor("the board to settle", [&] { return flurry || !hints.empty() || Won(game); });
    }
    game.WaitFor("the bonus", [&] { return flurry; }, 20);
    game.Wait(1.2);
}

/// The server's answers to a win, as a signed-in player would have them.
void AnswerTheWin(std::vector<RewardResult> rewards) {
    MessageCenter::QueueMessage<MessageID::PlayerReceivedReward>(ScoreResultMessage{
        .previousInventory = {.items = std::vector<InventoryItem>{{"MalletMacaron", 5}}},
        .scoreResult = {.id = kWarmUp, .score = 12840, .stars = 2, .rewards = std::move(rewards)}});
    MessageCenter::QueueMessage<MessageID::LeaderboardReceived>(
        LevelLeaderboard{.id = kWarmUp,
                         .leaderboard = {{.player = "p-odo", .name = "Odo", .score = 20310, .rank = 1},
                                         {.player = "", .name = "", .score = 12840, .rank = 2},
                                         {.player = "p-wren", .name = "Wren", .score = 9020, .rank = 3},
                                         {.player = "p-tam", .name = "Tam", .score = 4110, .rank = 4}}});
}

/// The level won, its score counted up and its friends shown.
void ShowVictory(GameDriver& game) {
    WinAtOnce(game);
    AnswerTheWin({{.type = "BonusItem", .id = "Mallet", .quantity = 2},
                  {.type = "MacaronData", .id = "MalletMacaron", .quantity = 3},
                  {.type = "CurrencyData", .id = "Gems", .quantity = 20}});
    game.WaitFor("the victory panel's buttons", [&] { return game.IsShown("Next"); }, 30);
}

/// The level's reward box, open, its rewards flown out.
void OpenRewards(GameDriver& game) {
    ShowVictory(game);
    game.Tap("Next");
    game.Tap("Collect");
    // A tap while the rewards fly out hurries them to their places.
    game.Wait(1.4);
    game.Tap("SkipArea");
    game.WaitFor("the box to be played", [&] { return game.IsShown("NextReward"); }, 30);
}

/// The board with one of its end-of-level panels over it.
template <PanelType kPanel>
void ShowBoardPanel(GameDriver& game) {
    OpenBoard(game);
    MessageCenter::QueueMessage<MessageID::PresentScreen>(kPanel);
}

constexpr Shot kShots[] = {
    {"TitleScreen", StayOnTitle},
    {"TitleScreenWide", StayOnTitle, kWide},
    {"Kit", OpenDropdown, kSheet},
    {"KitDialog", [](GameDriver& game) { ShowSample(game, BuildSampleDialog); }},
    {"KitForm", OpenLongDropdown},
    {"Board", OpenBoard},
    // The heads-up display over the board: the moves, the goal, the score and the bar.
    {"GameHUD", OpenBoard},
    {"BoardWide", OpenBoard, kWide},
    {"BoardHint",
     [](GameDriver& game) {
         OpenBoard(game);
         game.Wait(6.2);
     },
     kPortrait, 0},
    {"BoardCascade", BreakTheMiddle, kPortrait, 0},
    {"BoardFog", SpreadFog},
    {"BoardJailbreak", OpenLevel<kJailbreak>},
    {"BoardIceCream", OpenLevel<kIceCream>},
    {"BoardHomework", OpenLevel<kHomework>},
    {"BoardItemDrop", OpenLevel<kItemDrop>},
    {"BoardScore", OpenLevel<kScore>},
    {"BoardGlazeAndScore", OpenLevel<kGlazeAndScore>},
    {"BoardBonus", WinAtOnce, kPortrait, 0},
    {"BoardFlurry", PlayBonus},
    {"AlmostDefeat", ShowBoardPanel<PanelType::AlmostDefeat>},
    {"Defeat", ShowBoardPanel<PanelType::Defeat>},
    {"LoadingPanel", ShowLoadingOverlay},
    {"Notification", ShowDialog},
    {"Loader", ShowLoaderPanel},
    {"Prompt", ShowPromptPanel},
    {"Login", ShowLoginWelcome},
    {"LoginAgeGate", ShowLoginAgeGate},
    {"LoginPrivacy", ShowLoginPrivacy},
    {"LoginReturning", ShowLoginReturning},
    {"MainScreen", ShowMap},
    {"MainScreenFirstWin", ShowMapAfterFirstWin},
    {"StageSelect", ShowStageSelect},
    {"OutOfHearts", ShowOutOfHearts},
    {"Hearts", ShowHearts},
    {"Victory", ShowVictory},
    {"VictoryRewards", OpenRewards},
    {"GameOver", ShowBoardPanel<PanelType::GameOver>},
};

void Take(const Shot& shot, const std::filesystem::path& folder) {
    GameDriver game(shot.size);
    shot.play(game);
    game.Wait(shot.settleSeconds);
    game.Screenshot(folder / fmt::format("{}.png", shot.name));

    if (const auto errors = game.log.TakeErrors(); !errors.empty()) throw std::runtime_error(errors.front());
}

} // namespace
} // namespace varelon

int main(int argc, char** argv) {
    constexpr int kUsageError = 2;
    if (argc < 2 || argv[1][0] == '-') {
        fmt::print(stderr, "Usage: varelon-screenshots DIR [NAME...]\n");
        return kUsageError;
    }
    // With names, only those shots are taken.
    const std::vector<std::string_view> wanted(argv + 2, argv + argc);

    int status = EXIT_SUCCESS;
    for (const varelon::Shot& shot : varelon::kShots) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), shot.name) == wanted.end()) continue;
        try {
            varelon::Take(shot, argv[1]);
        } catch (const std::exception& failure) {
            fmt::print(stderr, "{}: {}\n", shot.name, failure.what());
            status = EXIT_FAILURE;
        }
    }
    return status;
}
