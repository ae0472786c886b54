#pragma once

#include "board/tiles/tile_data.h"
#include "core/math/int2.h"
#include "devtools/double_click.h"
#include "platform/engine/component.h"
#include "platform/library/handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace varelon {

class Button;
class Camera;
class Container;
class Label;
class PuzzleGrid;
class Slider;
class TileLoader;
class Toggle;
class ToggleGroup;

enum class TileToolType { None = 0, Place = 1, Break = 2 };

/// Breaks the tile of a cell, as a one-tile clear, and starts the cascade.
class BreakTool {
public:
    explicit BreakTool(PuzzleGrid& grid) : grid(grid) {}
    void ApplyTool(Int2 cell);

private:
    PuzzleGrid& grid;
};

/// Rewrites the tile and the grid decorator of a cell. Each chosen value is -1, which keeps what the cell
/// has, until it is set.
class TransformTool {
public:
    explicit TransformTool(PuzzleGrid& grid) : grid(grid) {}

    /// Outside the board it does nothing; a cell with no tile still gets its grid decorator.
    void ApplyTool(Int2 cell);
    void SetTransformValues(int tileType, int tileColor, int decoratorType, int tileLife);
    void SetGridDecoratorValues(int gridDecorator, int gridDecoratorLife);

private:
    PuzzleGrid& grid;
    int _tileType = -1;
    int _tileColor = -1;
    int _decoratorType = -1;
    int _tileLife = -1;
    int _gridDecorator = -1;
    int _gridDecoratorLife = -1;
};

/// Applies the chosen tool on a double click of a board cell: a second press within 0.4 s of the first.
class TileTool final : public Component {
public:
    /// Either tool may be missing, and then its kind does nothing.
    TileTool(BreakTool* breakTool, TransformTool* transformTool, Handle<Camera> camera = {});

    void SetTool(TileToolType tool) {
        toolType = tool;
    }
    TileToolType Tool() const {
        return toolType;
    }
    void ApplyToolAtPosition(Int2 cell);
    void SetTransformValues(int tileType, int tileColor, int decoratorType, int tileLife);
    void SetGridDecoratorValues(int gridDecorator, int gridDecoratorLife);

private:
    void Update() override;

    BreakTool* breakTool;
    TransformTool* transformTool;
    Handle<Camera> camera;
    TileToolType toolType = TileToolType::None;
    DoubleClick doubleClick;
};

/// The tile and grid decorator that the place tool would put down.
class TilePreview final : public Component {
public:
    explicit TilePreview(TileLoader& loader) : loader(loader) {}

    void SynchronizeGraphic(TileData data);
    void SynchronizeDecorator(std::uint8_t packed);
    void UpdateTilePreview(TileData data) {
        SynchronizeGraphic(data);
    }
    void ApplyGridDecorator(std::uint8_t packed) {
        SynchronizeDecorator(packed);
    }

private:
    void Start() override;
    Sequence Preload();

    TileLoader& loader;
    std::uint32_t currentGraphicData = 0;
    std::uint8_t currentDecoratorGraphic = 0;
    Handle<Node> tileGraphic;
    Handle<Node> decoratorGraphic;
    Handle<Node> gridDecoratorGraphic;
};

/// Follows the pointer with the icon of the current tool.
class TileToolCursor final : public Component {
public:
    explicit TileToolCursor(std::vector<Handle<Node>> cursors) : cursors(std::move(cursors)) {}

    void SetTileTool(TileToolType tool);

private:
    void Update() override;

    std::vector<Handle<Node>> cursors;
};

/// The tool that a tool toggle stands for.
class TileToolSelector final : public Component {
public:
    explicit TileToolSelector(TileToolType tool) : tool(tool) {}

    TileToolType Tool() const {
        return tool;
    }

private:
    TileToolType tool;
};

/// Holds the composed choice and pushes it to the preview, the cursor and the place tool.
class TileToolSettings final : public Component {
public:
    TileToolSettings(Handle<TilePreview> tilePreview, Handle<TileToolCursor> tileCursor,
                     Handle<TileTool> tileTool)
        : tilePreview(std::move(tilePreview)),
          tileCursor(std::move(tileCursor)),
          tileTool(std::move(tileTool)) {}

