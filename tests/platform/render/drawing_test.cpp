/*
 * Builds small scenes of sprites, masks, meshes and cameras, captures the frame, and checks
 * pixels, the bounds of a colour, or the renderer's counts. The fixture makes a world unit one
 * screen pixel, so expected rectangles follow from node positions and scales. Several tests change
 * the scene and capture again, so an outdated texture or draw order would show.
 */
#include "platform/engine/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/drawing/draw_list.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/picture_test.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_mask.h"

namespace varelon {
namespace {

using Drawing = PictureTest;
using testing::Each;

// Multiplies alpha, so nested groups combine, and sets the sorting unit only when it has one;
// otherwise the state keeps the unit it came with.
class Group final : public DrawModifier {
public:
    explicit Group(std::optional<Sorting> unit, float alpha = 1) : unit(unit), alpha(alpha) {}

    void Modify(DrawState& state) const override {
        state.alpha *= alpha;
        if (unit) state.unit = unit;
    }

private:
    std::optional<Sorting> unit;
    float alpha;
};

/// Stripes one pixel wide, black and white.
PixelImage Stripes(int side) {
    PixelImage image(side, side, kBlackPixel);
    // Counts through the rows without a break, so the columns line up only for an even side; an
    // odd one would give a checkerboard.
    for (std::size_t i = 0; i < image.Pixels().size(); i += 2) {
        image.Pixels()[i] = kWhitePixel;
    }
    return image;
}

TEST_F(Drawing, ASpriteFollowsItsNodeAndTheCamera) {
    Node& node =
        AddSprite(Root(), ImageOf({"RG", "BW"}), {{10, 20}, {30, 60}}, TextureFilter::Point).GetNode();
    Camera::Main().background = Color::Hex(0x204060);
    Capture();
    EXPECT_EQ(BoundsOf(kRedPixel), (Rect{{10, 40}, {20, 60}}));
    EXPECT_EQ(BoundsOf(kWhitePixel), (Rect{{20, 20}, {30, 40}}));
    EXPECT_EQ(At(0, 0), (Pixel{0x20, 0x40, 0x60, 255}));

    node.SetRotation(90);
    // The view is now 128 units high, half a pixel to a unit, around (32, 32). The red texel,
    // turned about the node at (10, 20), spans x -30 to -10, and -30 lands on 32 - 62 / 2 = 1.
    Camera::Main().halfHeight = 64;
    Capture();
    EXPECT_EQ(BoundsOf(kRedPixel), (Rect{{1, 26}, {11, 31}}));
    EXPECT_EQ(Camera::Main().WorldToScreen({10, 20}), Vec2(21, 26));
    EXPECT_EQ(Camera::Main().ScreenToWorld({21, 26}), Vec2(10, 20));
}

TEST_F(Drawing, TheLatestRunningCameraIsTheMainOne) {
    Camera& first = Camera::Main();
    Camera& second = AddNode().Add<Camera>();
    EXPECT_EQ(&Camera::Main(), &second);

    second.GetNode().Destroy();
    Step();
    EXPECT_EQ(&Camera::Main(), &first);

    first.SetEnabled(false);
    Screen::SetMetrics({.size = {200, 100}});
    // With no camera running, Main still gives one, 10 units high around the origin; the 2 to 1
    // screen makes it 20 wide.
    EXPECT_EQ(Camera::Main().View(), (Rect{{-10, -5}, {10, 5}}));
}

TEST_F(Drawing, OrderIsByLayerOrderDepthAndTreeAndHitTestsAgree) {
    struct Place {
        Sorting sorting;
        float z = 0;
        std::optional<Sorting> unit;
    };
    constexpr Sorting kUi{SortingLayer::UI, 0};
    // Later nodes of the tree draw on top when all else is equal, and a greater z lies further
    // back. Inside a unit a sprite's own sorting and depth do not count: order 9 at depth -9 still
    // loses to the later node of an equal unit.
    const struct {
        const char* name;
        Place earlier;
        Place later;
        bool laterIsOnTop;
    } cases[] = {
        {"tree", {}, {}, true},
        {"depth over tree", {}, {.z = 1}, false},
        {"order over depth", {{.order = 1}, 5}, {}, false},
        {"layer over order", {{SortingLayer::Effects, -9}}, {{.order = 9}}, false},
        {"a unit takes its own place", {.unit = kUi}, {{SortingLayer::Effects}}, false},
        {"in a unit only the tree counts", {{.order = 9}, -9, kUi}, {.unit = kUi}, true},
        {"a unit with a higher order", {.unit = Sorting{SortingLayer::UI, 52}}, {.unit = kUi}, false},
    };

    for (const auto& [name, earlier, later, laterIsOnTop] : cases) {
        SCOPED_TRACE(name);
        Node& stage = AddNode();
        const auto add = [&](const Place& place, Pixel color) -> Node& {
            SpriteRenderer& cover = AddCover(stage.AddChild("Group").Add<Group>(place.unit).GetNode(), color);
            cover.sorting = place.sorting;
            cover.GetNode().SetPosition(Vec3(0, 0, place.z));
            return cover.GetNode();
        };
        const Node& red = add(earlier, kRedPixel);
        const Node& green = add(later, kGreenPixel);

        Capture();
        EXPECT_EQ(At(5, 5), laterIsOnTop ? kGreenPixel : kRedPixel);
        EXPECT_EQ(DrawsBefore(red, green), laterIsOnTop);
        EXPECT_EQ(DrawsBefore(green, red), !laterIsOnTop);
        // Its covers could hide those of the next case.
        stage.SetActive(false);
    }
}

TEST_F(Drawing, TintGroupAlphaAndAdditiveBlendMix) {
    AddCover(Root(), {100, 100, 100, 255});
    Group& group = AddNode().Add<Group>(std::nullopt, 0.5f);
    SpriteRenderer& cover = AddCover(group.GetNode(), kWhitePixel);
    cover.color = {1, 0, 0.5f, 0.5f};
    Capture();
    // Alpha is 0.5 * 0.5 = 0.25, so red is 100 * 0.75 + 255 * 0.25 = 139. Added instead of mixed,
    // it is 100 + 64 = 164.
    EXPECT_THAT(At(5, 5), IsNear({139, 75, 107}));

    cover.blend = Blend::Additive;
    Capture();
    EXPECT_THAT(At(5, 5), IsNear({164, 100, 132}));

    group.SetEnabled(false);
    cover.color = kWhite;
    Capture();
    EXPECT_EQ(At(5, 5), kWhitePixel);
}

TEST_F(Drawing, MasksIntersectAndCutWithoutStretching) {
    // The shape, a unit square around its node, is scaled to the rectangle. It stands apart from
    // the masked node, so what hangs below the mask is not scaled with it.
    const auto mask = [&](Node& parent, const Rect& rect) -> Node& {
        Node& shape = AddNode();
        shape.SetPosition(rect.Center());
        shape.SetScale(rect.Size());
        return parent.AddChild("Masked").Add<SpriteMask>(Handle(shape)).GetNode();
    };
    Node& outer = mask(Root(), {{10, 10}, {40, 50}});
    AddSprite(mask(outer, {{20, 0}, {64, 30}}), ImageOf({"RG"}), {{0, 0}, {64, 64}}, TextureFilter::Point);
    AddCover(mask(outer, {{50, 55}, {60, 60}}), kBluePixel);

    Capture();
    EXPECT_EQ(BoundsOf(kRedPixel), (Rect{{20, 10}, {32, 30}}));
    EXPECT_EQ(BoundsOf(kGreenPixel), (Rect{{32, 10}, {40, 30}}));
    EXPECT_TRUE(BoundsOf(kBluePixel).IsEmpty());
}

TEST_F(Drawing, NeighbouringTrianglesLeaveNoSeam) {
    Node& grid = AddNode();
    for (int x = -6; x < 6; ++x) {
        for (int y = -6; y < 6; ++y) {
            AddSprite(grid, PixelImage(3, 3, {255, 255, 255, 128}),
                      {Vec2(x, y) * 9.0f, Vec2(x + 1, y + 1) * 9.0f});
        }
    }
    // The half unit puts tile edges on pixel centres, where a pixel could easily go to both tiles
    // or to none. One white layer at half alpha gives 128; drawn twice it would be near 191,
    // missed 0.
    grid.SetPosition(Vec2(32.5f, 32.5f));

    for (const float degrees : {0.0f, 31.0f}) {
        grid.SetRotation(degrees);
        Capture();
        EXPECT_THAT(picture.Pixels(), Each(IsNear({128, 128, 128})));
    }
}

TEST_F(Drawing, ShrunkArtIsAveragedAndHasNoDarkFringe) {
    SpriteRenderer& stripes = AddSprite(Root(), Stripes(422), {{0, 0}, {64, 64}});
    Capture();
    EXPECT_THAT(picture.Pixels(), Each(IsNear({128, 128, 128}, 32)));

    stripes.SetEnabled(false);
    Camera::Main().background = kWhite;
    // White on white must stay white; colour of the clear texels leaking into the blend would
    // darken it.
    AddSprite(Root(), ImageOf({".W.", "W.W", ".W."}), {{0, 0}, {30, 30}});
    AddSprite(Root(), ImageOf({".W.W.W", "W.W.W.", ".W.W.W"}), {{40, 40}, {42, 41}});
    Capture();
    EXPECT_THAT(picture.Pixels(), Each(IsNear(kWhitePixel)));
}

TEST_F(Drawing, TheTextureLimitHalvesTheResolution) {
    AddSprite(Root(), Stripes(64), {{0, 0}, {64, 64}});
    Capture();
    EXPECT_THAT(At(10, 10), IsNear(kWhitePixel));

    RenderSettings::Current().textureLimit = 1;
    Capture();
    // Halving joins each white column with its black neighbour.
    EXPECT_THAT(At(10, 10), IsNear({128, 128, 128}));
}

TEST_F(Drawing, AnEditedTextureShowsItsNewPixels) {
    const auto texture = std::make_shared<Texture>(PixelImage(8, 8, kRedPixel));
    AddNode().Add<SpriteRenderer>(SpriteRef(texture, {0, 0}, 1));
    Capture();

    // Two edits keep the size and the last outgrows it, so the sprite must follow the texture's
    // current size as well as its pixels.
    for (const auto& [side, color] : {std::pair(8, kGreenPixel), {8, kBluePixel}, {20, kWhitePixel}}) {
        texture->Edit() = PixelImage(side, side, color);
        Capture();
        EXPECT_EQ(BoundsOf(color), (Rect{{0, 0}, Vec2(side)}));
    }
}

TEST_F(Drawing, NineSlicesKeepTheirBordersUntilTheyDoNotFit) {
    struct Sliced final : Drawable {
        void Draw(DrawList& list) const override {
            list.AddSliced(SpriteRef("ui/flag"), rect, kWhite, 5);
        }

        Rect rect{{0, 0}, {40, 62}};
    };
    // The flag turns red a quarter of the way through its stretched middle.
    Sliced& sliced = AddNode().Add<Sliced>();
    Capture();
    // Borders are scaled by 5: 20 at the bottom and 10 at the top leave 32, and a quarter of that
    // puts red at 20 + 8 = 28.
    EXPECT_EQ(BoundsOf(kRedPixel, 127), (Rect{{0, 28}, {40, 62}}));

    sliced.rect.max.y = 15;
    Capture();
    // The borders need 30 but have 15, so both shrink by half and the middle vanishes: red starts
    // at 10.
    EXPECT_EQ(BoundsOf(kRedPixel, 127), (Rect{{0, 10}, {40, 15}}));
}

TEST_F(Drawing, MeshesBlendTheirColoursAndTakeEffects) {
    struct Mirror final : VertexEffect {
        void Apply(Mesh& piece) const override {
            for (Vertex& vertex : piece.vertices) {
                vertex.position.x = 63 - vertex.position.x;
            }
        }
    };
    const Mesh mesh{{{{0, 0}, {}, kBlack}, {{0, 999}, {}, kBlack}, {{63, 0}, {}, kWhite}}, {0, 1, 2}};
    auto& renderer = AddNode().Add<MeshRenderer>(mesh);
    Capture();
    // The pixel centre is 10.5 / 63 = 1/6 of the way to white; mirrored, it is 5/6. The mirror
    // also reverses the winding, which must not hide the triangle.
    EXPECT_THAT(At(10, 5), IsNear({42, 42, 42}));

    renderer.GetNode().Add<Mirror>();
    Capture();
    EXPECT_THAT(At(10, 5), IsNear({212, 212, 212}));

    // Index 3 has no vertex. The mesh is refused with an error, and the cover after it is still
    // drawn.
    renderer.mesh.indices[2] = 3;
    AddCover(Root(), kRedPixel);
    Capture();
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("a vertex for each index")));
    EXPECT_EQ(At(10, 5), kRedPixel);
}

