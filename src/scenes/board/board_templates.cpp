/*
 * Builds the board's objects in code: each builder fills an empty node with sprites, particle
 * systems and the component that drives them, and RegisterBoardTemplates files it under a string
 * name. Builders that take parameters are lambdas that own copies of them, because they can run
 * after the function that made them has returned. Sparks and Glow give particle presets, which
 * Burst layers and which the sweeps, the drag trail, the fog and the specials adjust first.
 * Template names and sprite paths are joined from the same words, so renaming a colour, a special
 * or an obstacle changes both.
 */
#include "scenes/board/board_templates.h"

#include "board_view/display/number_displays.h"
#include "board_view/graphics/grid_decorator_graphic.h"
#include "board_view/graphics/item_tile_graphic.h"
#include "board_view/graphics/puzzle_tile_graphic.h"
#include "board_view/graphics/squash_and_stretch.h"
#include "board_view/hints/tile_hint.h"
#include "board_view/vfx/vfx_effects.h"
#include "board_view/vfx/vfx_path.h"
#include "platform/engine/templates.h"
#include "platform/render/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/widgets/graphics/label.h"
#include "scenes/board/board_effects.h"
#include "scenes/board/tile_color_looks.h"
#include "scenes/kit/layers.h"
#include "scenes/kit/theme.h"

#include <fmt/format.h>

#include <string>

