/*
 * Three components follow the game's messages: one fits the camera to the board, one swaps the
 * theme's backdrop, and one lays the well of background pieces under the cells. The camera refits
 * when a board starts, when a banner appears and when the window changes shape. The well merely
 * stores the board and the grid as they are announced and is laid when an art theme arrives, so
 * those two messages have to come before the theme's.
 */
#include "board_view/camera/board_framing.h"

#include "board/grid/puzzle_grid.h"
#include "board/level/puzzle_board.h"
#include "board/tiles/tile_extensions.h"
#include "board_view/effects/tile_effect_tables.h"
#include "content/art/puzzle_art_theme.h"
#include "core/messages/message_center.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/node.h"
#include "platform/render/camera.h"
#include "platform/render/drawing/drawable.h"

namespace varelon {

// ---- The camera

GridCamera::GridCamera(IBannerDisplay* adHandler, Camera& gridCamera, BoardCameraSettings settings)
    : gridCamera(gridCamera), adHandler(adHandler), settings(settings) {}

void GridCamera::Start() {
    MessageCenter::AddListener<MessageID::BoardStarted>(*this,
                                                        [this](const std::shared_ptr<PuzzleBoard>& board) {
                                                            if (!board) return;
                                                            // Kept because the banner and window callbacks below
                                                            // carry no board of their own. Until a first board
                                                            // has started they have nothing to fit and do
                                                            // nothing.
                                                            currentBoard = board;
                                                            SetupCamera(*board);
                                                        });
    MessageCenter::AddListener<MessageID::BannerDisplayChanged>(*this, [this](bool shown) {
        if (shown && currentBoard) SetupCamera(*currentBoard);
    });
    // The fit depends on the shape of the window, which the player may change during a level.
    Screen::Changed().Add(*this, [this] {
        if (currentBoard) SetupCamera(*currentBoard);
    });
}

void GridCamera::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    MessageCenter::RemoveListener<MessageID::BannerDisplayChanged>(*this);
}

// Without an ad handler, or with its banner hidden, the default `BannerState` stands, and the fit
// leaves banners out of account. The message goes out last, so that whoever handles it finds the
// new size and position already in the camera.
void GridCamera::SetupCamera(const PuzzleBoard& board) {
    BannerState banner;
    if (adHandler && adHandler->BannerShown()) banner = {.shown = true, .height = adHandler->BannerSize().y};
    const auto& grid = board.Object();
    // The camera's present half-height is an input here and is overwritten just below, so the fit
    // has to be computed first. It matters on a wide screen with a banner, where it converts the
    // banner's pixels to board units.
    const auto fit = FitBoardCamera(grid.gridWidth, grid.gridHeight, gridCamera.Aspect(), Screen::Size(),
                                    banner, gridCamera.halfHeight, settings);
    gridCamera.halfHeight = fit.halfHeight;
    gridCamera.GetNode().SetPosition(Vec3(fit.position, -5));
    MessageCenter::QueueMessage<MessageID::GameCameraUpdated>(gridCamera);
}

// ---- The backdrop

GameBackground::GameBackground(Node& backgroundParent) : backgroundParent(backgroundParent) {}

void GameBackground::Start() {
    MessageCenter::AddListener<MessageID::ArtThemeChanged>(*this, &GameBackground::ArtChanged);
}

void GameBackground::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::ArtThemeChanged>(*this);
}

void GameBackground::ArtChanged(const std::shared_ptr<PuzzleArtTheme>& theme) {
    // A theme without a backdrop leaves both the old backdrop and its id in place. Going from
    // theme A to such a theme and back to A therefore finds the id unchanged and rebuilds nothing.
    if (!theme || !theme->Object().gridBackground || theme->ObjectID() == artThemeID) return;
    artThemeID = theme->ObjectID();
    if (Node* old = currentBackground.Get()) old->Destroy();
    currentBackground = theme->Object().gridBackground.Instantiate(backgroundParent);
}

// ---- The board's well

GridBackgroundDisplay::GridBackgroundDisplay(Node& gridBackgroundParent, Node* tileSpriteMask)
    : gridBackgroundParent(gridBackgroundParent), tileSpriteMask(tileSpriteMask) {
    activeBackgroundTiles.reserve(81);
}

void GridBackgroundDisplay::Start() {
    // This and the next listener store what they are given and lay nothing; the pieces of a new
    // board appear with the next `ArtThemeChanged`.
    MessageCenter::AddListener<MessageID::PuzzleGridReady>(
        *this, [this](const Handle<PuzzleGrid>& ready) { grid = ready; });
    MessageCenter::AddListener<MessageID::BoardStarted>(
        *this, [this](const std::shared_ptr<PuzzleBoard>& level) { board = level; });
    MessageCenter::AddListener<MessageID::ArtThemeChanged>(*this, &GridBackgroundDisplay::ArtChanged);
}

