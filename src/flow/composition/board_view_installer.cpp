/*
 * Sets up the board's views through four installers: the animator and tile loader, the factories
 * that copy views from templates, the pools, and a service that joins the pools to the board. Once
 * joined, the board's own pools ask the view pools for a graphic through the suppliers set in
 * `BoardViewConnection::Init`. That service takes the grid, the input and both view pools by
 * reference, so all of them must be bound too.
 */
#include "flow/composition/board_view_installer.h"

#include "board/grid/puzzle_grid.h"
#include "board/input/grid_input.h"
#include "board_view/animation/grid_animator.h"
#include "board_view/display/score_popups.h"
#include "board_view/graphics/grid_decorator_graphic.h"
#include "board_view/graphics/puzzle_tile_graphic.h"
#include "board_view/graphics/tile_graphic_database.h"
#include "board_view/hints/tile_hint.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"

namespace varelon {
namespace {

// The template's node must carry a `View`, which is returned as its `Interface`. The closure owns
// its copy of the name but holds the parent by reference, so the parent must outlive the factory.
template <class View, class Interface>
Factory<Interface*()> ViewFactory(std::string templateName, Node& parent) {
    return [templateName = std::move(templateName), &parent]() -> Interface* {
        Node& made = TemplateRef(templateName).Instantiate(parent);
        return &made.Require<View>();
    };
}

/// Gives the board its views once both exist.
class BoardViewConnection final : public Service {
public:
    BoardViewConnection(PuzzleGrid& grid, GridInput& input, TileGraphicPool& tileViews,
                        GridDecoratorGraphicPool& decoratorViews, Camera* camera)
        : grid(grid), input(input), tileViews(tileViews), decoratorViews(decoratorViews), camera(camera) {}

private:
    void Init() override {
        // Each supplier refers to the pool itself and not to this service, so the view pools must
        // live for as long as the board may ask for a graphic.
        grid.Pool().SetGraphicSupply([&views = tileViews] { return views.GetObject(); });
        grid.Decorators().SetGraphicSupply([&views = decoratorViews] { return views.GetObject(); });
        // The camera is optional: with none set on the installer, the input is left as it was.
        if (camera) input.SetCamera(*camera);
    }

    PuzzleGrid& grid;
    GridInput& input;
    TileGraphicPool& tileViews;
    GridDecoratorGraphicPool& decoratorViews;
    Camera* camera;
};

} // namespace

void BoardViewInstaller::Install(Scene& scene) const {
    scene.BindComponent<GridAnimator>(specialSwapProjectile).As<IGridAnimator>().Eager();
    scene.BindComponent<TileLoader>().As<ITileGraphicsLoader>().Eager();
}

void TileFactoryInstaller::Install(Scene& scene) const {
    Container& services = scene.Services();
    Node& root = scene.Root();
    scene.BindComponent<ArtThemeLoader>().Eager();

    services.BindFactory(
        ViewFactory<PuzzleTileGraphic, ITileGraphic>(tileGraphic, tileParent ? *tileParent : root));
    services.BindFactory(ViewFactory<GridDecoratorGraphic, IGridDecoratorGraphic>(
        decoratorGraphic, decoratorParent ? *decoratorParent : root));
    services.BindFactory(
        ViewFactory<TileScoreDisplay, TileScoreDisplay>(scoreDisplay, popUpParent ? *popUpParent : root));
    // Hints have no parent setting of their own and go under `tileParent` beside the tiles, or
    // under the root when that is null.
    services.BindFactory(ViewFactory<TileHint, TileHint>(hintGraphic, tileParent ? *tileParent : root));
}

void PoolInstaller::Install(Scene& scene) const {
    Container& services = scene.Services();
    services.Bind<TileHintPool>();
    services.Bind<TileGraphicPool>();
    services.Bind<GridDecoratorGraphicPool>();
    services.Bind<TileScoreDisplayPool>();
    services.Bind<TileScorePopups>().As<IScorePopups>();
}

void BoardViewConnectionInstaller::Install(Scene& scene) const {
    scene.Services().Bind<BoardViewConnection>(boardCamera).Eager();
}

} // namespace varelon
