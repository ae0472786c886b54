/*
 * Makes the sparks that fly to and from a charm, and the settings that choose among them.
 * RegisterCharmTemplates files a charge projectile for each tile colour and one larger projectile
 * for the charm's own strike; CharmSettings then pairs each colour with its charge by name. Both
 * walk kTileColorLooks, so a new colour gains its template and its pairing together.
 */
#include "scenes/board/charm_looks.h"

#include "board_view/vfx/vfx_path.h"
#include "platform/engine/templates.h"
#include "platform/render/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/board/board_effects.h"
#include "scenes/board/tile_color_looks.h"

namespace varelon {
namespace {

// GUID of a SoundEffectData asset.
constexpr const char* kFireSound = "72eccddcb077be62a3356f5c35b85e42";

/// A glowing spark on a curved path, with a trail of sparkles behind it.
NodeBuilder Spark(Color color, float size, float duration, float bend) {
    return [=](Node& node) {
        ParticleSettings trail;
        trail.duration = 1;
        trail.loop = true;
        trail.rate = 40;
        trail.life = {0.2f, 0.4f};
        // The trail scales with the spark: a size of 1.5 gives sparkles from 0.45 to 0.825.
        trail.size = {size * 0.3f, size * 0.55f};
        trail.sprites = {SpriteRef("ui/sparkle")};
        trail.colors = {color, kWhite};
        trail.sizeOverLife = Keyframes<float>{{0, 1}, {1, 0}};
        node.AddChild("Trail").Add<ParticleSystem>(trail, Sorting{SortingLayer::Effects, 5}, Blend::Additive);

        Node& core = node.AddChild("Core");
        core.SetScale(size);
        core.Add<SpriteRenderer>(SpriteRef("ui/glow"), Sorting{SortingLayer::Effects, 6}).color = color;
        Node& heart = core.AddChild("Heart");
        // Relative to the core, whose scale it inherits: in a core of 1.5 the heart is 0.675 wide.
        heart.SetScale(0.45f);
        heart.Add<SpriteRenderer>(SpriteRef("ui/sparkle"), Sorting{SortingLayer::Effects, 7});

        auto& path = node.Add<VFXPath>();
        path.Duration = duration;
        path.HitDuration = 0.12f;
        path.playbackSpace = VFXPath::CurveSpace::RandomRotation;
        // `bend` is the arc's height at half time. The zeros at both ends keep the start and the
        // target exact, however large it is.
        path.Deviations = {{VFXPath::CurveEffect::Y, Curve::Smooth({{0, 0}, {0.5f, bend}, {1, 0}})}};
        path.HitVFX = {.assets = {BoardEffects::kHitFlash}};
    };
}

} // namespace

void RegisterCharmTemplates() {
    for (const TileColorLook& charge : kTileColorLooks) {
        Templates::Register(std::string("charm-charge-") + charge.name,
                            Spark(charge.spark, 0.55f, 0.45f, 0.8f));
    }
    // Spotwing's own red, bigger and slower, so the player sees where the specials will come.
    Templates::Register("charm-projectile", Spark(Color::Hex(0xff6f8e), 1.5f, 0.6f, 1.4f));
}

CharmEffectLoader::Settings CharmSettings() {
    CharmEffectLoader::Settings settings;
    for (const TileColorLook& charge : kTileColorLooks) {
        // The name must be joined just as in RegisterCharmTemplates, or the reference leads to no
        // template.
        settings.projectileByTileColor.push_back(
            {charge.color, TemplateRef(std::string("charm-charge-") + charge.name)});
    }
    settings.charmEffectSound = kFireSound;
    return settings;
}

} // namespace varelon