namespace varelon {
namespace {

// A cell is one unit wide and a view's origin is its lower left corner, so a view at x = 3 has its
// art at 3.5.
constexpr Vec3 kCellCentre{0.5f, 0.5f, 0};

// Each entry is the end of a template name and of a sprite path: for a colour NAME, "row-clear"
// gives "special-NAME-row-clear" and "board/specials/NAME/row-clear". A new entry therefore needs
// a picture in every colour.
constexpr const char* kSpecials[] = {"row-clear", "column-clear", "cross-clear",
                                     "box-clear", "color-clear",  "transform"};

// ---- Views

void TileView(Node& view) {
    // The child comes first, because the component takes a reference to it when it is made.
    Node& art = view.AddChild("Graphic");
    view.Add<PuzzleTileGraphic>(art);
}

void DecoratorView(Node& view) {
    Node& art = view.AddChild("Graphic");
    view.Add<GridDecoratorGraphic>(art);
}

void HintMarker(Node& node) {
    Node& marker = node.AddChild("Marker");
    marker.SetPosition(kCellCentre);
    marker.Add<SpriteRenderer>(SpriteRef("ui/glow"), Sorting{SortingLayer::Effects, 0}).color.a = 0.6f;
    // Hidden from the start, so that a fresh node shows no hint; TileHint holds the marker and can
    // switch it on.
    marker.SetActive(false);
    node.Add<TileHint>(marker);
}

void ScorePopUp(Node& node) {
    TextFormat format{.size = 0.62f, .wrap = false};
    TextLook look = Theme::Outlined(Theme::kNight);
    look.color = Color::Hex(0xfff3b0);
    look.outlineWidth = 0.14f;
    // The text is empty here, as the score is known only in play; the display below is given the
    // label to fill.
    auto& text = node.Add<Label>(std::string(), format, look);
    // Over the heads-up display, which a break on the board's foot rises into.
    text.sorting = Layers::kScorePopUps;
    node.Add<TileScoreDisplay>(text);
}

// ---- Art: a sprite on the cell's centre that squashes and stretches as it moves.

NodeBuilder TileArt(std::string sprite, int order = 0) {
    // The string is moved into the lambda. A reference to the parameter would dangle, since the
    // builder runs after this call has returned.
    return [sprite = std::move(sprite), order](Node& node) {
        node.SetPosition(kCellCentre);
        // The sprite sits on a child, so that the squash works there and leaves the node with the
        // centre offset alone. SpecialArt relies on this being the node's first child.
        Node& picture = node.AddChild("Sprite");
        auto& renderer =
            picture.Add<SpriteRenderer>(SpriteRef("board/" + sprite), Sorting{SortingLayer::Default, order});
        picture.Add<SquashAndStretch>(renderer);
    };
}

/// A special's art, which throws a ring of sparks when it is pressed.
NodeBuilder SpecialArt(std::string sprite, Color glow);

// An overlay has no squash, so its sprite sits on the node itself. The order places it against the
// tiles: jails and lockboxes at 3 lie over plain tiles at 0 and specials at 1, while the glaze at
// -1 lies beneath both.
NodeBuilder OverlayArt(std::string sprite, int order) {
    return [sprite = std::move(sprite), order](Node& node) {
        node.SetPosition(kCellCentre);
        node.Add<SpriteRenderer>(SpriteRef("board/" + sprite), Sorting{SortingLayer::Default, order});
    };
}

void ItemArt(Node& node) {
    node.SetPosition(kCellCentre);
    Node& picture = node.AddChild("Sprite");
    // The two components below share this one renderer, so the squash and the item's graphic act
    // on the same picture.
    auto& renderer = picture.Add<SpriteRenderer>(SpriteRef("board/obstacles/acorn"));
    picture.Add<SquashAndStretch>(renderer);
    picture.Add<ItemTileGraphic>(renderer);
}

NodeBuilder WellPiece(std::string sprite) {
    return [sprite = std::move(sprite)](Node& node) {
        // There is no centre offset here, unlike the tile art: the piece is drawn at its node's
        // origin, and the code that places the well must allow for that.
        node.Add<SpriteRenderer>(SpriteRef("board/well/" + sprite), Sorting{SortingLayer::Background, 5});
    };
}

// ---- Effects

ParticleSettings Sparks(Color color, int count, float speed, float size) {
    // A single burst throws `count` sparks at time zero. `speed` and `size` are upper bounds:
    // Sparks(color, 10, 5, 0.4f) gives speeds from 2.5 to 5 and sizes from 0.24 to 0.4. Each spark
    // shrinks to nothing over its life, so it needs no fade.
    ParticleSettings settings;
    settings.duration = 0.1f;
    settings.bursts = {{0, count}};
    settings.life = {0.35f, 0.6f};
    settings.speed = {speed * 0.5f, speed};
    settings.size = {size * 0.6f, size};
    settings.spin = {-360, 360};
    settings.rotation = {0, 360};
    settings.drag = 2.5f;
    settings.gravity = {0, -4};
    settings.sprites = {SpriteRef("ui/sparkle")};
    settings.colors = {color, kWhite};
    settings.sizeOverLife = Keyframes<float>{{0, 1}, {1, 0}};
    return settings;
}

// One soft disc that swells and fades. It opens at 0.4 of `size`, reaches the full size at 30% of
// its life and ends at 1.2 times it: for 2.2 that is 0.88, 2.2 and 2.64. The duration limits the
// emission alone; the disc itself lasts for `life`.
ParticleSettings Glow(Color color, float size, float life) {
    ParticleSettings settings;
    settings.duration = 0.05f;
    settings.bursts = {{0, 1}};
    settings.life = life;
    settings.size = size;
    settings.sprites = {SpriteRef("ui/glow")};
    settings.colors = {color};
    settings.sizeOverLife = Keyframes<float>{{0, 0.4f}, {0.3f, 1, Ease::Out}, {1, 1.2f}};
    settings.colorOverLife = Keyframes<Color>{{0, kWhite}, {1, Color{1, 1, 1, 0}}};
    return settings;
}

// Makes one child with a particle system for each layer. The index is also the sorting order, so
// later layers are drawn over earlier ones, and only layer 0 blends additively. That is why
// callers put the glow first and the sparks after it.
NodeBuilder Burst(std::vector<ParticleSettings> layers) {
    return [layers = std::move(layers)](Node& node) {
        // Becomes the layer that ParticleVFX receives. It would stay null for an empty list; the
        // callers here each pass two or three layers.
        ParticleSystem* first = nullptr;
        for (std::size_t i = 0; i < layers.size(); ++i) {
            Node& layer = node.AddChild(fmt::format("Layer{}", i));
            auto& system =
                layer.Add<ParticleSystem>(layers[i], Sorting{SortingLayer::Effects, static_cast<int>(i)},
                                          i == 0 ? Blend::Additive : Blend::Normal);
            if (!first) first = &system;
        }
        node.Add<ParticleVFX>(first);
    };
}

/// A line of sparks across the board, along x (a row) or y (a column).
NodeBuilder Sweep(bool alongX) {
    return [alongX](Node& node) {
        ParticleSettings line = Sparks(kWhite, 60, 1.2f, 0.5f);
        line.shape = ParticleSettings::Shape::Box;
        // Half the length of a 9-cell board, so that the line covers the board and no more.
        line.extent = alongX ? Vec2{4.5f, 0.2f} : Vec2{0.2f, 4.5f};
        // The preset's gravity would pull the sparks down and off a row's line.
        line.gravity = {};
        ParticleSettings beam = Glow(Color::Hex(0xfff6c8), 1.6f, 0.35f);
        beam.shape = ParticleSettings::Shape::Box;
        // Replaces the preset's single disc with 14, scattered over the same box as the sparks, so
        // that they merge into a bar of light.
        beam.bursts = {{0, 14}};
        beam.extent = line.extent;
        // Burst only returns a builder, so it is run on this node at once; its layers must exist
        // before the loop below can move them. From the middle of cell 8, the last of nine, 4
        // units back is the middle of cell 4, where a box reaching 4.5 each way covers the whole
        // line.
        Burst({beam, line})(node);
        // A row's effect is played at its right end and a column's at its top, so the line reaches back.
        for (const auto& layer : node.Children())
            layer->SetPosition(alongX ? Vec3(-4, 0, 0) : Vec3(0, -4, 0));
    };
}

void Projectile(Node& node) {
    ParticleSettings trail;
    trail.duration = 1;
    // The flight has no fixed length, so the trail loops until the projectile ends it. At 50
    // sparks a second that live up to 0.35 s, about 17 are alive at once.
    trail.loop = true;
    trail.rate = 50;
    trail.life = {0.2f, 0.35f};
    trail.size = {0.25f, 0.45f};
    trail.sprites = {SpriteRef("ui/sparkle")};
    trail.colors = {Color::Hex(0xfff3a0), kWhite};
    trail.sizeOverLife = Keyframes<float>{{0, 1}, {1, 0}};
    Node& tail = node.AddChild("Trail");
    auto& system = tail.Add<ParticleSystem>(trail, Sorting{SortingLayer::Effects, 2}, Blend::Additive);
    Node& core = node.AddChild("Core");
    core.SetScale(0.5f);
    core.Add<SpriteRenderer>(SpriteRef("ui/glow"), Sorting{SortingLayer::Effects, 3});
    auto& projectile = node.Add<ProjectileVFX>(&system);
    // Fast enough to cross the board well within a strike's time limit.
    projectile.startSpeed = 3;
    // From 3 units a second the top speed of 16 is reached after (16 - 3) / 40 = 0.325 s and some
    // 3 units, so nine cells take about 0.7 s.
    projectile.acceleration = 40;
    projectile.maxSpeed = 16;
    projectile.hitVFX = {.assets = {BoardEffects::kHitFlash}};
}

void SwapPath(Node& node) {
    Node& core = node.AddChild("Core");
    core.SetScale(0.9f);
    core.Add<SpriteRenderer>(SpriteRef("ui/glow"), Sorting{SortingLayer::Effects, 4});
    auto& path = node.Add<VFXPath>();
    path.Duration = 0.3f;
    path.HitDuration = 0.15f;
    path.playbackSpace = VFXPath::CurveSpace::RandomRotation;
    // The deviation is zero at both ends, so the glow leaves and lands exactly on its points, and
    // it bows out by 0.6 at half time.
    path.Deviations = {{VFXPath::CurveEffect::Y, Curve::Smooth({{0, 0}, {0.5f, 0.6f}, {1, 0}})}};
    path.HitVFX = {.assets = {BoardEffects::kHitFlash}};
}

void DragTrail(Node& node) {
    ParticleSettings trail = Sparks(Color::Hex(0xfff3a0), 0, 0.6f, 0.35f);
    // Sparks adds a burst even for a count of zero. It is dropped, so that `rate` alone feeds the
    // trail.
    trail.bursts.clear();
    trail.duration = 0.6f;
    trail.loop = true;
    trail.rate = 24;
    trail.gravity = {};
    Node& layer = node.AddChild("Trail");
    auto& system = layer.Add<ParticleSystem>(trail, Sorting{SortingLayer::Effects, 1}, Blend::Additive);
    node.Add<TrackedVFX>(&system);
}

/// The fog over a cell: its cloud at once, then a puff that rolls it over the neighbours it has and, after
/// the puff, a picture of it spread over them.
NodeBuilder FogArt(int life) {
    // `life` picks only the cloud's picture; the puffs and the spread pictures are the same for
    // each life.
    return [life](Node& node) {
        node.SetPosition(kCellCentre);
        node.AddChild("Cloud").Add<SpriteRenderer>(SpriteRef(fmt::format("board/decorators/fog-{}", life)),
                                                   Sorting{SortingLayer::Default, 6});
        struct Spread {
            FogGraphic::GraphicSize size;
            const char* picture;
            /// The middle of the cells it covers, and half their width.
            float middle;
            float halfWidth;
        };
        // Measured in cells from the middle of the fogged cell. Left covers that cell and its left
        // neighbour, so it runs from -1.5 to 0.5: its middle is -0.5 and half its width is 1.
        // Normal covers three cells, from -1.5 to 1.5, and Tiny just its own.
        constexpr Spread kSpreads[] = {
            {FogGraphic::GraphicSize::Normal, "wide", 0, 1.5f},
            {FogGraphic::GraphicSize::Tiny, "tiny", 0, 0.5f},
            {FogGraphic::GraphicSize::Left, "left", -0.5f, 1},
            {FogGraphic::GraphicSize::Right, "right", 0.5f, 1},
        };
        // Both lists are keyed by the size, so FogGraphic can find the puff and the picture that
        // belong together.
        std::vector<FogGraphic::ParticleGraphics> intros;
        std::vector<FogGraphic::ParticleGraphics> pictures;
        for (const auto& spread : kSpreads) {
            ParticleSettings puff = Glow(Color::Hex(0xf3efff), 1.3f, 0.7f);
            puff.shape = ParticleSettings::Shape::Box;
            puff.extent = {spread.halfWidth, 0.3f};
            // The count follows the width: 1.5 gives 12 puffs, 1 gives 8 and 0.5 gives 4, which is
            // four for each covered cell in every size.
            puff.bursts = {{.count = static_cast<int>(spread.halfWidth * 8)}};
            puff.speed = {0.2f, 0.6f};
            // Degrees, with 90 pointing straight up, so the puffs rise within 30 degrees of the
            // vertical.
            puff.direction = {60, 120};
            Node& intro = node.AddChild(fmt::format("Intro-{}", spread.picture));
            intro.SetPosition({spread.middle, 0, 0});
            intro.Add<ParticleSystem>(puff, Sorting{SortingLayer::Effects, 0});
            // The puffs and the pictures start inactive, so a new fog shows its cloud alone until
            // FogGraphic switches one of them on.
            intro.SetActive(false);
            intros.push_back({spread.size, intro});

            Node& picture = node.AddChild(fmt::format("Picture-{}", spread.picture));
            // Order 5 lies under the cloud's 6 and over the tiles and the overlays, whose highest
            // order is 3.
            picture.Add<SpriteRenderer>(SpriteRef(fmt::format("board/decorators/fog-{}", spread.picture)),
                                        Sorting{SortingLayer::Default, 5});
            picture.SetActive(false);
            pictures.push_back({spread.size, picture});
        }
        node.Add<FogGraphic>(std::move(intros), std::move(pictures));
    };
}

NodeBuilder SpecialArt(std::string sprite, Color glow) {
    return [sprite = std::move(sprite), glow](Node& node) {
        // Runs TileArt's builder on this same node, so a special moves like a plain tile; order 1
        // draws it over plain tiles at 0.
        TileArt(sprite, 1)(node);
        // This is the "Sprite" node that TileArt has just added. A child added before that call
        // would be taken in its place.
        Node& picture = *node.Children().front();

        ParticleSettings ring = Sparks(glow, 12, 1.6f, 0.3f);
        ring.shape = ParticleSettings::Shape::Ring;
        ring.extent = {0.45f, 0.45f};
        // Shorter than the preset's 0.6 s, so the last spark is gone within the 0.4 s that
        // overrideTime gives below.
        ring.life = {0.2f, 0.35f};
        ring.gravity = {};
        // In local space the sparks move along with the tile instead of staying where they were
        // thrown.
        ring.space = ParticleSettings::Space::Local;
        Node& selected = node.AddChild("Selected");
        auto& system = selected.Add<ParticleSystem>(ring, Sorting{SortingLayer::Effects, 1}, Blend::Additive);
        auto& effect = selected.Add<TrackedVFX>(&system);
        // Inactive, so that the ring does not burst as the tile appears, but when TileGraphicVFX
        // plays its Selected effect.
        selected.SetActive(false);
        node.Add<TileGraphicVFX>(
            &picture,
            std::vector<TileGraphicVFX::TileVFX>{
                {.fxType = TileGraphicVFX::VFXType::Selected, .vfxObject = effect, .overrideTime = 0.4f}});
    };
}

void Register(std::string name, NodeBuilder build) {
    Templates::Register(std::move(name), std::move(build));
}

} // namespace

void RegisterBoardTemplates() {
    Register("PuzzleTileGraphic", TileView);
    Register("GridDecoratorGraphic", DecoratorView);
    Register("TileScoreDisplay", ScorePopUp);
    Register("TileHint", HintMarker);

    for (const TileColorLook& color : kTileColorLooks) {
        const std::string name = color.name;
        Register("tile-" + name, TileArt("tiles/" + name + "/idle"));
        for (const std::string special : kSpecials) {
            Register("special-" + name + "-" + special,
                     SpecialArt("specials/" + name + "/" + special, color.spark));
        }
        Register("effect-burst-" + name,
                 Burst({Glow(color.spark, 1.4f, 0.3f), Sparks(color.spark, 14, 4, 0.45f)}));
    }
    // The colour clear also exists without a tile colour, so it stands outside the loop and brings
    // its own spark colour.
    Register("special-none-color-clear", SpecialArt("specials/none/color-clear", Color::Hex(0xfff3a0)));
    // Lives count from 1 and end both the template's name and its sprite's: "obstacle-plate-2"
    // shows "obstacles/plate-2". No template is registered for life 0.
    for (int life = 1; life <= 3; ++life) {
        for (const std::string obstacle : {"plate", "trash", "ice-cream", "homework"}) {
            Register(fmt::format("obstacle-{}-{}", obstacle, life),
                     TileArt(fmt::format("obstacles/{}-{}", obstacle, life)));
        }
        Register(fmt::format("decorator-jail-{}", life),
                 OverlayArt(fmt::format("decorators/jail-{}", life), 3));
        Register(fmt::format("decorator-lockbox-{}", life),
                 OverlayArt(fmt::format("decorators/lockbox-{}", life), 3));
        Register(fmt::format("decorator-glaze-{}", life),
                 OverlayArt(fmt::format("decorators/glaze-{}", life), -1));
    }
    // Fog has two lives where the other decorators have three, so level data must not ask for
    // "decorator-fog-3".
    for (int life = 1; life <= 2; ++life) {
        Register(fmt::format("decorator-fog-{}", life), FogArt(life));
    }
    Register("obstacle-multiplier", TileArt("obstacles/multiplier"));
    Register("item-tile", ItemArt);
    Register("drop-tile", TileArt("obstacles/seed-sack"));
    for (int piece = 0; piece < 16; ++piece) {
        // The number is padded to two digits in both names: piece 7 is "well-07" and shows
        // "edge-07". Code that asks for a piece must pad it in the same way.
        Register(fmt::format("well-{:02d}", piece), WellPiece(fmt::format("edge-{:02d}", piece)));
    }
    Register("well-gap", WellPiece("gap"));

    Register("effect-flash", Burst({Glow(Color::Hex(0xfff6c8), 2.2f, 0.25f), Sparks(kWhite, 10, 5, 0.4f)}));
    Register("effect-sweep-row", Sweep(true));
    Register("effect-sweep-column", Sweep(false));
    Register("effect-box-blast",
             Burst({Glow(Color::Hex(0xffd27a), 3.6f, 0.4f), Sparks(Color::Hex(0xffb347), 36, 7, 0.6f)}));
    // Two sets of sparks over one glow: the first flies at up to 8 and pulls ahead of the second
    // at up to 6, so the wave spreads in two fronts.
    Register("effect-color-wave",
             Burst({Glow(Color::Hex(0xe0c8ff), 5, 0.5f), Sparks(Color::Hex(0xff7ad9), 40, 8, 0.55f),
                    Sparks(Color::Hex(0x7ad3ff), 40, 6, 0.5f)}));
    Register("effect-combo", Burst({Glow(kWhite, 7, 0.5f), Sparks(Color::Hex(0xffe14a), 60, 9, 0.7f)}));
    Register("effect-shatter",
             Burst({Glow(Color::Hex(0xbfe9ff), 1.6f, 0.25f), Sparks(Color::Hex(0xdff4ff), 16, 4, 0.4f)}));
    Register("effect-puff",
             Burst({Glow(Color::Hex(0xf0ecff), 2.4f, 0.5f), Sparks(Color::Hex(0xe9e4f5), 12, 2, 0.8f)}));
    Register("effect-appear",
             Burst({Glow(Color::Hex(0xfff3a0), 1.8f, 0.35f), Sparks(Color::Hex(0xfff3a0), 12, 3, 0.4f)}));
    Register("effect-projectile", Projectile);
    Register("effect-swap-path", SwapPath);
    Register("effect-drag-trail", DragTrail);
}

} // namespace varelon
