/*
 * Checks the tools that edit a running board, and the controls that configure them. The place and
 * break tools act on a cell directly, the tile tool calls them from pointer presses, and the
 * sliders turn numbers into tile types, decorators, lives or columns. Changes to the board are
 * read after Settle, when it has come to rest. Layout strings list the top row first, while cells
 * count y from the bottom.
 */
#include "board/board_fixture.h"
#include "board/decorators/grid_decorator.h"
#include "board/decorators/grid_decorators.h"
#include "board/level/puzzle_board.h"
#include "devtools/tester/tile_tools.h"
#include "platform/engine/input/input.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

class TileTools : public BoardTest {
protected:
    // Null means that the cell has no grid decorator.
    const IGridDecorator* DecoratorAt(Int2 cell) const {
        return grid->Decorators().GetGridDecorator(cell);
    }
};

TEST_F(TileTools, PlacingRewritesTheChosenPartsOfATileAndKeepsTheRest) {
    Load({"RGKR", "GRGG", "KGRK"});
    TransformTool place(*grid);
    // A value of -1 stands for a part that is not chosen, so here the type is set and the two
    // parts after it are kept.
    place.SetTransformValues(ToUnderlying(TileType::PlateObstacle), -1, -1, 1);
    place.ApplyTool({0, 0});
    Settle();
    EXPECT_EQ(TypeAt({0, 0}), TileType::PlateObstacle);

    // Nothing chosen keeps the tile as it is.
    TransformTool keep(*grid);
    const auto before = Rows();
    keep.ApplyTool({3, 2});
    Settle();
    EXPECT_EQ(Rows(), before);
}

TEST_F(TileTools, AGridDecoratorOfTheSameKindStaysAndNoneRemovesIt) {
    Load({"RGKR", "GRGG", "KGRK"});
    grid->Decorators().AddDecorator({1, 1}, GridDecoratorType::Barrier, 1);
    TransformTool place(*grid);

    place.SetGridDecoratorValues(ToUnderlying(GridDecoratorType::Barrier), 3);
    // The life of 3 is not applied: a decorator of the same kind is left untouched, not replaced.
    place.ApplyTool({1, 1});
    Settle();
    ASSERT_NE(DecoratorAt({1, 1}), nullptr);
    EXPECT_EQ(DecoratorAt({1, 1})->Life(), 1) << "a barrier placed on a barrier leaves its life";

    // None is a choice of its own and removes the decorator, unlike -1, which keeps what is there.
    place.SetGridDecoratorValues(ToUnderlying(GridDecoratorType::None), 0);
    place.ApplyTool({1, 1});
    Settle();
    EXPECT_EQ(DecoratorAt({1, 1}), nullptr);
}

TEST_F(TileTools, OffTheBoardNothingChangesAndACellWithoutATileStillTakesItsDecorator) {
    Load({"RGKR", "GR.G", "KGRK"});
    TransformTool place(*grid);
    place.SetTransformValues(ToUnderlying(TileType::PlateObstacle), -1, -1, 1);
    place.SetGridDecoratorValues(ToUnderlying(GridDecoratorType::Barrier), 2);
    const auto before = Rows();
    // One cell beyond each side of a board four wide and three high, so x = 4 and y = 3 are the
    // first values that are off it.
    for (const Int2 outside : {Int2{-1, 0}, Int2{4, 1}, Int2{0, 3}, Int2{2, -1}}) {
        EXPECT_NO_THROW(place.ApplyTool(outside));
        Settle();
    }
    EXPECT_EQ(Rows(), before);

    BreakTool breaker(*grid);
    breaker.ApplyTool({9, 9});
    Settle();
    EXPECT_EQ(Rows(), before);

    // The hole: its row is the middle one, which is y 1 counted from the bottom.
    place.ApplyTool({2, 1});
    Settle();
    ASSERT_NE(DecoratorAt({2, 1}), nullptr);
    EXPECT_EQ(DecoratorAt({2, 1})->DecoratorType(), GridDecoratorType::Barrier);
}

TEST_F(TileTools, TheToolActsOnlyOnASecondPressWithinTheWindow) {
    Load({"RGKR", "GRGG", "KGRK"});
    Node& node = grid->GetNode().GetScene().Root().AddChild("Tool");
    auto& camera = node.Add<Camera>(4.0f);
    BreakTool breaker(*grid);
    auto& tool = node.Add<TileTool>(&breaker, nullptr, Handle<Camera>(camera));
    tool.SetTool(TileToolType::Break);
    // Converts a point in the middle of a cell to pixels, so the press goes through the camera as
    // a real one would.
    const Vec2 cell = camera.WorldToScreen({1.5f, 1.5f});
    // Down and up go into separate frames, so that the tool can see the pointer pressed and then
    // released.
    const auto press = [&] {
        Input::Push(PointerEvent{PointerEvent::Kind::Down, cell, 0});
        Step();
        Input::Push(PointerEvent{PointerEvent::Kind::Up, cell, 0});
        Step();
    };
    const auto before = Rows();

    press();
    StepSeconds(0.5);
    press();
    Settle();
    EXPECT_EQ(Rows(), before) << "presses 0.5 s apart are two single presses";

    // Lets the last press grow too old to pair with the next one; otherwise the first press below
    // could already act.
    StepSeconds(0.5);
    press();
    StepSeconds(0.2);
    press();
    Settle();
    EXPECT_NE(Rows(), before) << "presses 0.3 s apart break the cell";
}

