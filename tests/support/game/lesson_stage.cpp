#include "support/game/lesson_stage.h"

#include "backend/caches/record_handlers.h"
#include "backend/records/backend_records.h"
#include "backend/results/remote_data.h"
#include "board/grid/puzzle_grid.h"
#include "board/hints/match_hint.h"
#include "board/tiles/tile_extensions.h"
#include "content/bundles/data_bundle.h"
#include "core/messages/message_center.h"
#include "flow/levels/puzzle_loader.h"
#include "flow/loading/scene_loader.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/sprite_renderer.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/graphics/graphic.h"
#include "support/game/board_player.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "support/game/tutorial_stage.h"
#include "ui/dialogs/dialog_data.h"
#include "ui/dialogs/dialog_display.h"
#include "ui/map/main_screen_panel.h"
#include "ui/tutorials/board_tutorials.h"
#include "ui/tutorials/tutorial_display.h"
#include "ui/tutorials/tutorial_focus.h"
#include "ui/tutorials/tutorial_grid_display.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace varelon {
namespace {

/// Fainter than this, a piece hides nothing; as solid as this, it hides whatever lies beneath.
constexpr float kUnseenAlpha = 0.02f;
constexpr float kSolidAlpha = 0.95f;
/// Rectangles that only touch, or overlap by less than this in the world (a fiftieth of a board cell), are
/// apart.
constexpr float kTouching = 0.02f;

template <class T>
std::string Guid(std::string_view type, std::string_view name) {
    const auto asset = DataBundle::OpenPacked()->Load<T>(DataBundle::AssetPath(type, name));
    if (!asset) throw std::runtime_error(fmt::format("There is no {} {}.", type, name));
    return asset->ObjectID();
}

std::string LessonGuid(std::string_view name) {
    return Guid<TutorialData>("TutorialData", name);
}

std::string DialogGuid(std::string_view name) {
    return Guid<DialogData>("DialogData", name);
}

/// The player has not seen these yet, whatever the stage recorded before.
void Unseen(GameDriver& game, std::initializer_list<std::string_view> lessons) {
    for (std::string_view lesson : lessons) {
        game.Service<ITutorialDataHandler>().SetTutorialState(LessonGuid(lesson), 0);
    }
}

/// Taps Pibbo's lines on, as a player reads them, until the lesson runs and what it draws has come in.
void ReadUntil(GameDriver& game, std::string_view lesson) {
    const std::string guid = LessonGuid(lesson);
    auto& dialogs = game.Service<DialogDisplay>();
    game.WaitFor(
        fmt::format("the lesson {}", lesson),
        [&] {
            if (dialogs.ShownDialogIndex() >= 0 && dialogs.PendingTutorialID().empty() &&
                game.IsShown("DialogDisplay/Advance")) {
                dialogs.AdvanceDialog(true);
            }
            game.Wait(0.3);
            return TheTutorialDisplay().ActiveTutorialID() == guid;
        },
        30);
    // The pointers pop in, and the cast slides into place.
    game.Wait(2);
}

void WaitForTheMap(GameDriver& game) {
    game.WaitFor(
        "the map", [] { return SceneManager::Current().Active().Name() == SceneLoader::kMenuScene; }, 20);
    game.WaitFor("the map's buttons", [&] {
        const MainScreenPanel* map = TheTutorialDisplay().GetMainScreenPanel();
        return map && !map->IsPlayingMapSequence();
    });
    game.Wait(1);
}

/// A button of the map, as its dialog asks for it.
void MapButtonLesson(GameDriver& game, std::string_view dialog, std::string_view lesson) {
    OpenTheMap(game);
    WaitForTheMap(game);
    Unseen(game, {lesson});
    MessageCenter::QueueMessage<MessageID::ShowDialog>(DialogGuid(dialog));
    ReadUntil(game, lesson);
}

/// The second level's panel, chosen on the map after the first win.
void CharmButtonLesson(GameDriver& game) {
    OpenTheFirstLevel(game);
    game.WaitFor("the board", [&] { return !game.IsShown("LoadingPanel/Overlay/Cover"); });
    MessageCenter::QueueMessage<MessageID::MapsUpdated>(Keyed<LevelStatus>{LevelGuid("Orchard0"), {3000, 3}});
    game.Wait(0.1);
    game.Service<SceneLoader>().LoadMenuScene();
    WaitForTheMap(game);
    Unseen(game, {"CharmChoice", "CharmButton", "CharmPick"});
    game.Tap("Level2");
    ReadUntil(game, "CharmButton");
}

/// The level-start panel of the first level after those won, as the map opens it, with Pibbo's words
/// over it: as the level's moment brings them, or else as they would come.
void StartPanelLesson(GameDriver& game, std::initializer_list<std::string_view> won, std::string_view level,
                      std::string_view dialog, std::string_view lesson) {
    OpenTheFirstLevel(game);
    game.WaitFor("the board", [&] { return !game.IsShown("LoadingPanel/Overlay/Cover"); });
    for (std::string_view board : won) {
        MessageCenter::QueueMessage<MessageID::MapsUpdated>(Keyed<LevelStatus>{LevelGuid(board), {3000, 3}});
    }
    game.Wait(0.1);
    game.Service<SceneLoader>().LoadMenuScene();
    WaitForTheMap(game);
    Unseen(game, {lesson});
    game.Tap(level);
    game.Wait(1.5);
    if (!game.Service<DialogDisplay>().IsActive()) {
        MessageCenter::QueueMessage<MessageID::ShowDialog>(DialogGuid(dialog));
    }
    ReadUntil(game, lesson);
}

void PlayWithAdLesson(GameDriver& game) {
    StartPanelLesson(game, {"Orchard0", "Orchard1"}, "Level3", "TutorialPlayWithAd", "PlayWithAdButton");
}

void PoofPickLesson(GameDriver& game) {
    StartPanelLesson(game, {"Orchard0", "Orchard1", "Orchard2"}, "Level4", "TutorialPoofPick",
                     "PoofPickButton");
}

void CharmPickLesson(GameDriver& game) {
    CharmButtonLesson(game);
    game.Tap("StageSelect/CharmButton");
    ReadUntil(game, "CharmPick");
}

void FirstSwapLesson(GameDriver& game) {
    OpenTheFirstLevel(game, Lessons::Taken);
    ReadUntil(game, "FirstSwap");
}

/// The third level, three moves in, as a player who has never won it.
void MalletSelectLesson(GameDriver& game) {
    BoardPlayer player(game);
    OpenTheFirstLevel(game);
    player.WaitForTheTurn();
    Unseen(game, {"MalletIntro", "MalletSelect", "MalletTarget"});
    const std::string third = LevelGuid("Orchard2");
    SceneManager::Current().Find<PuzzleLoader>()->PlayLevel(third);
    game.WaitFor(
        "the third level",
        [&] { return player.IsPlayersTurn() && game.Service<PuzzleGrid>().BoardData()->ObjectID() == third; },
        30);
    auto& dialogs = game.Service<DialogDisplay>();
    for (int move = 0; move < 4 && !dialogs.IsActive(); ++move) {
        player.Play(player.GoalMove());
        game.WaitUntil([&] { return dialogs.IsActive() || player.IsPlayersTurn(); });
    }
    ReadUntil(game, "MalletSelect");
}

void MalletTargetLesson(GameDriver& game) {
    MalletSelectLesson(game);
    game.Tap("Mallet");
    ReadUntil(game, "MalletTarget");
}

/// The first level at rest, its lessons seen, but for those named.
void BoardAtRest(GameDriver& game, std::initializer_list<std::string_view> unseen) {
    OpenTheFirstLevel(game);
    TutorialDisplay& display = TheTutorialDisplay();
    game.WaitFor("a board at rest",
                 [&] { return display.IsReadyForGridTutorials() && !display.IsGridAnimating(); });
    game.Wait(1);
    Unseen(game, unseen);
}

/// The board suggests a move that matches these cells, as the hint finder would; the lesson that looks for
/// such a move then shows it.
void SuggestMatch(GameDriver& game, const std::vector<Int2>& cells) {
    const PuzzleGrid& grid = game.Service<PuzzleGrid>();
    std::vector<IPuzzleTile*> tiles;
    for (const Int2 cell : cells) {
        tiles.push_back(grid.GetTileAtPoint(cell));
    }
    MatchHint hint;
    hint.swapTarget = cells.front();
    hint.swapDestination = cells.front() + Int2{0, 1};
    hint.potentialMatch = TileMatch(tiles, -1, -1, TileType::Basic, 0);
    MessageCenter::QueueMessage<MessageID::MatchHintsAvailable>(std::vector{hint});
    game.Wait(0.05);
}

std::vector<Int2> Row(int y, int fromX, int count) {
    std::vector<Int2> cells;
    for (int x = fromX; x < fromX + count; ++x) {
        cells.push_back({x, y});
    }
    return cells;
}

/// Five in a row low on the left of the board, where the speaker stands.
void MatchPoofLesson(GameDriver& game) {
    BoardAtRest(game, {"MatchPoof"});
    SuggestMatch(game, Row(2, 0, 5));
    MessageCenter::QueueMessage<MessageID::ShowDialog>(DialogGuid("TutorialPoof"));
    ReadUntil(game, "MatchPoof");
}

/// Six in a row high on the board, where the speaker's words are.
void MatchMirraxLesson(GameDriver& game) {
    BoardAtRest(game, {"MatchMirrax"});
    SuggestMatch(game, Row(6, 0, 6));
    MessageCenter::QueueMessage<MessageID::ShowDialog>(DialogGuid("TutorialMirrax"));
    ReadUntil(game, "MatchMirrax");
}

/// The enemy strikes a cell low on the left.
void BossAttackLesson(GameDriver& game) {
    BoardAtRest(game, {"BossAttack"});
    MessageCenter::QueueMessage<MessageID::ShowTutorial>(LessonGuid("BossAttack"));
    game.Wait(0.3);
    MessageCenter::QueueMessage<MessageID::EnemyActionComplete>(std::vector<Int2>{{1, 1}});
    ReadUntil(game, "BossAttack");
}

const LessonStage kLessons[] = {
    {"MapHomeButton", [](GameDriver& game) { MapButtonLesson(game, "TutorialMapHome", "MapHomeButton"); }},
    {"MapShopButton", [](GameDriver& game) { MapButtonLesson(game, "TutorialMapShop", "MapShopButton"); }},
    {"MapInventoryButton",
     [](GameDriver& game) { MapButtonLesson(game, "TutorialMapInventory", "MapInventoryButton"); }},
    {"MapStoryButton", [](GameDriver& game) { MapButtonLesson(game, "TutorialMapStory", "MapStoryButton"); }},
    {"MapFriendsButton",
     [](GameDriver& game) { MapButtonLesson(game, "TutorialMapFriends", "MapFriendsButton"); }},
    {"MapMailboxButton",
     [](GameDriver& game) { MapButtonLesson(game, "TutorialMapMailbox", "MapMailboxButton"); }},
    {"DailyGiftButton",
     [](GameDriver& game) { MapButtonLesson(game, "TutorialDailyGift", "DailyGiftButton"); }},
    {"CharmButton", CharmButtonLesson},
    {"CharmPick", CharmPickLesson},
    {"PlayWithAdButton", PlayWithAdLesson},
    {"PoofPickButton", PoofPickLesson},
    {"FirstSwap", FirstSwapLesson},
    {"MalletSelect", MalletSelectLesson},
    {"MalletTarget", MalletTargetLesson},
    {"MatchPoof", MatchPoofLesson},
    {"MatchMirrax", MatchMirraxLesson},
    {"BossAttack", BossAttackLesson},
};

/// Where a piece is drawn in the world, within whatever clips it.
Rect DrawnArea(const Graphic& graphic) {
    Rect area = graphic.GetRect().WorldBounds();
    if (const auto clip = DrawStateOf(graphic.GetNode()).clip) area = area.Intersection(*clip);
    return area;
}

bool Overlap(const Rect& a, const Rect& b) {
    const Rect both = a.Intersection(b);
    return both.max.x - both.min.x > kTouching && both.max.y - both.min.y > kTouching;
}

bool IsSeen(const Drawable& drawable) {
    return drawable.IsRunning() && drawable.color.a * DrawStateOf(drawable.GetNode()).alpha > kUnseenAlpha;
}

std::vector<Graphic*> AllGraphics() {
    std::vector<Graphic*> graphics;
    for (const Canvas* canvas : Canvas::Roots()) {
        for (Graphic* graphic : canvas->GetNode().GetAllInChildren<Graphic>()) {
            graphics.push_back(graphic);
        }
    }
    return graphics;
}

/// What draws the tile of a board cell, which only what is drawn over it can hide.
const Node* TileAt(const Rect& cell) {
    for (const SpriteRenderer* sprite : SceneManager::Current().FindAll<SpriteRenderer>()) {
        if (sprite->IsRunning() && cell.Contains(Vec2(sprite->GetNode().WorldPosition())))
            return &sprite->GetNode();
    }
    return nullptr;
}

/// A control that a solid panel drawn over it hides whole, such as a level of the map under an open panel,
/// is none that the player can see.
bool IsHiddenWhole(const Node& control, const Rect& bounds, const Node* dialogs) {
    return std::ranges::any_of(AllGraphics(), [&](const Graphic* graphic) {
        const Node& node = graphic->GetNode();
        if (node.IsWithin(control) || (dialogs && node.IsWithin(*dialogs))) return false;
        if (!graphic->IsRunning() || graphic->color.a * DrawStateOf(node).alpha < kSolidAlpha) return false;
        const Rect over = DrawnArea(*graphic);
        return over.Intersection(bounds) == bounds && DrawsBefore(control, node);
    });
}

} // namespace