void GridBackgroundDisplay::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::PuzzleGridReady>(*this);
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    MessageCenter::RemoveListener<MessageID::ArtThemeChanged>(*this);
}

// A null theme keeps the last tileset and tint but still lays the pieces again. A repeated theme
// does so too, unlike in `GameBackground`, since the board may have changed in between. While
// something is still lacking, the pieces already laid stay.
void GridBackgroundDisplay::ArtChanged(const std::shared_ptr<PuzzleArtTheme>& theme) {
    if (theme) {
        artThemeID = theme->ObjectID();
        gridTileSet = theme->Object().gridTileset.Get();
        gridTilesetColor = theme->Object().gridTilesetColor;
    }
    if (!IsReadyToCreateBg()) return;
    Cleanup();
    CreateGridBackground();
}

// `CreateGridBackground` and `PositionTileMask` use the board and the tileset without checking
// them, so this must hold before they run. The grid is looked up afresh through its handle at each
// call.
bool GridBackgroundDisplay::IsReadyToCreateBg() const {
    const PuzzleGrid* live = grid.Get();
    return board && live && static_cast<const IPuzzleGrid*>(live)->HasPuzzleBoardData() &&
           !artThemeID.empty() && gridTileSet;
}

bool GridBackgroundDisplay::IsPositionValid(Int2 cell) const {
    const PuzzleGrid* live = grid.Get();
    // `PieceIndex` also asks about cells one step outside the rectangle, such as x = -1, so an
    // override must answer for those as well. With no live grid no cell is valid.
    return live && TileExtensions::IsValid(static_cast<const IPuzzleGrid*>(live)->GetTileAtPoint(cell));
}

int GridBackgroundDisplay::PieceIndex(Int2 cell) const {
    if (!IsPositionValid(cell)) return 16;
    // Each valid neighbour sets one bit, giving 0 to 15. On a full board the bottom left corner
    // has neighbours above and to the right, 1 + 8 = 9, and an inner cell has all four, 15.
    int mask = 0;
    if (IsPositionValid({cell.x, cell.y + 1})) mask |= 1;
    if (IsPositionValid({cell.x, cell.y - 1})) mask |= 2;
    if (IsPositionValid({cell.x - 1, cell.y})) mask |= 4;
    if (IsPositionValid({cell.x + 1, cell.y})) mask |= 8;
    return mask;
}

void GridBackgroundDisplay::PositionTileMask() {
    const auto& level = board->Object();
    if (Node* mask = tileSpriteMask.Get()) {
        // A 7 × 9 board puts the mask's centre at (3.5, 4.5) and scales it by 7 and 9, so a mask
        // one unit in size covers exactly the rectangle.
        mask->SetPosition(Vec3(level.gridWidth * 0.5f, level.gridHeight * 0.5f, 0));
        mask->SetScale(Vec3(level.gridWidth, level.gridHeight, 1));
    }
}

void GridBackgroundDisplay::CreateGridBackground() {
    PositionTileMask();
    const auto& level = board->Object();
    const auto& pieces = gridTileSet->backgroundTiles;
    for (int x = 0; x < level.gridWidth; ++x) {
        for (int y = 0; y < level.gridHeight; ++y) {
            const auto index = static_cast<std::size_t>(PieceIndex({x, y}));
            // The gap piece has index 16, so a tileset needs 17 entries to show it. A shorter list
            // or an empty slot leaves the cell bare.
            if (index >= pieces.size() || !pieces[index]) continue;
            Node& piece = pieces[index].Instantiate(gridBackgroundParent);
            piece.SetPosition(Vec3(static_cast<float>(x), static_cast<float>(y), 0));
            // Inactive children are tinted too, so a part that is switched on later already has
            // the theme's colour.
            for (auto* drawable : piece.GetAllInChildren<Drawable>(Search::IncludeInactive)) {
                drawable->color = gridTilesetColor;
            }
            activeBackgroundTiles.emplace_back(piece);
        }
    }
}

void GridBackgroundDisplay::Build(std::shared_ptr<PuzzleBoard> level, Handle<PuzzleGrid> live,
                                  std::shared_ptr<GridTileset> tileset, Color tint) {
    board = std::move(level);
    grid = std::move(live);
    gridTileSet = std::move(tileset);
    gridTilesetColor = tint;
    // The old pieces go before the new input is checked, so an incomplete call leaves the well
    // empty, where `ArtChanged` would keep what was there.
    Cleanup();
    const PuzzleGrid* ready = grid.Get();
    if (board && gridTileSet && ready && static_cast<const IPuzzleGrid*>(ready)->HasPuzzleBoardData())
        CreateGridBackground();
}

void GridBackgroundDisplay::Cleanup() {
    // A piece may have been destroyed elsewhere, for instance along with its parent; its handle
    // then yields null and is skipped.
    for (const auto& piece : activeBackgroundTiles) {
        if (Node* made = piece.Get()) made->Destroy();
    }
    activeBackgroundTiles.clear();
}

} // namespace varelon