TEST_F(TileTools, TheCursorFollowsThePointerOnTheCanvasWithTheIconOfItsTool) {
    Load({"RGKR", "GRGG", "KGRK"});
    Node& node = grid->GetNode().GetScene().Root().AddChild("Cursor");
    Node& none = node.AddChild("None");
    Node& place = node.AddChild("Place");
    Node& smash = node.AddChild("Break");
    // The icons are given in the order none, place, break, and choosing a tool leaves one of them
    // active.
    auto& cursor = node.Add<TileToolCursor>(std::vector<Handle<Node>>{none, place, smash});
    cursor.SetTileTool(TileToolType::Place);
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(place.IsActive());
    EXPECT_FALSE(smash.IsActive());

    // Screen pixels count up from the lower edge, as the canvas does.
    const Vec2 screen = Screen::Size();
    const Vec2 pointer{screen.x * 0.25f, screen.y * 0.75f};
    Input::Push(PointerEvent{PointerEvent::Kind::Down, pointer, 0});
    Step();
    const Vec3 at = node.Position();
    // The canvas is 1920 units high whatever the screen's size, and both axes use the same factor,
    // 1920 / screen height. For y that gives 0.75 * 1920 = 1440.
    EXPECT_NEAR(at.x, pointer.x * 1920 / screen.y, 0.01f);
    EXPECT_NEAR(at.y, 1440, 0.01f) << "three quarters up the canvas";
    EXPECT_EQ(at.z, 0);
    Input::Push(PointerEvent{PointerEvent::Kind::Up, pointer, 0});
    Step();
}

TEST_F(TileTools, SlidersPickTheirRowsWithHalvesToTheEvenOne) {
    Node& node = RunLong().Root().AddChild("Settings");
    // The preview, cursor and tool handles are empty, so the settings must work with none of them
    // present.
    auto& settings =
        node.Add<TileToolSettings>(Handle<TilePreview>(), Handle<TileToolCursor>(), Handle<TileTool>());
    auto& type = node.Add<TileTypeSettings>();
    auto& decorator = node.Add<TileDecoratorSettings>();
    type.settings = settings;
    decorator.settings = settings;

    type.SetValue(10);     // "[Plate 3]"
    decorator.SetValue(2); // "[Jail 2]"
    EXPECT_EQ(settings._tileType, ToUnderlying(TileType::PlateObstacle));
    // Both sliders write to one shared life: the type slider set 3 and the decorator slider then
    // wrote 2 over it.
    EXPECT_EQ(settings._tileLife, 2) << "the decorator moved last, so its life stands";
    EXPECT_EQ(settings._tileDecorator, ToUnderlying(TileDecoratorType::Jail));

    type.SetValue(8.5f); // rounds to 8, "[Plate 1]"
    EXPECT_EQ(settings._tileLife, 1);
    type.SetValue(0); // "[Keep]"
    // Row 0 stores the -1 that tells the place tool to leave the type alone.
    EXPECT_EQ(settings._tileType, -1);
    EXPECT_EQ(settings.CurrentTileData().specialType, TileType::Empty) << "keep shows no tile";
    // This goes the other way, from a decorator and a life to a slider value.
    EXPECT_EQ(TileDecoratorSettings::CalculateValue(TileDecoratorType::Lockbox, 2), 138);
}

TEST_F(TileTools, ShuffleSlidersCountFromOneAndZeroMeansTheWholeBoard) {
    Load({"RGKR", "GRGG", "KGRK"});
    auto& shuffle = grid->GetNode().GetScene().Root().AddChild("Shuffle").Add<ShuffleButton>(*grid);
    const struct {
        float slider;
        int column;
    } cases[] = {{0, -1}, {1, 0}, {3, 2}, {2.5f, 2}};
    // Column is slider minus one, so 0 gives -1, the whole board. If halves go to the even number
    // as on the other sliders, 2.5 gives column 2 because one is taken off first: 1.5 rounds to 2,
    // whereas rounding first would end at 1.
    for (const auto& row : cases) {
        shuffle.SetColumn(row.slider);
        EXPECT_EQ(shuffle.ShuffleColumn(), row.column) << row.slider;
    }
}

} // namespace
} // namespace varelon