    void UpdateTileTool(TileToolType tool);
    void UpdateTileType(int packed);
    void UpdateTileColor(int color);
    void UpdateTileDecorator(int packed);
    void UpdateGridDecorator(int packed);

    /// For the colour and grid-decorator sliders, which write their fields and then refresh.
    void RefreshTile();
    void RefreshGridDecorator();

    TileData CurrentTileData() const {
        return _currentTileData;
    }

    TileData _currentTileData;
    int _tileType = -1;
    int _tileColor = -1;
    int _tileDecorator = -1;
    int _tileLife = -1;
    int _gridDecorator = -1;

private:
    Handle<TilePreview> tilePreview;
    Handle<TileToolCursor> tileCursor;
    Handle<TileTool> tileTool;
};

/// One of the four sliders of the place tool: its position picks a row of labels and values.
class TileSettingSlider : public Component {
public:
    struct Row {
        std::string label;
        int value;
    };

    /// Rounds to the nearest row, halves to the even one, and applies it.
    void SetValue(float position);

    const std::vector<Row>& Rows() const {
        return rows;
    }

    Handle<TileToolSettings> settings;
    Handle<Label> label;
    Handle<Slider> slider;

protected:
    explicit TileSettingSlider(std::vector<Row> rows, bool setsRange)
        : rows(std::move(rows)), setsRange(setsRange) {}
    virtual void Apply(TileToolSettings& tool, int value) = 0;

private:
    void Start() override;

    std::vector<Row> rows;
    bool setsRange;
};

class TileTypeSettings final : public TileSettingSlider {
public:
    TileTypeSettings();
    /// The packed value of a tile of that kind and life, with no colour and no decorator.
    static int GetTileValue(TileType type, std::uint8_t life);

private:
    void Apply(TileToolSettings& tool, int value) override;
};

class TileColorSettings final : public TileSettingSlider {
public:
    TileColorSettings();

private:
    void Apply(TileToolSettings& tool, int value) override;
};

class TileDecoratorSettings final : public TileSettingSlider {
public:
    TileDecoratorSettings();
    /// Type × 8, low 8 bits, plus life mod 8.
    static int CalculateValue(TileDecoratorType type, int life);

private:
    void Apply(TileToolSettings& tool, int value) override;
};

class GridDecoratorSettings final : public TileSettingSlider {
public:
    GridDecoratorSettings();

private:
    void Apply(TileToolSettings& tool, int value) override;
};

/// Bound to each tool toggle: the first toggle that is on picks the tool.
class TileToolButton final : public Component {
public:
    TileToolButton(Handle<TileToolSettings> settings, std::vector<Handle<Toggle>> toggleGroup)
        : settings(std::move(settings)), toggleGroup(std::move(toggleGroup)) {}

    void ToggleChanged(bool on);

private:
    Handle<TileToolSettings> settings;
    std::vector<Handle<Toggle>> toggleGroup;
};

/// Reshuffles the board, one column or one row; usable only while a board runs.
class ShuffleButton final : public Component {
public:
    explicit ShuffleButton(PuzzleGrid& puzzleGrid) : puzzleGrid(puzzleGrid) {}

    void SetColumn(float value);
    void SetRow(float value);
    void ShuffleStable();
    void ShuffleUnstable();

    Handle<Slider> slider;
    Handle<Button> button;
    Handle<Label> label;
    bool widthSlider = true;

    int ShuffleColumn() const {
        return shuffleColumn;
    }
    int ShuffleRow() const {
        return shuffleRow;
    }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void SetUsable(bool usable);

    PuzzleGrid& puzzleGrid;
    int shuffleColumn = -1;
    int shuffleRow = -1;
};

/// The tile tools that the tester binds: breaking and placing, both on the scene's board.
struct TileToolInstaller {
    void Install(Container& services) const;
};

} // namespace varelon
