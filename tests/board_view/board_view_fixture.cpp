/*
 * Builds a playable board with its animator, tile loader and pooled views, and gives tests the
 * means to load, swap, wait and compare view with model. The constructor binds the services and
 * factories first, then creates the grid and hands it the pools as its supply of graphics. Load
 * and Swap both end in Settle, so a test sees the board at rest after either.
 * ExpectViewFollowsModel relies on that rest, as it compares positions exactly.
 */
#include "board_view/board_view_fixture.h"

#include "board/scoring/tile_score_utils.h"
#include "board/tiles/tile_extensions.h"
#include "board_view/graphics/grid_decorator_graphic.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/templates.h"

#include <gtest/gtest.h>

namespace varelon {
BoardViewTest::BoardViewTest(PuzzleGrid::Settings settings) {
    // These settings are static, so whatever an earlier test left in them would carry over into
    // this one without the reset.
    MessageCenter::Initialize();
    TileScoreUtils::SetScoreOverride(TileScoreUtils::NO_OVERRIDE);
    TileScoreUtils::SetTutorialMode(false);
    IGridAnimator::SetSkipAnimationsFlag(false);

    Container& services = RunLong().Services();
    animator = &AddNode("Animator").Add<GridAnimator>();
    services.BindInstance(*animator).As<IGridAnimator>();
    loader = &AddNode("TileLoader").Add<TileLoader>(nullptr);
    loader->SetDatabase(nullptr);
    services.BindInstance(*loader).As<ITileGraphicsLoader>();

    views = &AddNode("Tiles");
    // The lambda keeps `this` and reads `views` when a view is asked for. Each new view goes under
    // that node, which lets ExpectViewFollowsModel count them there.
    services.BindFactory(Factory<ITileGraphic*()>([this]() -> ITileGraphic* {
        const TemplateRef view("TileView",
                               [](Node& node) { node.Add<PuzzleTileGraphic>(node.AddChild("Graphic")); });
        return &view.Instantiate(*views).Require<PuzzleTileGraphic>();
    }));
    services.Bind<TileGraphicPool>();
    services.BindFactory(Factory<IGridDecoratorGraphic*()>([this]() -> IGridDecoratorGraphic* {
        const TemplateRef view("DecoratorView",
                               [](Node& node) { node.Add<GridDecoratorGraphic>(node.AddChild("Graphic")); });
        return &view.Instantiate(*views).Require<GridDecoratorGraphic>();
    }));
    services.Bind<GridDecoratorGraphicPool>();

    grid = &AddNode("Board").Add<PuzzleGrid>(std::move(settings));
    // The factories above have to be bound before the pools are resolved and used, since they are
    // what makes new views.
    auto& pool = services.Resolve<TileGraphicPool>();
    // The capture refers to the pool itself, not a copy, so the pool must live as long as the grid
    // may ask for graphics.
    grid->Pool().SetGraphicSupply([&pool] { return pool.GetObject(); });
    auto& decoratorPool = services.Resolve<GridDecoratorGraphicPool>();
    grid->Decorators().SetGraphicSupply([&decoratorPool] { return decoratorPool.GetObject(); });
    scores = std::make_unique<ScoreKeeper>(nullptr);
}

PuzzleGrid& BoardViewTest::Load(const std::vector<std::string>& rows, const Legend& extra) {
    level = LevelOfRows(rows, WithPlainTiles(extra));
    grid->RunBoard(level);
    Settle();
    return *grid;
}

bool BoardViewTest::Swap(Int2 origin, Int2 destination) {
    // The answer is kept before settling, so a refused move also waits for rest and then reports
    // false.
    const bool stood = grid->TrySwapTiles(origin, destination, true);
    Settle();
    return stood;
}

void BoardViewTest::Settle(double limitSeconds) {
    // Steps come before the first look at the animator; otherwise a queue that fills only on a
    // later step would be taken for rest.
    Step(2);
    // Running out of time records a failure but does not stop the test, and the message names the
    // animation still playing.
    EXPECT_TRUE(
        StepUntil([this] { return !animator->InAnimation() && animator->QueuedCount() == 0; }, limitSeconds))
        << "the view was still playing " << animator->CurrentAnimationName();
    Step(30);
}

void BoardViewTest::ExpectViewFollowsModel() const {
    for (IPuzzleTile* tile : grid->GetAllTiles(false)) {
        auto* view = PuzzleTileGraphic::Of(tile);
        // A missing view ends this method at once, because the checks below dereference it.
        ASSERT_NE(view, nullptr) << tile->ToString();
        EXPECT_EQ(view->Parent(), tile) << tile->ToString();
        EXPECT_TRUE(view->GetNode().IsActiveInScene()) << tile->ToString();
        EXPECT_TRUE(view->GraphicParent().IsActive()) << tile->ToString() << " is hidden";
        EXPECT_EQ(Int2(view->GetNode().Position()), tile->Position()) << tile->ToString();
        EXPECT_EQ(view->CurrentLife(), tile->TileLife()) << tile->ToString();
    }
    // A view left behind by a tile that has gone would stand over the board where nothing is.
    EXPECT_EQ(views->GetAllInChildren<PuzzleTileGraphic>().size(), grid->GetAllTiles(false).size())
        << "a tile view is shown that has no tile";
}

} // namespace varelon
