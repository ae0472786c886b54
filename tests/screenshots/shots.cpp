#include "screenshots/shots.h"

#include "ads/ad_handler.h"
#include "ads/ad_types.h"
#include "backend/caches/record_handlers.h"
#include "backend/records/level_records.h"
#include "battle/charms/charm_effect.h"
#include "battle/charms/charm_effect_loader.h"
#include "board/goals/puzzle_goal_keeper.h"
#include "board/grid/puzzle_grid.h"
#include "board/hints/match_hint.h"
#include "board/requests/tile_requests.h"
#include "board/tiles/tile_extensions.h"
#include "board_view/stage/playfield.h"
#include "content/bundles/data_bundle.h"
#include "content/rewards/leaderboard_data.h"
#include "core/messages/message_center.h"
#include "core/messages/panel_type.h"
#include "flow/levels/puzzle_loader.h"
#include "platform/ad_networks/house_ad_network.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/bytes.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/hex.h"
#include "platform/render/camera.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "scenes/board/board_scene.h"
#include "scenes/board/enemy_looks.h"
#include "scenes/kit/kit.h"
#include "screenshots/ad_samples.h"
#include "screenshots/charm_samples.h"
#include "screenshots/kit_samples.h"
#include "screenshots/lesson_samples.h"
#include "screenshots/login_samples.h"
#include "screenshots/map_samples.h"
#include "screenshots/options_samples.h"
#include "screenshots/screen_samples.h"
#include "screenshots/social_samples.h"
#include "screenshots/store_samples.h"
#include "screenshots/story_samples.h"
#include "support/game/board_player.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "support/game/tutorial_stage.h"
#include "ui/dialogs/dialog_display.h"
#include "ui/hud/enemy_widgets.h"
#include "ui/hud/hud_controller.h"
#include "ui/map/map_node.h"
#include "ui/tutorials/press_charm_tutorial.h"
#include "ui/tutorials/tutorial_display.h"
#include "ui/victory/victory_panel.h"
#include "ui/victory/victory_rewards_panel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {
namespace {

void StayOnTitle(GameDriver& /*game*/) {}

/// Shows a sample in the orchard, without the rest of the title.
void ShowSample(GameDriver& game, void (*build)(Kit&)) {
    // The sign-in's welcome, which comes up over the title, gives way too.
    game.WaitFor("the welcome", [&] { return game.IsShown("Welcome/Start"); });
    for (const char* name : {"Logo", "Greeter", "Tagline", "Welcome"}) {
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

/// The Mallet armed on the bar of the first level whose bar is open, waiting for its tile, with the charm
/// all but charged.
void ArmABooster(GameDriver& game) {
    OpenLevel(game, "Orchard3");
    game.Wait(4);
    if (game.IsShown("CloseHint")) game.Tap("CloseHint");
    game.Tap("Mallet");
    MessageCenter::QueueMessage<MessageID::CharmChargeChanged>(0.9f);
}

/// A Boonsurge fills the charm at once: a burst over the gauge, which glows full.
void SurgeTheCharm(GameDriver& game) {
    OpenBoard(game);
    if (game.IsShown("CloseHint")) game.Tap("CloseHint");
    game.Wait(0.5);
    MessageCenter::QueueMessage<MessageID::CharmChargeChanged>(1.f);
    MessageCenter::QueueMessage<MessageID::ActivateBoonsurge>(true);
    game.Wait(0.2);
}

/// The enemy's meter and counter in the place of the goals, as a battle would show them two moves before the
/// enemy acts. No level has an enemy yet, so their numbers are put in by hand.
void ShowBattleWidgets(GameDriver& game) {
    OpenBoard(game);
    if (game.IsShown("CloseHint")) game.Tap("CloseHint");
    Node& goals = game.Find("GoalGroup");
    Node& battle = *goals.Parent()->Find("BattleGroup");
    goals.SetActive(false);
    battle.SetActive(true);
    Node& hud = battle.GetInParents<HUDController>()->GetNode();
    auto& health = *hud.GetInChildren<EnemyHealthDisplay>(Search::IncludeInactive);
    health.OnSetBonusColors(TileColor::Red | TileColor::Yellow);
    health.meterFill->fillAmount = 0.55f;
    health.meterFill->color = health.mediumHealthColor;
    auto& turns = *hud.GetInChildren<EnemyTurnDisplay>(Search::IncludeInactive);
    turns.turnCounterLabel->SetText("2");
    turns.turnCounterLabel->color = turns.turn2Color;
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

/// A colour clear swapped with a row clear, a moment after they go off: the board shakes and flashes.
template <int kHundredthsOfASecond>
void SetOffAColourClear(GameDriver& game) {
    OpenBoard(game);
    auto& grid = game.Service<PuzzleGrid>();
    const auto at = [](Int2 cell) {
        return [cell](const IPuzzleTile& tile) { return tile.Position() == cell; };
    };
    TileTransformMessage::SendImmediate({TileColor::None, TileType::ColorClear, TileDecoratorType::None, 1},
                                        at({4, 4}), nullptr, {}, true);
    TileTransformMessage::SendImmediate({TileColor::Red, TileType::RowClear, TileDecoratorType::None, 1},
                                        at({5, 4}), nullptr, {}, true);
    grid.ManualResolve();
    game.Wait(0.5);
    grid.TrySwapTiles({4, 4}, {5, 4}, true);
    game.Wait(kHundredthsOfASecond / 100.0);
}

/// Spotwing fires, as the developer tools fire it: its spark flies to the tile, or, later, the special is
/// made.
template <int kTenthsOfASecond>
void FireTheCharm(GameDriver& game) {
    OpenBoard(game);
    auto& charm = game.Service<CharmEffectLoader>();
    charm.FireCharmEffect(charm.Effect());
    game.Wait(kTenthsOfASecond / 10.0);
}

template <const char* kLevel>
void OpenLevel(GameDriver& game) {
    OpenBoard(game);
    SceneManager::Current().Find<PuzzleLoader>()->PlayLevel(kLevel);
    game.Wait(4);
}

/// The level as it stands once the player has closed the hint of its goals.
template <const char* kLevel>
void OpenLevelPastItsHint(GameDriver& game) {
    OpenLevel<kLevel>(game);
    if (game.IsShown("CloseHint")) game.Tap("CloseHint");
    game.Wait(1);
}

/// A charm of another family fires on the board, as the developer tools fire one, caught as it strikes.
template <const char* kEffect, const char* kLevel, int kTenthsOfASecond>
void FireAnotherCharm(GameDriver& game) {
    if constexpr (kLevel[0] != '\0') {
        OpenLevel<kLevel>(game);
    } else {
        OpenBoard(game);
    }
    if (game.IsShown("CloseHint")) game.Tap("CloseHint");
    // Its effect keeps to the bundle that it came from.
    static const std::shared_ptr<AssetBundle> bundle = DataBundle::OpenPacked();
    const auto effect = bundle->Load<CharmEffect>(DataBundle::AssetPath("CharmEffect", kEffect));
    if (!effect) throw std::runtime_error(fmt::format("no charm effect {}", kEffect));
    game.Service<CharmEffectLoader>().FireCharmEffect(effect);
    game.Wait(kTenthsOfASecond / 10.0);
}

/// The end-of-level bonus, in its second batch of specials.
void PlayBonus(GameDriver& game) {
    OpenBoard(game);
    MessageCenter::QueueMessage<MessageID::StartPuzzleFlurry>(std::uint32_t{10});
    game.Wait(1.4);
}

constexpr char kJailbreak[] = "39307678dfd14024a5067e87d7e180f4";
constexpr char kIceCream[] = "144c850f31808fdbdbbd8bcce48b8f91";
/// The orchard's first double goal: lockboxes sealed on a band of glaze.
constexpr char kGlazeAndScore[] = "05c77149e9ceb366fe0c38b8b47fb768";
constexpr char kBattle[] = "d3ce489260bca1f7e5d47a48ac7277c9";
/// At the peak: fog under an observatory's dome, with glaze on its floor.
constexpr char kPeakFogAndGlaze[] = "78cdf35208def655d70337fa82e81cbd";
/// At the peak: Silento's battle, with glaze to clear as well.
constexpr char kPeakBattle[] = "105120f338e6519be537893c24bd041a";
constexpr char kFirstBoard[] = "";
/// The harbour's first level, "PuzzleBoard/Harbour0", its battle with Sandkhan, "PuzzleBoard/Harbour7", and
/// its acorns under the sea mist among rubbish, "PuzzleBoard/Harbour13".
constexpr char kHarbour[] = "4ed529ca3486d043ffe0655ecb8b0e69";
constexpr char kHarbourMist[] = "f4f65177d50d44b2a2cbb70987492fcc";
constexpr char kHarbourBattle[] = "bea35e2651ffaa3685c661f235080517";
constexpr char kProwletC[] = "ProwletC";
constexpr char kGalethraC[] = "GalethraC";
constexpr char kHummexC[] = "HummexC";
constexpr char kKitselC[] = "KitselC";

/// The orchard's battle as its enemy attacks: its bubbles in flight to the tiles they will jail.
void AttackInBattle(GameDriver& game) {
    BoardPlayer player(game);
    OpenLevel(game, "Orchard8");
    Owner listener;
    bool attacking = false;
    MessageCenter::AddListener<MessageID::LockGridInput>(listener, [&](bool locked) { attacking |= locked; });
    // Fizzwick acts within the first moves of the level; the shot is of the first attack.
    for (int move = 0; move < 5 && !attacking; ++move) {
        player.WaitForTheTurn();
        attacking = false;
        player.Play(player.GoalMove());
        game.WaitFor("the move's end", [&] { return attacking || player.IsPlayersTurn(); });
    }
    game.WaitFor("the enemy's attack", [&] { return attacking; });
    game.Wait(0.35);
}

/// Every enemy's face, four to a row, in the HUD's portrait frame.
void BuildEnemySheet(Kit& kit) {
    kit.Box("Dimmer").Stretch().With<Image>(Theme::kDimmer.WithAlpha(0.3f));
    const auto frame = kit.Frame("Enemies", 1500).At(Align::kCenter, {0, 0});
    const std::span<const EnemyLook> looks = EnemyLooks();
    const auto face = [&](std::size_t i) {
        const auto round = kit.Picture("ui/round/purple").Size({300, 300});
        round.Add(kit.Icon("enemies/" + std::string(looks[i].name), 250).At(Align::kCenter, {0, 6}));
        return round;
    };
    for (std::size_t row = 0; row + 3 < looks.size(); row += 4) {
        frame.Add(kit.Row({face(row), face(row + 1), face(row + 2), face(row + 3)}, 40));
    }
}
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

/// The id that the game gives a data asset, from its type and name: "BonusItem/Mallet".
std::string IdOf(std::string_view asset) {
    // The first charm's macaron keeps the GUID that saved backpacks know it by.
    if (asset == "MacaronData/SpotwingMacaron") return "27b4443189f088c72b03116b26e53b0a";
    return ToHex(Md5(AsBytes(asset)));
}

/// Answers the win's leaderboard as the server would for a signed-in player with friends: the game's own
/// backend gives the player's row, and its answer is followed at once by this one.
class ScriptedWin {
public:
    /// Once the board is up, so that the panels hear the backend first and this last.
    void Listen() {
        MessageCenter::AddListener<MessageID::LeaderboardReceived>(
            owner, [this](const LevelLeaderboard& real) {
                if (std::exchange(ranked, true) || real.leaderboard.empty()) return;
                const LeaderboardEntry& you = real.leaderboard.front();
                const auto row = [](const char* id, const char* name, std::int64_t score, std::uint8_t rank) {
                    return LeaderboardEntry{.player = id, .name = name, .score = score, .rank = rank};
                };
                LevelLeaderboard scripted{
                    .id = real.id,
                    .leaderboard = {row("p-odo", "Odo", you.score * 2, 1),
                                    {.player = you.player, .name = you.name, .score = you.score, .rank = 2},
                                    row("p-wren", "Wren", you.score * 2 / 3, 3),
                                    row("p-tam", "Tam", you.score / 3, 4)}};
                MessageCenter::QueueMessage<MessageID::LeaderboardReceived>(scripted, Delivery::Immediate);
            });
    }

private:
    Owner owner;
    bool ranked = false;
};

/// The first level won as a player reads the board, with its turns left spent on the end-of-level bonus.
void WinAtOnce(GameDriver& game, ScriptedWin* answers = nullptr) {
    bool flurry = false;
    Owner owner;
    MessageCenter::AddListener<MessageID::PuzzleFlurryTriggered>(owner, [&] { flurry = true; });
    OpenBoard(game);
    BoardPlayer player{game};
    SceneManager::Current().Find<PuzzleLoader>()->PlayLevel(kWarmUp);
    player.WaitForTheTurn();
    if (answers) answers->Listen();
    player.PlayUntilWon();
    game.WaitFor("the bonus", [&] { return flurry; }, 20);
    game.Wait(1.2);
}

/// The level won, its score counted up and its friends shown.
void ShowVictory(GameDriver& game) {
    ScriptedWin win;
    WinAtOnce(game, &win);
    game.WaitFor("the victory panel's buttons", [&] { return game.IsShown("Next"); }, 30);
}

/// A beaten friend's row tapped: the player is asked before the taunt goes out.
void ShowTaunt(GameDriver& game) {
    ShowVictory(game);
    MessageCenter::QueueMessage<MessageID::TauntPlayer>(LeaderboardData{
        .PlayerID = "p-wren", .PlayerName = "Wren", .ScoreDifference = 1200, .IsFriend = true});
    game.WaitFor("the taunt's question", [&] { return game.IsShown("TauntSend"); }, 10);
}

/// The level's reward box, open, its rewards flown out.
void OpenRewards(GameDriver& game) {
    ShowVictory(game);
    game.Tap("Next");
    game.Tap("Collect");
    // A tap while the rewards fly out hurries them to their places.
    game.Wait(1.4);
    game.Tap("SkipArea");
    game.WaitFor(
        "the box to be played", [&] { return game.IsShown("NextReward") || game.IsShown("SkipBonus"); }, 30);
    if (game.IsShown("SkipBonus")) {
        game.Tap("SkipBonus");
        game.WaitFor("the box's buttons", [&] { return game.IsShown("NextReward"); }, 10);
    }
}

/// The bonus offered for a video after the level's box.
void OfferTheBonus(GameDriver& game) {
    ShowVictory(game);
    game.Tap("Next");
    game.Tap("Collect");
    game.WaitFor("the bonus", [&] { return game.IsShown("WatchBonusAd"); }, 30);
}

/// The bonus won with the video: one more card beside the box's.
void WinTheBonus(GameDriver& game) {
    OfferTheBonus(game);
    game.Tap("WatchBonusAd");
    game.WaitFor("the ad", [&] { return game.IsShown("AdCard"); }, 10);
    game.Wait(HouseAdNetwork::kAdSeconds + 0.5);
    const auto* display = SceneManager::Current().Find<RewardsDisplay>(Search::IncludeInactive);
    if (!display) throw std::runtime_error("the board has no rewards panel");
    game.WaitFor(
        "the bonus card",
        [&] { return display->bonusEntry && display->bonusEntry->GetNode().IsActiveInScene(); }, 25);
}

/// The rewards panel of the board, playing these boxes.
void PlayBoxes(GameDriver& game, const std::vector<std::vector<RewardData>>& boxes, bool allowSkipAll,
               bool allowBonus = false) {
    WinAtOnce(game);
    // The victory panel steps aside for the box, as Next leaves it.
    game.WaitFor("the victory panel's buttons", [&] { return game.IsShown("Next"); }, 30);
    SceneManager::Current().Find<VictoryPanel>()->Dismiss();
    auto* panel = SceneManager::Current().Find<VictoryRewardsPanel>(Search::IncludeInactive);
    if (!panel) throw std::runtime_error("the board has no rewards panel");
    panel->Initialize("$Victory_Label_Rewards", Backpack{}, allowSkipAll);
    panel->SetRewards(boxes, allowBonus);
    panel->Present();
    game.WaitFor("the box", [&] { return game.IsShown("Collect"); }, 10);
    game.Tap("Collect");
}

RewardData Reward(RewardType type, std::string_view asset, std::uint64_t quantity) {
    return {.Type = type, .RewardID = IdOf(asset), .Quantity = quantity};
}

/// The first new item of the box, on its own.
void ShowSpotlight(GameDriver& game) {
    OpenRewards(game);
    game.Tap("NextReward");
    game.WaitFor("the spotlight's card", [&] { return game.IsShown("SpotlightNext"); }, 30);
}

/// A reward of the open box, tapped to tell what it is.
void ShowDescription(GameDriver& game) {
    OpenRewards(game);
    game.Tap("MalletMacaron");
    game.WaitFor("the description", [&] { return game.IsShown("DescriptionClose"); }, 10);
}

/// Plays macarons that bring the charm to its second level, and taps on from the new charm's spotlight.
void PassTheNewCharm(GameDriver& game) {
    PlayBoxes(game, {{Reward(RewardType::MacaronData, "MacaronData/SpotwingMacaron", 26)}}, false);
    game.WaitFor("the box to be played", [&] { return game.IsShown("NextReward"); }, 30);
    game.Tap("NextReward");
    game.WaitFor("the new charm", [&] { return game.IsShown("SpotlightNext"); }, 30);
    game.Tap("SpotlightNext");
}

/// Macarons that bring the charm to its second level: first the new charm, then its new level.
void ShowCharmLevel(GameDriver& game) {
    PassTheNewCharm(game);
    game.WaitFor("the charm's new level", [&] { return game.IsShown("SpotlightNext"); }, 30);
}

/// The charm's portrait, large, as its new level comes.
void ShowLevelUp(GameDriver& game) {
    PassTheNewCharm(game);
    game.Wait(0.7);
}

/// Three boxes skipped at once: the rewards of all of them, merged.
void ShowSummary(GameDriver& game) {
    PlayBoxes(game,
              {{Reward(RewardType::BonusItem, "BonusItem/Mallet", 1),
                Reward(RewardType::CurrencyData, "CurrencyData/Gems", 20)},
               {Reward(RewardType::BonusItem, "BonusItem/Mallet", 2),
                Reward(RewardType::MacaronData, "MacaronData/BombMacaron", 6)},
               {Reward(RewardType::MacaronData, "MacaronData/BombMacaron", 7),
                Reward(RewardType::BonusItem, "BonusItem/Bomb", 1)}},
              true);
    game.Tap("SkipAll");
    game.WaitFor("the summary", [&] { return game.IsShown("SummaryClose"); }, 30);
    game.Wait(2);
}

/// The box of a first win over an enemy: its charm's macarons beside what every first win brings.
void ShowBattleBox(GameDriver& game) {
    PlayBoxes(game,
              {{Reward(RewardType::CurrencyData, "CurrencyData/Gems", 9),
                Reward(RewardType::MacaronData, "MacaronData/MalletMacaron", 1),
                Reward(RewardType::MacaronData, "MacaronData/BombMacaron", 1),
                Reward(RewardType::MacaronData, "MacaronData/SpotwingMacaron", 1),
                Reward(RewardType::MacaronData, "MacaronData/FizzwickMacaron", 10)}},
              false);
    game.Wait(1.4);
    game.Tap("SkipArea");
    game.WaitFor("the box to be played", [&] { return game.IsShown("NextReward"); }, 30);
}

/// The bonus offered after a box of two rows of cards, which the offer leaves in sight.
void OfferTheBonusUnderTwoRows(GameDriver& game) {
    PlayBoxes(game,
              {{Reward(RewardType::BonusItem, "BonusItem/CrossBlast", 1),
                Reward(RewardType::MacaronData, "MacaronData/MalletMacaron", 1),
                Reward(RewardType::MacaronData, "MacaronData/BombMacaron", 1),
                Reward(RewardType::MacaronData, "MacaronData/SpotwingMacaron", 1)}},
              false, true);
    game.WaitFor("the bonus", [&] { return game.IsShown("WatchBonusAd"); }, 30);
    game.Wait(kSettleSeconds);
}

/// The options menu risen over the foot of the board.
void OpenOptions(GameDriver& game) {
    OpenBoard(game);
    game.Tap("Pause");
}

/// The countdown before the level is left, a second in.
void StartQuitting(GameDriver& game) {
    OpenOptions(game);
    game.Wait(0.5);
    game.Tap("Quit");
    game.Wait(1.2);
}

/// The board with one of its end-of-level panels over it.
template <PanelType kPanel>
void ShowBoardPanel(GameDriver& game) {
    OpenBoard(game);
    MessageCenter::QueueMessage<MessageID::PresentScreen>(kPanel);
}

/// A board tutorial over the move that the board suggests, its hand half-way through a stroke.
void ShowBoardTutorial(GameDriver& game) {
    OpenBoard(game);
    FocusOnMove(game, "5d2b7e9a1c4f4a3e8b6d0c2f7e9a1b3d");
    game.Wait(2.1);
}

/// A new player's first level: Pibbo's line over the board, and the hand showing the first swap.
void ShowFirstSwap(GameDriver& game) {
    OpenTheFirstLevel(game, Lessons::Taken);
    auto& dialogs = game.Service<DialogDisplay>();
    game.WaitFor(
        "the first swap",
        [&] {
            if (dialogs.ShownDialogIndex() >= 0 && dialogs.PendingTutorialID().empty())
                dialogs.AdvanceDialog(true);
            game.Wait(0.3);
            return TheTutorialDisplay().HasActiveTutorial() && game.IsShown("Pointers/Hand");
        },
        20);
    game.Wait(2.1);
}

/// A button of the map lifted above the dimmer, with the hand coming down onto it.
void ShowMapTutorial(GameDriver& game) {
    OpenTheMap(game);
    FocusOnButton(game, "FocusLevel", "5d2b7e9a1c4f4a3e8b6d0c2f7e9a1b3d");
    game.Wait(2.1);
}

/// The charm list before a level, its first charm lifted above the dimmer with the arrow over it.
void ShowCharmTutorial(GameDriver& game) {
    OpenTheMap(game);
    MessageCenter::QueueMessage<MessageID::PresentScreen>(PanelType::CharmSelection);
    game.Wait(1);
    auto lesson = std::make_shared<PressCharmTutorial>();
    lesson->UseDarkOverlay = true;
    lesson->Arrow.IsUsed = true;
    // "TutorialData/CharmPick", which points at the charm a new player owns.
    TheTutorialDisplay().Load("5c0f2be1d7a94e3b8c61f0a2e4d7b913", lesson);
    game.Wait(2.1);
}

/// The developers' view over the first level, with one of its menus open.
template <const char* kMenu>
void OpenDeveloperMenu(GameDriver& game) {
    OpenBoard(game);
    if (game.IsShown("GoalHint")) game.Tap("GoalGroup");
    game.Tap("DevSwitch");
    game.Tap(fmt::format("DevTabs/{}", kMenu));
}

constexpr char kBotMenu[] = "Bot";
constexpr char kBoardMenu[] = "Board";
constexpr char kGoalsMenu[] = "Goals";
constexpr char kTilesMenu[] = "Tiles";
constexpr char kLevelsMenu[] = "Levels";
constexpr char kCheatsMenu[] = "Cheats";
constexpr char kLogMenu[] = "Log";
constexpr char kUserMenu[] = "User";

void WatchTheBotPlay(GameDriver& game) {
    OpenDeveloperMenu<kBotMenu>(game);
    game.WaitFor("the bot's question", [&] { return game.IsShown("BotMenu/OptionA"); });
    game.Tap("BotMenu/OptionA");
    game.Wait(6);
}

void UploadTheLog(GameDriver& game) {
    OpenDeveloperMenu<kLogMenu>(game);
    game.Tap("LogMenu/UploadLog");
    game.WaitFor("the upload's note", [&] { return game.IsShown("Notification"); });
}

/// The test ad source's stand-in for a network's full-screen ad, with its banner at the foot, which the ad
/// handler asks of the test source as it would of a network.
void ShowTheTestAd(GameDriver& game) {
    OpenBoard(game);
    auto& ads = game.Service<IAdHandler>();
    game.WaitFor("the test source", [&] { return ads.BannerReady(); }, 20);
    ads.ShowBanner(BannerSource::Game, BannerAdPosition::BottomCenter);
    MessageCenter::QueueMessage<MessageID::PresentScreen>(PanelType::TestAdvertisement);
}

/// The user view after the player's record changed: the record as the server keeps it, the push token hidden.
void ShowThePlayersRecord(GameDriver& game) {
    OpenDeveloperMenu<kUserMenu>(game);
    const std::string before = game.TextOf("UserText");
    game.Service<IPlayerHandler>().UpdateLastPlayed();
    game.WaitFor("the player's record", [&] { return game.TextOf("UserText") != before; }, 10);
}

void EditATile(GameDriver& game) {
    OpenDeveloperMenu<kTilesMenu>(game);
    game.Tap("TilesMenu/ToolPlace");
    game.Tap("TilesMenu/TileType");
    game.Tap("TilesMenu/GridDecorator");
}

constexpr Shot kShots[] = {
    {"TitleScreen", StayOnTitle},
    {"TitleScreenWide", StayOnTitle, kWide},
    {"Kit", OpenDropdown, kSheet},
    {"CharmIcons", [](GameDriver& game) { ShowSample(game, BuildCharmSheet); }, kSheet},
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
    {"BoardColorClear", SetOffAColourClear<85>, kPortrait, 0},
    {"GameHUDOptions", OpenOptions},
    {"GameHUDQuit", StartQuitting, kPortrait, 0},
    {"BoardCharmFiring", FireTheCharm<3>, kPortrait, 0},
    {"BoardCharmSpecial", FireTheCharm<20>, kPortrait, 0},
    {"BoardCharmRows", FireAnotherCharm<kProwletC, kFirstBoard, 6>, kPortrait, 0},
    {"BoardCharmCross", FireAnotherCharm<kGalethraC, kFirstBoard, 8>, kPortrait, 0},
    {"BoardCharmPairs", FireAnotherCharm<kHummexC, kFirstBoard, 12>, kPortrait, 0},
    {"BoardCharmHits", FireAnotherCharm<kKitselC, kJailbreak, 9>, kPortrait, 0},
    {"BoardFog", SpreadFog},
    {"BoardJailbreak", OpenLevel<kJailbreak>},
    {"BoardIceCream", OpenLevel<kIceCream>},
    {"BoardHomework", [](GameDriver& game) { OpenLevel(game, "Harbour2"); }},
    {"BoardItemDrop", [](GameDriver& game) { OpenLevel(game, "Harbour4"); }},
    {"BoardTimed", [](GameDriver& game) { OpenLevel(game, "Harbour10"); }},
    {"BoardTwoGoalsHint", [](GameDriver& game) { OpenLevel(game, "Harbour11"); }},
    {"BoardBoosters", ArmABooster},
    {"BoardBoonsurge", SurgeTheCharm, kPortrait, 0},
    {"BoardBattleWidgets", ShowBattleWidgets},
    {"BoardBattle", OpenLevel<kBattle>},
    {"BoardBattleAttack", AttackInBattle, kPortrait, 0},
    {"EnemyPortraits", [](GameDriver& game) { ShowSample(game, BuildEnemySheet); }, kSheet},
    {"EnemiesAndCharms", [](GameDriver& game) { ShowSample(game, BuildPowersSheet); }, kSheet},
    {"BoardScore", OpenLevel<kScore>},
    {"BoardGlazeAndScore", OpenLevel<kGlazeAndScore>},
    {"BoardHarbour", OpenLevel<kHarbour>},
    {"BoardHarbourWide", OpenLevel<kHarbour>, kWide},
    {"BoardHarbourBattle", OpenLevel<kHarbourBattle>},
    {"BoardHarbourMist", OpenLevel<kHarbourMist>},
    {"BoardPeak", OpenLevelPastItsHint<kPeakFogAndGlaze>},
    {"BoardPeakBattle", OpenLevelPastItsHint<kPeakBattle>},
    {"BoardBonus", [](GameDriver& game) { WinAtOnce(game); }, kPortrait, 0},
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
    // Up the road: where the orchard meets the river, the quays, the cable car, the snow and the summit.
    {"MapRiver", [](GameDriver& game) { ShowMapAt(game, 6100); }},
    {"MapHarbour", [](GameDriver& game) { ShowMapAt(game, 9800); }},
    {"MapCableCar", [](GameDriver& game) { ShowMapAt(game, 12600); }},
    {"MapSnow", [](GameDriver& game) { ShowMapAt(game, 15000); }},
    {"MapSummit", [](GameDriver& game) { ShowMapAt(game, 1e6f); }},
    {"MapSummitTall", [](GameDriver& game) { ShowMapAt(game, 1e6f); }, kTall},
    {"MapSummitTablet", [](GameDriver& game) { ShowMapAt(game, 1e6f); }, kTablet},
    {"MapSummitWide", [](GameDriver& game) { ShowMapAt(game, 1e6f); }, kWide},
    {"MainScreenTall", ShowMap, kTall},
    {"MainScreenTablet", ShowMap, kTablet},
    {"MainScreenWide", ShowMap, kWide},
    // With `--dev`: the level tester's button on the map.
    {"MainScreenDeveloper", ShowMap, kPortrait, kSettleSeconds, true},
    {"MapHarbourWide", [](GameDriver& game) { ShowMapAt(game, 9800); }, kWide},
    {"MainScreenAd", ShowAdOverMap, kPortrait, 0},
    // A 4:3 screen, on which the footer makes room for the banner.
    {"MainScreenBanner", ShowMapWithBanner, kTablet},
    {"StageSelect", ShowStageSelect},
    {"StageSelectCharmReveal",
     [](GameDriver& game) {
         ShowMap(game);
         game.Find("Level1").Get<MapNode>()->SelectNode();
         game.Wait(1.25);
     },
     kPortrait, 0},
    {"OutOfHearts", ShowOutOfHearts},
    {"Hearts", ShowHearts},
    {"Options", ShowOptions},
    {"OptionsSupport", ShowSupport},
    {"Credits", ShowCredits},
    {"Inventory", ShowInventory},
    {"CharmInventory", ShowCharmInventory},
    {"ItemInventory", ShowItemInventory},
    {"CharmSelection", ShowCharmSelection},
    {"CharmInformation", ShowCharmInformation},
    {"FriendList", ShowFriends},
    {"FriendListAdd", ShowAddFriends},
    {"Mailbox", ShowMailbox},
    {"MailboxEmpty", ShowEmptyMailbox},
    {"UserProfile", ShowProfile},
    {"MacaronBoxStreak", ShowDailyGiftStreak, kPortrait, 0},
    {"MacaronBox", ShowDailyGift},
    {"MacaronBoxBonusWon", WinTheDailyGiftBonus},
    {"Victory", ShowVictory},
    {"VictoryTaunt", ShowTaunt},
    {"VictoryRewards", OpenRewards},
    {"VictoryRewardsBonus", OfferTheBonus},
    {"VictoryRewardsBonusWon", WinTheBonus},
    {"VictoryRewardsBonusTwoRows", OfferTheBonusUnderTwoRows},
    {"RewardsSpotlight", ShowSpotlight},
    {"RewardsCharmLevel", ShowCharmLevel},
    {"RewardsLevelUp", ShowLevelUp, kPortrait, 0},
    {"RewardsSummary", ShowSummary},
    {"RewardsBattleBox", ShowBattleBox},
    {"RewardDescription", ShowDescription},
    {"GameOver", ShowBoardPanel<PanelType::GameOver>},
    {"TutorialBoard", ShowBoardTutorial, kPortrait, 0},
    {"TutorialMap", ShowMapTutorial, kPortrait, 0},
    {"TutorialCharm", ShowCharmTutorial, kPortrait, 0},
    {"TutorialFirstSwap", ShowFirstSwap, kPortrait, 0},
    {"TutorialCharmButton", ShowCharmButtonLesson, kPortrait, 0},
    {"TutorialCharmButtonTall", ShowCharmButtonLesson, kTall, 0},
    {"TutorialCharmButtonWide", ShowCharmButtonLesson, kWide, 0},
    {"TutorialCharmButtonTablet", ShowCharmButtonLesson, kTablet, 0},
    {"StorySequence", ShowStoryPanel},
    {"StorySequenceChapter2", ShowStorySecondChapter},
    {"StoryTickets", ShowStoryTickets},
    {"DialogMap", ShowDialogOnMap},
    {"DialogBoard", ShowDialogOnBoard, kPortrait, 0},
    {"StorySequenceFrench", ShowStoryPanelInFrench},
    {"DialogMapFrench", ShowDialogInFrench},
    {"GameShop", ShowGameShop},
    {"ItemStore", ShowItemStore},
    {"ItemStoreConfirm", ShowItemStoreConfirm},
    {"MoneyStore", ShowMoneyStore},
    {"MoneyStoreWide", ShowMoneyStore, kWide},
    {"BuyBooster", ShowBuyBooster},
    {"MoneyStoreBoard", ShowBoardMoneyStore},
    {"PromoBeginnerBundle", ShowPromotion},
    {"DevBot", WatchTheBotPlay, kPortrait, 0, true},
    {"DevTester", OpenDeveloperMenu<kBoardMenu>, kPortrait, kSettleSeconds, true},
    {"DevTesterGoals", OpenDeveloperMenu<kGoalsMenu>, kPortrait, kSettleSeconds, true},
    {"DevTesterTiles", EditATile, kPortrait, kSettleSeconds, true},
    {"DevLevels", OpenDeveloperMenu<kLevelsMenu>, kPortrait, kSettleSeconds, true},
    {"DevCheats", OpenDeveloperMenu<kCheatsMenu>, kPortrait, kSettleSeconds, true},
    {"DevLog", UploadTheLog, kPortrait, kSettleSeconds, true},
    {"DevUser", ShowThePlayersRecord, kPortrait, kSettleSeconds, true},
    {"DevTestAd", ShowTheTestAd, kPortrait, kSettleSeconds, true},
};

} // namespace

std::span<const Shot> Shots() {
    return kShots;
}

void Play(const Shot& shot, std::optional<GameDriver>& game) {
    if (shot.developerTools) {
        game.emplace(GameDriver::WithDeveloperTools{}, shot.size);
    } else {
        game.emplace(shot.size);
    }
    shot.play(*game);
    game->Wait(shot.settleSeconds);
}

} // namespace varelon
