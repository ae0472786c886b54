/*
 * Checks the vertices, colours and particle values that the effects produce, without drawing a
 * picture. Make puts one graphic on a node of a given size; a test sets its fields and reads back
 * the mesh or the drawing rectangle. The plane generators are static calls and need no engine. The
 * particle test puts a system and its curves on one node and steps the engine until the curves
 * have fed it.
 */
#include "support/engine_test.h"
#include "ui/effects/graphic_effects.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

struct GraphicEffects : EngineTest {
    template <class T>
    T& Make(Vec2 size) {
        // The size is set before the graphic is added, so the graphic finds its final rectangle
        // from the start.
        Node& node = AddNode("Graphic");
        UiRect::Of(node).SetSize(size);
        return node.Add<T>();
    }
};

std::vector<Vec2> Positions(const Mesh& mesh) {
    std::vector<Vec2> points;
    for (const Vertex& vertex : mesh.vertices)
        points.push_back(vertex.position);
    return points;
}

TEST_F(GraphicEffects, AGradientColoursTheCornersItHasAndTheGraphicColoursTheRest) {
    auto& image = Make<GradientImage>({100, 100});
    image.m_Sprite = SpriteRef("ui/glow");
    image.color = Color::Hex(0x808080);
    // Two colours for four corners: corners 2 and 3 have none and fall back to the graphic's own.
    // The red of 1.5 is out of range so that clamping shows.
    image.vertColors = {Color{1.5f, 0, 0, 1}, Color{0, 0.5f, 1, 1}};
    const Mesh mesh = image.BuildMesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // The corners run round the rectangle from its least x and y, and the two triangles share the
    // diagonal from 0 to 2. A change in the corner order would need new indices as well.
    EXPECT_THAT(mesh.indices, ElementsAre(0, 1, 2, 2, 3, 0));
    EXPECT_THAT(Positions(mesh), ElementsAre(Vec2(-50, -50), Vec2(-50, 50), Vec2(50, 50), Vec2(50, -50)));
    EXPECT_EQ(mesh.vertices[0].color.r, 1) << "clamped";
    // 0.5 of 255 is 127.5, which goes to the even 128.
    EXPECT_FLOAT_EQ(mesh.vertices[1].color.g, 128.0f / 255);
    EXPECT_FLOAT_EQ(mesh.vertices[2].color.r, image.color.r);
    EXPECT_FLOAT_EQ(mesh.vertices[3].color.r, image.color.r);
    EXPECT_EQ(mesh.vertices[2].uv, Vec2(1, 1));
}

TEST_F(GraphicEffects, KeepingItsShapeAWideSpriteIsDrawnLowerAndMovedUpByThePivot) {
    auto& image = Make<GradientImage>({100, 100});
    image.m_Sprite = SpriteRef("store/gems-heap");
    const Vec2 size = image.m_Sprite.Size();
    // With a square or tall sprite the height would not shrink, and the checks below would prove
    // nothing about it.
    ASSERT_GT(size.x, size.y);
    const Rect drawn = image.GetDrawingDimensions(true);
    EXPECT_FLOAT_EQ(drawn.Size().x, 100);
    EXPECT_FLOAT_EQ(drawn.Size().y, 100 * size.y / size.x);
    // The spare height is split evenly by the central pivot. A sprite twice as wide as high would
    // be drawn 100 by 50 and start at -50 + 25 = -25.
    EXPECT_FLOAT_EQ(drawn.min.y, -50 + (100 - drawn.Size().y) / 2);
    EXPECT_EQ(image.GetDrawingDimensions(false).Size(), Vec2(100, 100));
}

TEST_F(GraphicEffects, APoseBlendsBetweenItsTwoPosesAndHoldsAtTheEnds) {
    auto& image = Make<DeformableImage>({100, 100});
    image._poseA = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    image._poseB = {{0, 0}, {4, 20}, {14, 20}, {10, 0}};
    // Halfway between (0, 10) and (4, 20) is (2, 15). Factors beyond 0 and 1 are clamped, so the
    // pose never overshoots its ends.
    image.LerpPose(0.5f);
    EXPECT_EQ(image._currentPose[1], Vec2(2, 15));
    image.LerpPose(1.5f);
    EXPECT_EQ(image._currentPose, image._poseB);
    image.LerpPose(-1);
    EXPECT_EQ(image._currentPose, image._poseA);

    // SetPoseA stores the current pose as pose A. As GoToPoseB has just run, both ends become the
    // same.
    image.GoToPoseB();
    image.SetPoseA();
    EXPECT_EQ(image._poseA, image._poseB);
    EXPECT_THAT(Positions(image.BuildMesh()),
                ElementsAre(Vec2(0, 0), Vec2(4, 20), Vec2(14, 20), Vec2(10, 0)));

    // A pose that is not of four points reads as zeros, and what is written to it is lost.
    image._poseB = {{1, 1}};
    image.GoToPoseB();
    EXPECT_THAT(image._currentPose, Each(Vec2(0, 0)));
    // With the current pose emptied, GoToPoseA has no points to write to, so it stays empty
    // although pose A itself is still valid.
    image._currentPose = {};
    image.GoToPoseA();
    EXPECT_TRUE(image._currentPose.empty());
    EXPECT_THAT(Positions(image.BuildMesh()), Each(Vec2(0, 0)));
    EXPECT_TRUE(DeformableImage::IsPoseValid(image._poseA));
}