TEST_F(Drawing, TexturesBlendsAndMasksShareADrawCallAndTheUnseenIsDropped) {
    AddCover(Root(), kRedPixel).blend = Blend::Additive;
    AddNode().Add<SpriteRenderer>(SpriteRef("ui/flag"));
    Node& masked = AddNode().Add<SpriteMask>(Handle(Camera::Main().GetNode())).GetNode();
    // The mask is the unit square around the camera at (32, 32), so this sprite lies inside it.
    AddSprite(masked, Stripes(4), {{31.75f, 31.75f}, {32, 32}});

    // These four must not be drawn: outside the mask, right of the screen, fully transparent, and
    // at no valid position. Three sprites of two triangles remain.
    AddSprite(masked, Stripes(4), {{0, 0}, {9, 9}});
    AddSprite(Root(), Stripes(4), {{64, 0}, {70, 9}});
    AddCover(Root(), kRedPixel).color.a = 0;
    AddCover(Root(), kRedPixel).GetNode().SetPosition(Vec3(NAN));

    Capture();
    EXPECT_EQ(Renderer::Current().Stats().drawCalls, 1);
    EXPECT_EQ(Renderer::Current().Stats().triangles, 6);
}

TEST_F(Drawing, WhatIsShownSurvivesAnOverflowOfTheSharedSheet) {
    SetScreenSize({420, 8});
    AddSprite(Root(), ImageOf({"G"}), {{0, 0}, {4, 4}});

    // Only their top edges are on the screen; 25 of them fill the sheet.
    Node& large = AddNode();
    // Each sprite has a texture of its own, so the 26th no longer fits and forces a second draw
    // call.
    for (int i = 0; i < 26; ++i) {
        AddSprite(large, PixelImage(400, 400, kRedPixel), {{10, -396}, {410, 4}});
    }
    AddSprite(Root(), ImageOf({"B"}), {{4, 0}, {8, 4}});
    Capture();
    EXPECT_EQ(Renderer::Current().Stats().drawCalls, 2);
    EXPECT_EQ(At(200, 1), kRedPixel);

    large.SetActive(false);
    // Green came before the overflow and blue after it, and now both must come out right in one
    // call.
    Capture();
    EXPECT_EQ(Renderer::Current().Stats().drawCalls, 1);
    EXPECT_EQ(At(1, 1), kGreenPixel);
    EXPECT_EQ(At(5, 1), kBluePixel);
}

} // namespace
} // namespace varelon
