#pragma once

#include "board_view/camera/camera_fit.h"
#include "core/math/int2.h"
#include "platform/engine/component.h"
#include "platform/library/color.h"

#include <memory>
#include <string>
#include <vector>

namespace varelon {

class Camera;
class GridTileset;
class IPuzzleGrid;
class PuzzleArtTheme;
class PuzzleBoard;
class PuzzleGrid;

/// What the board's camera needs to know of the advertising banner; the ads provide it.
class IBannerDisplay {
public:
    virtual ~IBannerDisplay() = default;

    virtual bool BannerShown() const = 0;
    /// In pixels; zero when there is none.
    virtual Vec2 BannerSize() const = 0;
};

/// Places the board's camera for the board's size, the screen and the banner, and says so with
/// `GameCameraUpdated`. A banner that goes away leaves the camera where it is.
class GridCamera final : public Component {
public:
    /// Without banner information it fits as if no banner were shown.
    GridCamera(IBannerDisplay* adHandler, Camera& gridCamera, BoardCameraSettings settings = {});

    void SetupCamera(const PuzzleBoard& board);

    /// Pixels; for a wide screen's margin under a banner.
    float bannerOffset = 20;

private:
    void Start() override;
    void OnDestroy() override;

    Camera& gridCamera;
    IBannerDisplay* adHandler;
    BoardCameraSettings settings;
    std::shared_ptr<PuzzleBoard> currentBoard;
};

/// The art theme's full-screen backdrop, behind everything.
class GameBackground final : public Component {
public:
    explicit GameBackground(Node& backgroundParent);

    void ArtChanged(const std::shared_ptr<PuzzleArtTheme>& theme);

private:
    void Start() override;
    void OnDestroy() override;

    Node& backgroundParent;
    Handle<Node> currentBackground;
    std::string artThemeID;
};

/// Lays one piece of the theme's tileset under every cell of the board's rectangle: by which neighbours are
/// on the board for a board cell, and the gap piece for any other.
class GridBackgroundDisplay : public Component {
public:
    explicit GridBackgroundDisplay(Node& gridBackgroundParent, Node* tileSpriteMask = nullptr);

    void ArtChanged(const std::shared_ptr<PuzzleArtTheme>& theme);
    /// Up 1, down 2, left 4, right 8; 16 for a cell off the board.
    int PieceIndex(Int2 cell) const;

protected:
    void Start() override;
    void OnDestroy() override;
    virtual bool IsPositionValid(Int2 cell) const;

    /// Lays the pieces of that tileset for that board, in place of any laid before.
    void Build(std::shared_ptr<PuzzleBoard> level, Handle<PuzzleGrid> live,
               std::shared_ptr<GridTileset> tileset, Color tint);
    /// Takes every piece away.
    void Cleanup();

private:
    bool IsReadyToCreateBg() const;
    void PositionTileMask();
    void CreateGridBackground();

    Node& gridBackgroundParent;
    Handle<Node> tileSpriteMask;
    std::shared_ptr<GridTileset> gridTileSet;
    Color gridTilesetColor = kWhite;
    Handle<PuzzleGrid> grid;
    std::shared_ptr<PuzzleBoard> board;
    std::string artThemeID;
    std::vector<Handle<Node>> activeBackgroundTiles;
};

} // namespace varelon