std::span<const LessonStage> LessonsOfTheGame() {
    return kLessons;
}

void StageLesson(GameDriver& game, std::string_view lesson) {
    const auto found = std::ranges::find(kLessons, lesson, &LessonStage::lesson);
    if (found == std::end(kLessons)) throw std::runtime_error(fmt::format("There is no lesson {}.", lesson));
    found->play(game);
}

std::vector<LessonTarget> TargetsOfTheLesson() {
    TutorialDisplay& display = TheTutorialDisplay();
    std::vector<LessonTarget> targets;
    for (TutorialFocusRuntime* focus : SceneManager::Current().FindAll<TutorialFocusRuntime>()) {
        if (!focus->IsFocused) continue;
        Node* control = &focus->GetNode();
        if (Button* button = focus->TargetButton.Get()) control = &button->GetNode();
        if (Toggle* toggle = focus->TargetToggle.Get()) control = &toggle->GetNode();
        targets.push_back({control->Path(), UiRect::Of(*control).WorldBounds(), control});
    }

    std::vector<Int2> cells;
    if (const TutorialGridDisplay* overlay = display.GridOverlay.Get()) cells = overlay->ClearPositions();
    // Any tile of the board will do for this one, so every tile must be in view.
    if (dynamic_cast<const PokeAZuviTargetTutorial*>(display.ActiveTutorial())) {
        for (const IPuzzleTile* tile : display.GetPuzzleGrid()->GetAllTiles(false)) {
            cells.push_back(tile->Position());
        }
    }
    for (const Int2 cell : cells) {
        const Vec2 corner(static_cast<float>(cell.x), static_cast<float>(cell.y));
        targets.push_back({fmt::format("cell ({}, {})", cell.x, cell.y), Rect{corner, corner + Vec2(1)}});
    }
    return targets;
}

