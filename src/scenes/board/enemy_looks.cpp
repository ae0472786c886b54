/*
 * Makes the enemies' portraits, their projectiles and the flashes that open some attacks. One
 * table of names and glows drives the loop that registers a portrait and a bullet for each enemy;
 * the flashes, a second bullet and the gusts follow one by one with colours of their own. The
 * builders copy what they are given, since they run after registration has returned. EnemyLooks
 * hands out the same table, so other code can walk exactly the names that have templates.
 */
#include "scenes/board/enemy_looks.h"

#include "board_view/vfx/vfx_effects.h"
#include "board_view/vfx/vfx_path.h"
#include "platform/engine/templates.h"
#include "platform/render/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/ui_rect.h"
#include "scenes/board/board_effects.h"

#include <string>

namespace varelon {
namespace {

// A name here is part of two template names and of the portrait's sprite path, so a rename must
// reach the enemy data and the picture too. The order does not matter to the registration.
constexpr EnemyLook kLooks[] = {
    {"fizzwick", 0x6fd3ff},          {"sabrath", 0xffb13a},  {"mordarro", 0x9a7b5a},  {"dreadmire", 0x7fa36a},
    {"mrcoovet", 0xffe14a},          {"sandkhan", 0xe8c07a}, {"perfumina", 0xff8fd8}, {"patrolex", 0xff4a5e},
    {"gravolith-rematch", 0xb0a8c8}, {"inkmaul", 0x5a5aff},  {"silento", 0xd8d8ff},   {"mirrax", 0x7dffe0},
    {"signara", 0xc07dff},           {"galethra", 0x9fe8ff}, {"gravolith", 0x8b95d8}, {"clockrend", 0xffd27a},
};

NodeBuilder Portrait(std::string sprite) {
    return [sprite](Node& node) {
        // Fills its parent with no margin, so the frame that holds the portrait sets its size;
        // keepAspect below stops a frame of another shape from distorting the picture.
        UiRect::Of(node).Stretch({});
        auto& image = node.Add<Image>(SpriteRef(sprite));
        image.keepAspect = true;
        // Lets a press through to whatever lies under the portrait.
        image.takesHits = false;
    };
}

NodeBuilder Bullet(Color glow) {
    return [glow](Node& node) {
        ParticleSettings trail;
        trail.duration = 1;
        trail.loop = true;
        // With lives of up to 0.35 s, about 12 sparks trail the blob at once.
        trail.rate = 36;
        trail.life = {0.2f, 0.35f};
        trail.size = {0.25f, 0.45f};
        trail.sprites = {SpriteRef("ui/sparkle")};
        trail.colors = {glow, kWhite};
        trail.sizeOverLife = Keyframes<float>{{0, 1}, {1, 0}};
        node.AddChild("Trail").Add<ParticleSystem>(trail, Sorting{SortingLayer::Effects, 5}, Blend::Additive);

        Node& core = node.AddChild("Core");
        core.SetScale(0.9f);
        core.Add<SpriteRenderer>(SpriteRef("ui/glow"), Sorting{SortingLayer::Effects, 6}).color = glow;

        auto& path = node.Add<VFXPath>();
        path.Duration = 0.5f;
        // A few frames: the board changes as the blob lands.
        path.HitDuration = 0.08f;
        path.playbackSpace = VFXPath::CurveSpace::RandomRotation;
        // The arc rises to 1.1 halfway and is back at zero at the end, so the blob still lands on
        // its target.
        path.Deviations = {{VFXPath::CurveEffect::Y, Curve::Smooth({{0, 0}, {0.5f, 1.1f}, {1, 0}})}};
        path.HitVFX = {.assets = {BoardEffects::kHitFlash}};
    };
}

/// The enemy's own flash where its attack starts: a soft glow of its colour and a ring of its sparks.
/// `extent` stretches it into a gust along a row (x) or a column (y).
NodeBuilder AttackEffect(Color glow, Vec2 extent) {
    return [glow, extent](Node& node) {
        // An empty extent means a flash at one point, and any other a gust. This one test picks
        // the numbers below: {} gives one large glow and 18 fast sparks, while {4.5f, 0.3f} gives
        // 10 smaller glows and 48 slow sparks spread along the row.
        const bool gust = extent != Vec2{};
        ParticleSettings halo;
        halo.duration = 0.05f;
        halo.bursts = {{0, gust ? 10 : 1}};
        halo.life = 0.45f;
        halo.size = gust ? 1.6f : 2.6f;
        halo.sprites = {SpriteRef("ui/glow")};
        halo.colors = {glow};
        halo.sizeOverLife = Keyframes<float>{{0, 0.4f}, {0.3f, 1, Ease::Out}, {1, 1.2f}};
        halo.colorOverLife = Keyframes<Color>{{0, kWhite}, {1, Color{1, 1, 1, 0}}};
        ParticleSettings sparks;
        sparks.duration = 0.1f;
        sparks.bursts = {{0, gust ? 48 : 18}};
        sparks.life = {0.4f, 0.7f};
        // A gust's sparks are already spread over the line, so they only drift; a flash has to
        // throw its own outwards from one point.
        sparks.speed = gust ? ParticleSettings::Range{0.5f, 1.5f} : ParticleSettings::Range{2.5f, 5};
        sparks.size = {0.25f, 0.5f};
        sparks.spin = {-360, 360};
        sparks.rotation = {0, 360};
        sparks.drag = 2.5f;
        sparks.sprites = {SpriteRef("ui/sparkle")};
        sparks.colors = {glow, kWhite};
        sparks.sizeOverLife = Keyframes<float>{{0, 1}, {1, 0}};
        if (gust) {
            // Glow and sparks share one box, so they cover the same cells, and with no gravity the
            // line does not sag.
            for (ParticleSettings* layer : {&halo, &sparks}) {
                layer->shape = ParticleSettings::Shape::Box;
                layer->extent = extent;
                layer->gravity = {};
            }
            // The gust blows along its line.
            sparks.direction =
                extent.x > extent.y ? ParticleSettings::Range{-10, 10} : ParticleSettings::Range{80, 100};
        }
        // Orders 7 and 8 draw the flash over a bullet's trail at 5 and its core at 6, as the
        // bullet may start in the same place.
        auto& first = node.AddChild("Halo").Add<ParticleSystem>(halo, Sorting{SortingLayer::Effects, 7},
                                                                Blend::Additive);
        node.AddChild("Sparks").Add<ParticleSystem>(sparks, Sorting{SortingLayer::Effects, 8});
        node.Add<ParticleVFX>(&first);
    };
}

} // namespace

std::span<const EnemyLook> EnemyLooks() {
    // The table has static storage, so the span stays valid for the whole run and callers need not
    // copy it.
    return kLooks;
}

void RegisterEnemyTemplates() {
    for (const EnemyLook& look : kLooks) {
        // A string_view cannot be joined to a literal with +, so the name becomes a string first.
        const std::string name(look.name);
        Templates::Register("enemy-portrait-" + name, Portrait("enemies/" + name));
        Templates::Register("enemy-bullet-" + name, Bullet(Color::Hex(look.glow)));
    }
    // The enemies whose attack opens with a flash where it starts.
    Templates::Register("enemy-attack-inkmaul", AttackEffect(Color::Hex(0x5a5aff), {}));
    // This colour, like the Inkmaul's and Galethra's here, repeats the glow in kLooks; a change to
    // one must be made in both places.
    Templates::Register("enemy-attack-patrolex", AttackEffect(Color::Hex(0xff4a5e), {}));
    // Patrolex's siren flashes red and blue in turn.
    Templates::Register("enemy-bullet-patrolex-blue", Bullet(Color::Hex(0x4a7dff)));
    // Half the length of a 9-cell board, as the wind crosses the whole board.
    Templates::Register("enemy-wind-galethra-row", AttackEffect(Color::Hex(0x9fe8ff), {4.5f, 0.3f}));
    // The extent is longer in y, so AttackEffect aims the sparks at 80 to 100 degrees, up the
    // column, and not along x.
    Templates::Register("enemy-wind-galethra-column", AttackEffect(Color::Hex(0x9fe8ff), {0.3f, 4.5f}));
}

} // namespace varelon
