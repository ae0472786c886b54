/*
 * Lets a tester break, rewrite and shuffle tiles on a running board. A slider turns its position
 * into a row's value and hands it to TileToolSettings, which unpacks it, refreshes the preview and
 * passes plain numbers through TileTool to TransformTool. In those numbers a negative value means
 * that the tile or decorator keeps its own. The composed choice reaches the board when
 * TileTool::Update finds a press over a cell and applies the selected tool there. ShuffleButton
 * stands apart: it calls the grid directly and follows the board's start and completion messages
 * to know when it can be used.
 */
#include "devtools/tester/tile_tools.h"

#include "board/decorators/grid_decorator.h"
#include "board/decorators/grid_decorators.h"
#include "board/grid/puzzle_grid.h"
#include "board/level/puzzle_board.h"
#include "board/requests/tile_requests.h"
#include "board/specials/special_clears.h"
#include "board/tiles/tile_extensions.h"
#include "board_view/graphics/tile_graphic_database.h"
#include "core/messages/message_center.h"
#include "devtools/loading_overlay.h"
#include "platform/di/container.h"
#include "platform/engine/input/input.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/node.h"
#include "platform/engine/templates.h"
#include "platform/library/rounding.h"
#include "platform/render/camera.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/slider.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/graphics/label.h"

#include <cmath>