std::vector<std::string> WhatCoversTheLesson() {
    const Node* pointers = SceneManager::Current().FindNode("TutorialDisplay/Pointers");
    std::vector<std::string> covers;
    for (const LessonTarget& target : TargetsOfTheLesson()) {
        const Node* control = target.control;
        const Node* under = control ? control : TileAt(target.area);
        for (const Graphic* graphic : AllGraphics()) {
            const Node& node = graphic->GetNode();
            if (!IsSeen(*graphic) || !Overlap(DrawnArea(*graphic), target.area)) continue;
            if ((control && node.IsWithin(*control)) || (pointers && node.IsWithin(*pointers))) continue;
            if (under && !DrawsBefore(*under, node)) continue;
            covers.push_back(fmt::format("{} covers {}", node.Path(), target.name));
        }
    }
    return covers;
}

std::vector<std::string> WhatSkipCovers() {
    Node* skip = SceneManager::Current().FindNode("DialogDisplay/SkipLayer/Skip");
    if (!skip) return {};
    const Rect area = UiRect::Of(*skip).WorldBounds();
    const Node* dialogs = SceneManager::Current().FindNode("DialogDisplay");
    std::vector<std::string> covered;
    const auto look = [&](Node& control) {
        if (dialogs && control.IsWithin(*dialogs)) return;
        if (DrawStateOf(control).alpha <= kUnseenAlpha || !DrawsBefore(control, *skip)) return;
        const Rect bounds = UiRect::Of(control).WorldBounds();
        if (!Overlap(bounds, area) || IsHiddenWhole(control, bounds, dialogs)) return;
        covered.push_back(control.Path());
    };
    for (Button* button : SceneManager::Current().FindAll<Button>())
        look(button->GetNode());
    for (Toggle* toggle : SceneManager::Current().FindAll<Toggle>())
        look(toggle->GetNode());
    return covered;
}

} // namespace varelon
