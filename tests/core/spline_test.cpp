/*
 * Checks how a quadratic spline turns a fraction of the way into a world position, and which
 * spline a name finds.
 */
#include "core/splines/quadratic_spline.h"
#include "support/engine_test.h"

namespace varelon {
namespace {

using Splines = EngineTest;

TEST_F(Splines, EachSegmentTakesAnEqualShareOfTheWay) {
    Node& node = AddNode();
    node.SetPosition(Vec2(100, 0));
    auto& path = node.Add<QuadraticSpline>();
    EXPECT_EQ(path.Evaluate(0.5f), Vec3(100, 0, 0));

    path.splinePoints = {
        {}, {.startPoint = {4, 0, 0}, .controlPoint = {8, 8, 0}}, {.startPoint = {12, 0, 0}}};
    path.ConstructSpline();
    EXPECT_EQ(path.Evaluate(-3), Vec3(100, 0, 0));
    // Two segments meet at 0.5, although the second one's ends lie twice as far apart.
    EXPECT_EQ(path.Evaluate(0.5f), Vec3(104, 0, 0));
    EXPECT_EQ(path.EndPos(), Vec3(112, 0, 0));

    path.loop = true;
    path.ConstructSpline();
    // Closing the loop adds a third segment, so 0.5 is now the middle of the second: x is 0.25*4 +
    // 0.5*8 + 0.25*12 = 8 and y is 0.5*8 = 4, on top of the node's 100.
    EXPECT_EQ(path.Evaluate(0.5f), Vec3(108, 4, 0));
    EXPECT_EQ(path.GetTangent(0.5f), Vec3(8, 0, 0));
    EXPECT_EQ(path.EndPos(), path.StartPos());
}

TEST_F(Splines, ANameBelongsToTheFirstSplineWhileThatIsEnabled) {
    auto& first = AddNode("Path").Add<QuadraticSpline>();
    AddNode().Add<QuadraticSpline>("Path").SetEnabled(false);
    EXPECT_EQ(log.TakeErrors().size(), 1u);
    EXPECT_EQ(Spline::GetSpline("Path"), &first);

    // The disabled duplicate does not inherit the name.
    first.SetEnabled(false);
    EXPECT_EQ(Spline::GetSpline("Path"), nullptr);
}

} // namespace
} // namespace varelon