namespace varelon {
namespace {

// Cells count from 0, so on a 9 × 9 grid (8, 8) is the last cell and (9, 0) is already off the
// board.
bool OnBoard(const PuzzleGrid& grid, Int2 cell) {
    return cell.x >= 0 && cell.y >= 0 && cell.x < grid.GridWidth() && cell.y < grid.GridHeight();
}

} // namespace

// ---- The tools

void BreakTool::ApplyTool(Int2 cell) {
    // The data check comes first, since without a level there is no board for the cell to lie on.
    if (!grid.HasPuzzleBoardData() || !OnBoard(grid, cell)) return;
    CustomClears::ClearAtPosition(cell);
    grid.ManualResolve();
}

// Only stores the choice; ApplyTool reads it at the next press. Negative values mean "keep" and
// are resolved there against the tile that was hit.
void TransformTool::SetTransformValues(int tileType, int tileColor, int decoratorType, int tileLife) {
    _tileType = tileType;
    _tileColor = tileColor;
    _decoratorType = decoratorType;
    _tileLife = tileLife;
}

void TransformTool::SetGridDecoratorValues(int gridDecorator, int gridDecoratorLife) {
    _gridDecorator = gridDecorator;
    _gridDecoratorLife = gridDecoratorLife;
}

void TransformTool::ApplyTool(Int2 cell) {
    // A cell off the board has no tile and no decorator to rewrite.
    if (!grid.HasPuzzleBoardData() || !OnBoard(grid, cell)) return;

    // A cell without a tile skips this part, but its grid decorator can still be changed below.
    if (const IPuzzleTile* tile = grid.GetTileAtPoint(cell)) {
        // Picks the chosen value, or the tile's own when the choice is negative. With type -1 and
        // colour 4, the tile keeps its type, decorator and life as far as those are negative too,
        // and changes its colour.
        const auto chosen = [](int value, auto own) {
            return value < 0 ? own : static_cast<decltype(own)>(value);
        };
        const TileData value = TileData::GetData(
            chosen(_tileColor, tile->Color()), chosen(_tileType, tile->SpecialType()),
            chosen(_decoratorType, tile->DecoratorType()), chosen(_tileLife, tile->TileLife()));
        // The message addresses tiles through a predicate, and comparing positions narrows it to
        // the tile in this cell. It is sent before the decorator work and before ManualResolve, so
        // that the grid resolves with the new tile in place.
        TileTransformMessage::SendImmediate(
            value, [cell](const IPuzzleTile& candidate) { return candidate.Position() == cell; }, nullptr, {},
            false);
    }

    GridDecorators& decorators = grid.Decorators();
    IGridDecorator* present = decorators.GetGridDecorator(cell);
    // A negative choice takes the kind that is already there, or None on a bare cell. Kept
    // decorators therefore end in the early return below, and a bare cell passes both steps
    // without a change.
    const GridDecoratorType kind = _gridDecorator >= 0 ? static_cast<GridDecoratorType>(_gridDecorator)
                                   : present           ? present->DecoratorType()
                                                       : GridDecoratorType::None;
    // The "keep" value -1 would turn into 255 in the cast, so it is raised to 0 first.
    const auto life = static_cast<std::uint8_t>(std::max(_gridDecoratorLife, 0));
    if (present && present->DecoratorType() == kind) {
        grid.ManualResolve();
        return;
    }
    // The old decorator goes before the new one is added, so the cell does not hold two. The kind
    // None stops after the removal.
    if (present) decorators.RemoveDecoratorAtPosition(cell);
    if (kind != GridDecoratorType::None) decorators.AddDecorator(cell, kind, life);
    grid.ManualResolve();
}

TileTool::TileTool(BreakTool* breakTool, TransformTool* transformTool, Handle<Camera> camera)
    : breakTool(breakTool), transformTool(transformTool), camera(std::move(camera)) {}

void TileTool::ApplyToolAtPosition(Int2 cell) {
    switch (toolType) {
    case TileToolType::Break:
        if (breakTool) breakTool->ApplyTool(cell);
        break;
    case TileToolType::Place:
        if (transformTool) transformTool->ApplyTool(cell);
        break;
    case TileToolType::None:
        break;
    }
}

void TileTool::SetTransformValues(int tileType, int tileColor, int decoratorType, int tileLife) {
    if (transformTool) transformTool->SetTransformValues(tileType, tileColor, decoratorType, tileLife);
}

void TileTool::SetGridDecoratorValues(int gridDecorator, int gridDecoratorLife) {
    if (transformTool) transformTool->SetGridDecoratorValues(gridDecorator, gridDecoratorLife);
}

void TileTool::Update() {
    // With no tool selected, presses are not even fed to doubleClick.
    if (toolType == TileToolType::None) return;
    if (const std::optional<Vec2> press = doubleClick.Step()) {
        // A press that falls on no cell gives no value and is dropped. The tools check the cell
        // against the board once more, as ApplyToolAtPosition can also be called directly.
        if (const std::optional<Int2> cell = CellUnder(*press, camera.Get())) ApplyToolAtPosition(*cell);
    }
}

// ---- The preview

void TilePreview::Start() {
    StartSequence(Preload());
}

Sequence TilePreview::Preload() {
    // The overlay stays up across the co_await, until the tile graphics have been loaded. Before
    // that the database can be null, which both Synchronize methods check.
    ShowLoadingOverlay(true);
    co_await loader.PreloadAllTileGraphics();
    ShowLoadingOverlay(false);
}

void TilePreview::SynchronizeGraphic(TileData data) {
    const std::uint32_t packed = data.PackTileData();
    // The packed form covers the whole tile in one number, so an unchanged choice does not rebuild
    // its graphics.
    if (packed == currentGraphicData) return;
    if (Node* shown = tileGraphic.Get()) shown->Destroy();
    if (Node* shown = decoratorGraphic.Get()) shown->Destroy();
    // Forgets the shown tile before the database check. If the database is still missing, the next
    // call with the same data then tries again instead of returning early.
    currentGraphicData = 0;
    const TileGraphicDatabase* database = loader.Database();
    if (!database) return;
    // Tile and decorator are separate graphics under this node. An Empty tile has no base graphic
    // but may still show a decorator, so the two are tested independently.
    if (data.specialType != TileType::Empty) {
        if (const TemplateRef* base = database->GetBaseGraphic(data))
            tileGraphic = base->Instantiate(GetNode());
    }
    if (data.decorator != TileDecoratorType::None) {
        if (const TemplateRef* cage = database->GetDecoratorGraphic(data))
            decoratorGraphic = cage->Instantiate(GetNode());
    }
    currentGraphicData = packed;
}

void TilePreview::SynchronizeDecorator(std::uint8_t packed) {
    if (packed == currentDecoratorGraphic) return;
    if (Node* shown = gridDecoratorGraphic.Get()) shown->Destroy();
    const TileGraphicDatabase* database = loader.Database();
    if (!database) return;
    currentDecoratorGraphic = packed;
    GridDecoratorType kind = GridDecoratorType::None;
    std::uint8_t life = 0;
    // The byte holds kind and life together, and the life takes part in the choice of graphic. The
    // kind None leaves the preview without a grid decorator.
    GridDecoratorExtensions::UnpackDecoratorData(packed, kind, life);
    if (kind == GridDecoratorType::None) return;
    if (const TemplateRef* look = database->GetGridDecorator(kind, life))
        gridDecoratorGraphic = look->Instantiate(GetNode());
}

// ---- The cursor

void TileToolCursor::SetTileTool(TileToolType tool) {
    for (std::size_t index = 0; index < cursors.size(); ++index) {
        // A cursor's place in the array must equal the numeric value of its TileToolType. At most
        // one is active; a tool without an entry hides them all.
        if (Node* cursor = cursors[index].Get())
            cursor->SetActive(static_cast<int>(index) == static_cast<int>(tool));
    }
}

void TileToolCursor::Update() {
    const auto touches = Input::Touches();
    // Without a touch the cursor stays where the last one left it.
    if (touches.empty()) return;
    const Vec2 screen = Screen::Size();
    // Keeps the division below from a zero height. On a 1080 × 2400 screen the factor is 1920 /
    // 2400 = 0.8, so a touch at (540, 1200) puts the cursor at (432, 960).
    if (screen.y <= 0) return;
    // Screen pixels and the canvas both count up from the lower left; the canvas is 1920 units high.
    const Vec2 point = touches.front().position * (1920.0f / screen.y);
    GetNode().SetPosition(Vec3(point, 0));
}

// ---- The composed choice

void TileToolSettings::UpdateTileTool(TileToolType tool) {
    if (TileToolCursor* cursor = tileCursor.Get()) cursor->SetTileTool(tool);
    if (TileTool* tileToolNow = tileTool.Get()) tileToolNow->SetTool(tool);
}

void TileToolSettings::UpdateTileType(int packed) {
    if (packed < 0) {
        // Keeping the type also keeps the life, because a row of the type slider stands for both,
        // as in "[Plate 2]".
        _tileType = -1;
        _tileLife = -1;
    } else {
        // Just the type and the life are read back; colour and decorator have their own sliders
        // and must not be reset from here.
        const TileData data(static_cast<std::uint32_t>(packed));
        _tileType = ToUnderlying(data.specialType);
        _tileLife = data.tileLife;
    }
    RefreshTile();
}

void TileToolSettings::UpdateTileColor(int color) {
    _tileColor = color;
    RefreshTile();
}

void TileToolSettings::UpdateTileDecorator(int packed) {
    if (packed >= 0) {
        // Undoes CalculateValue: the low three bits are the life and the next five the kind. For
        // 10, the life is 10 % 8 = 2 and the kind 10 / 8 = 1. The life is shared with
        // UpdateTileType, so whichever of the two was set last decides it.
        _tileLife = packed % 8;
        _tileDecorator = (packed / 8) % 32;
    } else {
        _tileDecorator = -1;
    }
    RefreshTile();
}

void TileToolSettings::UpdateGridDecorator(int packed) {
    _gridDecorator = packed;
    RefreshGridDecorator();
}

void TileToolSettings::RefreshTile() {
    // The colour, type and life worked out here serve the preview. The tool receives the raw
    // numbers at the end, negatives included, so that "keep" can be settled for the tile that is
    // hit.
    TileColor color = _tileColor < 0 ? TileColor::All : static_cast<TileColor>(_tileColor);
    TileType type = TileType::Empty;
    if (_tileType >= 0) {
        type = static_cast<TileType>(_tileType);
        // These types are previewed without a colour and those from 128 up as obstacles, whatever
        // the colour slider says.
        if (type == TileType::ColorClear || type == TileType::CollectItem) {
            color = TileColor::None;
        } else if (_tileType >= 128) {
            color = TileColor::Obstacle;
        }
    }
    const auto decorator =
        _tileDecorator < 0 ? TileDecoratorType::None : static_cast<TileDecoratorType>(_tileDecorator);
    // A kept life has no tile to take its value from here, so the preview uses 255 in its place.
    const auto life = static_cast<std::uint8_t>(_tileLife < 0 ? 255 : _tileLife);
    _currentTileData = TileData::GetData(color, type, decorator, life);
    if (TilePreview* preview = tilePreview.Get()) preview->SynchronizeGraphic(_currentTileData);
    if (TileTool* tool = tileTool.Get())
        tool->SetTransformValues(_tileType, _tileColor, _tileDecorator, _tileLife);
}

void TileToolSettings::RefreshGridDecorator() {
    if (TilePreview* preview = tilePreview.Get())
        preview->SynchronizeDecorator(static_cast<std::uint8_t>(std::max(_gridDecorator, 0)));
    TileTool* tool = tileTool.Get();
    if (!tool) return;
    if (_gridDecorator < 0) {
        // Passes "keep" on as it is. Unpacking would first cast -1 to the byte 255 and yield a
        // real kind and life.
        tool->SetGridDecoratorValues(-1, -1);
        return;
    }
    GridDecoratorType kind = GridDecoratorType::None;
    std::uint8_t life = 0;
    GridDecoratorExtensions::UnpackDecoratorData(static_cast<std::uint8_t>(_gridDecorator), kind, life);
    tool->SetGridDecoratorValues(ToUnderlying(kind), life);
}

// ---- The sliders

void TileSettingSlider::Start() {
    if (Slider* control = slider.Get(); control && setsRange)
        control->SetRange(0, static_cast<float>(rows.size() - 1));
}

void TileSettingSlider::SetValue(float position) {
    const int index = RoundHalfToEven(position);
    // The control's range may not match the rows, so a position outside them is ignored, and both
    // label and choice stay.
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    const Row& row = rows[static_cast<std::size_t>(index)];
    if (Label* text = label.Get()) text->SetText(row.label);
    if (TileToolSettings* tool = settings.Get()) Apply(*tool, row.value);
}

int TileTypeSettings::GetTileValue(TileType type, std::uint8_t life) {
    // Packs type and life into the single number that a row can carry. Colour and decorator are
    // None here because UpdateTileType does not read them.
    return static_cast<int>(
        TileData::GetData(TileColor::None, type, TileDecoratorType::None, life).PackTileData());
}

TileTypeSettings::TileTypeSettings()
    : TileSettingSlider(
          {
              {"[Keep]", -1},
              {"[Empty]", GetTileValue(TileType::Empty, 0)},
              {"[Basic]", GetTileValue(TileType::Basic, 1)},
              {"[Column Clear]", GetTileValue(TileType::ColumnClear, 1)},
              {"[Row Clear]", GetTileValue(TileType::RowClear, 1)},
              {"[Box Clear]", GetTileValue(TileType::BoxClear, 1)},
              {"[Poof]", GetTileValue(TileType::ColorClear, 1)},
              {"[Mirrax]", GetTileValue(TileType::Transform, 1)},
              {"[Plate 1]", GetTileValue(TileType::PlateObstacle, 1)},
              {"[Plate 2]", GetTileValue(TileType::PlateObstacle, 2)},
              {"[Plate 3]", GetTileValue(TileType::PlateObstacle, 3)},
              {"[Trash]", GetTileValue(TileType::TrashObstacle, 1)},
              {"[Multiplier]", GetTileValue(TileType::Multiplier, 1)},
              {"[Item]", GetTileValue(TileType::CollectItem, 1)},
              {"[Ice Cream 1]", GetTileValue(TileType::IceCream, 1)},
              {"[Ice Cream 2]", GetTileValue(TileType::IceCream, 2)},
              {"[Ice Cream 3]", GetTileValue(TileType::IceCream, 3)},
              {"[Homework]", GetTileValue(TileType::Homework, 1)},
          },
          true) {}

void TileTypeSettings::Apply(TileToolSettings& tool, int value) {
    tool.UpdateTileType(value);
}

TileColorSettings::TileColorSettings()
    : TileSettingSlider({{"[Keep]", -1},
                         {"[Red]", 1},
                         {"[Black]", 2},
                         {"[Green]", 4},
                         {"[Purple]", 8},
                         {"[Orange]", 16},
                         {"[Yellow]", 32}},
                        false) {}

void TileColorSettings::Apply(TileToolSettings& tool, int value) {
    tool._tileColor = value;
    tool.RefreshTile();
}

int TileDecoratorSettings::CalculateValue(TileDecoratorType type, int life) {
    // Five bits of kind above three bits of life: kind 1 with life 3 gives 8 + 3 = 11. Kinds up to
    // 31 and lives up to 7 survive the packing, and UpdateTileDecorator takes it apart with the
    // same figures.
    return ((ToUnderlying(type) * 8) & 0xFF) + life % 8;
}

TileDecoratorSettings::TileDecoratorSettings()
    : TileSettingSlider({{"[None]", 0},
                         {"[Jail 1]", CalculateValue(TileDecoratorType::Jail, 1)},
                         {"[Jail 2]", CalculateValue(TileDecoratorType::Jail, 2)},
                         {"[Jail 3]", CalculateValue(TileDecoratorType::Jail, 3)},
                         {"[Lockbox 1]", CalculateValue(TileDecoratorType::Lockbox, 1)},
                         {"[Lockbox 2]", CalculateValue(TileDecoratorType::Lockbox, 2)},
                         {"[Lockbox 3]", CalculateValue(TileDecoratorType::Lockbox, 3)}},
                        true) {}

void TileDecoratorSettings::Apply(TileToolSettings& tool, int value) {
    tool.UpdateTileDecorator(value);
}

GridDecoratorSettings::GridDecoratorSettings()
    : TileSettingSlider(
          {{"[None]", 0},
           {"[Barrier 1]", GridDecoratorExtensions::PackDecoratorData(GridDecoratorType::Barrier, 1)},
           {"[Barrier 2]", GridDecoratorExtensions::PackDecoratorData(GridDecoratorType::Barrier, 2)},
           {"[Barrier 3]", GridDecoratorExtensions::PackDecoratorData(GridDecoratorType::Barrier, 3)},
           {"[Fog]", GridDecoratorExtensions::PackDecoratorData(GridDecoratorType::Fog, 4)}},
          true) {}

void GridDecoratorSettings::Apply(TileToolSettings& tool, int value) {
    tool._gridDecorator = value;
    tool.RefreshGridDecorator();
}

// ---- Tool toggles and shuffles

void TileToolButton::ToggleChanged(bool /*on*/) {
    // The argument is ignored and the group is read afresh, so the result does not depend on which
    // toggle reported or in what order. The first toggle that is on decides; with none on, the
    // tool becomes None.
    TileToolType tool = TileToolType::None;
    for (const Handle<Toggle>& handle : toggleGroup) {
        const Toggle* toggle = handle.Get();
        if (!toggle || !toggle->IsOn()) continue;
        if (const auto* selector = toggle->GetNode().Get<TileToolSelector>()) tool = selector->Tool();
        break;
    }
    if (TileToolSettings* toolSettings = settings.Get()) toolSettings->UpdateTileTool(tool);
}

void ShuffleButton::OnCreate() {
    MessageCenter::AddListener<MessageID::BoardStarted>(
        *this, [this](const std::shared_ptr<PuzzleBoard>& board) {
            // A started board makes the button usable even if the slider is gone or the message
            // brings no level; the range is then left as it was.
            SetUsable(true);
            Slider* control = slider.Get();
            if (!control || !board) return;
            const auto& data = board->Object();
            // The range runs from 0 up to the full width or height, one more position than there
            // are lines, because 0 stands for "no line chosen".
            control->SetRange(0, static_cast<float>(widthSlider ? data.gridWidth : data.gridHeight));
        });
    MessageCenter::AddListener<MessageID::BoardComplete>(*this, [this] { SetUsable(false); });
    // A menu opened while a board runs has missed that board's start.
    SetUsable(puzzleGrid.HasPuzzleBoardData());
}

void ShuffleButton::OnDestroy() {
    // The listeners capture this component, so they must be gone before it is; a later message
    // would otherwise call into a destroyed object.
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    MessageCenter::RemoveListener<MessageID::BoardComplete>(*this);
}

void ShuffleButton::SetUsable(bool usable) {
    if (Button* control = button.Get()) control->SetInteractable(usable);
}

void ShuffleButton::SetColumn(float value) {
    // The slider counts lines from 1 and the grid from 0: position 1 is column 0, and position 0
    // becomes -1, which ShuffleUnstable takes as no column.
    shuffleColumn = RoundHalfToEven(value - 1);
    if (Label* text = label.Get()) text->SetText(fmt::format("{}", value));
}

void ShuffleButton::SetRow(float value) {
    shuffleRow = RoundHalfToEven(value - 1);
    if (Label* text = label.Get()) text->SetText(fmt::format("{}", value));
}

void ShuffleButton::ShuffleStable() {
    if (!puzzleGrid.HasPuzzleBoardData()) return;
    puzzleGrid.ShuffleBoardStable(TileType::Basic, {});
}

void ShuffleButton::ShuffleUnstable() {
    if (!puzzleGrid.HasPuzzleBoardData()) return;
    // A chosen column wins over a chosen row, so a row shuffle needs the column at -1. With both
    // negative the whole board is shuffled.
    if (shuffleColumn >= 0) {
        puzzleGrid.ShuffleColumnUnstable(shuffleColumn, TileType::Basic, {});
    } else if (shuffleRow < 0) {
        puzzleGrid.ShuffleBoardUnstable(TileType::Basic, {});
    } else {
        puzzleGrid.ShuffleRowUnstable(shuffleRow, TileType::Basic, {});
    }
}

void TileToolInstaller::Install(Container& services) const {
    services.Bind<BreakTool>();
    services.Bind<TransformTool>();
}

} // namespace varelon