TEST(PlaneGenerator, ABasicPlaneIsCentredOnItsOriginAndCoversTheWholeSprite) {
    // A width of 4 round x = 1 spans -1 to 3, and a height of 2 round y = 1 spans 0 to 2; z is
    // taken as it is.
    const PlaneMesh plane = PlaneGenerator::GenerateBasicPlane(4, 2, {1, 1, 3});
    EXPECT_THAT(plane.vertices, ElementsAre(Vec3(-1, 2, 3), Vec3(3, 2, 3), Vec3(3, 0, 3), Vec3(-1, 0, 3)));
    EXPECT_THAT(plane.uv, ElementsAre(Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)));
    EXPECT_THAT(plane.normals, Each(Vec3(0, 0, 1)));
    EXPECT_THAT(plane.triangles, ElementsAre(0, 1, 2, 0, 2, 3));
}

TEST(PlaneGenerator, ASlicedMeshKeepsItsBordersAndWithNoneGivesTheCentreEverything) {
    // Nine cells of two triangles make 54 indices. The left border is 0.25 of 8, so the inner
    // corner lies at -4 + 2 = -2; the top one is 0.1 of 10, so it lies at 5 - 1 = 4. The texture
    // has its own borders: 0.2 from the left and 1 - 0.3 = 0.7 up.
    const PlaneMesh sliced =
        PlaneGenerator::GenerateSlicedMesh({0.25f, 0.1f, 0.25f, 0.1f}, 8, 10, {0.2f, 0.3f, 0.2f, 0.3f});
    ASSERT_EQ(sliced.vertices.size(), 16u);
    ASSERT_EQ(sliced.triangles.size(), 54u);
    EXPECT_EQ(sliced.vertices[3], Vec3(-2, 4, 0));
    EXPECT_EQ(sliced.uv[3], Vec2(0.2f, 0.7f));
    EXPECT_EQ(sliced.vertices[11], Vec3(2, -4, 0));
    EXPECT_EQ(sliced.uv[11], Vec2(0.8f, 0.3f));

    // Without borders the inner corners fall on the outer ones: vertex 3 moves from (-2, 4) to
    // (-4, 5), so the centre cell spans the whole mesh.
    const PlaneMesh bare = PlaneGenerator::GenerateSlicedMesh({}, 8, 10, {});
    // The centre cell is triangles 12 and 13, from the inner corners 3, 7, 11 and 15.
    for (const Mesh::Index corner : {3, 7, 11, 15}) {
        const Vec2 uv = bare.uv[corner];
        EXPECT_TRUE((uv.x == 0 || uv.x == 1) && (uv.y == 0 || uv.y == 1)) << corner;
    }
    EXPECT_EQ(bare.vertices[3], bare.vertices[0]) << "the edge cells have no size";
    EXPECT_EQ(bare.vertices[15], bare.vertices[12]);
}

TEST_F(GraphicEffects, EachParticleIsFedTheCurvesAtItsAge) {
    // The first curve rises from 0 to 1 over a life; the others hold still.
    Node& node = AddNode("Sparkles");
    auto& system = node.Add<ParticleSystem>(
        ParticleSettings{.bursts = {{.count = 3}}, .life = {1, 1}, .speed = {0, 0}, .size = 1});
    auto& curves = node.Add<ParticleCurves>(
        std::array<Curve, 4>{Curve::Linear(0, 0, 1, 1), Curve::Constant(0.5f), Curve::Constant(1), Curve{}});
    EXPECT_EQ(curves.SampleAt(0).x, 0) << "a particle at its birth gets the first sample";
    // The curve is kept as 128 samples, 1/128 apart and starting at 0, so the last one is taken at
    // 127/128 and not at 1.
    EXPECT_FLOAT_EQ(curves.SampleAt(1).x, 127.0f / 128) << "one at its end gets the last";
    EXPECT_FLOAT_EQ(curves.SampleAt(0.5f).x, 0.5f);
    EXPECT_EQ(curves.SampleAt(-1), curves.SampleAt(0));
    EXPECT_EQ(curves.SampleAt(0.3f).w, 0) << "a curve that is not set reads as nothing";

    // Half of the one second life, so the particles are still there to be read.
    StepSeconds(0.5);
    ASSERT_FALSE(system.Particles().empty());
    EXPECT_EQ(curves.pSys.Get(), &system) << "it found the system on its node";
    ASSERT_EQ(system.CustomData().size(), system.Particles().size());
    const ParticleSystem::Particle& first = system.Particles().front();
    // A lookup can be off by up to one sample, hence the tolerance of 1/128.
    EXPECT_NEAR(system.CustomData().front().x, first.age / first.life, 1.0f / 128);
    EXPECT_FLOAT_EQ(system.CustomData().front().y, 0.5f);
}

} // namespace
} // namespace varelon
