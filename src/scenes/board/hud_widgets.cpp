/*
 * Builds the heads-up display's parts: the booster bar, the charm gauge, the ability button, and
 * the enemy's health meter and turn counter. Each builder lays out its nodes with the Kit and then
 * hands those that change in play to a component, mostly one that the caller passes in by
 * reference; nothing is kept here between calls. The glows around the charm and the enemy are
 * templates, which RegisterHudWidgetTemplates files under the names that the builders ask for. A
 * name changed on one side must be changed on the other.
 */
#include "scenes/board/hud_widgets.h"

#include "board_view/vfx/vfx_effects.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/templates.h"
#include "platform/render/particles/particle_system.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "scenes/board/board_sounds.h"
#include "scenes/board/tile_color_looks.h"
#include "scenes/kit/items.h"
#include "ui/hud/booster_widgets.h"
#include "ui/hud/charm_widgets.h"
#include "ui/hud/enemy_widgets.h"
#include "ui/tutorials/tutorial_focus.h"

#include <array>
#include <string>

namespace varelon {
namespace {

/// A booster on the bar: its item and its effect (GUIDs of BonusItem and PlayerBonusData), and its icon.
struct BarBooster {
    // Also names the nodes: "Bomb" is the button, and "BombSlot" the holder around it.
    const char* name;
    const char* itemID;
    const char* bonusID;
    const char* icon;
    /// The tutorial that lifts its slot; empty for none.
    const char* tutorial = "";
};

// The bar shows the boosters in this order. The array deduces its length, so a new booster takes
// just one more entry.
constexpr std::array kBarBoosters = {
    // "TutorialData/MalletSelect".
    BarBooster{"Mallet", Items::kMallet, "a2d662810ebe6aaf3122b86b9b515859", "ui/booster/mallet",
               "03c39614994cdb4281887c7ce638f324"},
    BarBooster{"Bomb", Items::kBomb, "0dcef87b47945d0a92cd6f74b5825089", "ui/booster/bomb"},
    BarBooster{"CrossBlast", Items::kCrossBlast, "928cac3997bceb01edf4d6be01c457fa", "ui/booster/crossblast"},
};

// GUIDs of VFXAsset and SoundEffectData assets.
constexpr const char* kCharmSurge = "d7cf09dadc639366a3e1b11061bad788";
constexpr const char* kHitSpark = "2e96f9ec2dcb10da5f8c775bd24255b1";
constexpr const char* kHitSound = "64721eb992a7fa2d2e4f19bebbaa8588";

// A clip's path, unlike the GUIDs above.
constexpr const char* kCharmReadyClip = "sounds/hud/charm-ready";

/// Sparks that circle the charm's ring while it is about to fire, in canvas units.
NodeBuilder CharmGlow(Color color) {
    return [color](Node& node) {
        // With playOnEnable off, the sparks wait until they are told to play; EnemyCharge leaves
        // that setting at its default. The ring's extent of 104 is about half of the gauge's 210,
        // which puts the sparks on the gauge's rim.
        ParticleSettings sparks{.playOnEnable = false,
                                .duration = 1,
                                .loop = true,
                                .rate = 26,
                                .space = ParticleSettings::Space::Local,
                                .shape = ParticleSettings::Shape::Ring,
                                .extent = {104, 104},
                                .life = {0.5f, 0.9f},
                                .speed = {10, 40},
                                .size = {22, 40},
                                .spin = {-180, 180},
                                .sprites = {SpriteRef("ui/sparkle")},
                                .colors = {color, kWhite}};
        // The sparks grow from a fifth of their size and shrink to nothing, so none pops in or out
        // while the glow loops.
        sparks.sizeOverLife = Keyframes<float>{{0, 0.2f}, {0.3f, 1}, {1, 0}};
        node.Add<ParticleSystem>(sparks, Sorting{SortingLayer::UI, 2}, Blend::Additive);
    };
}

/// The glow on the enemy's portrait before it acts, in world units: stronger when it acts next move.
NodeBuilder EnemyCharge(Color color, float strength) {
    return [color, strength](Node& node) {
        // `strength` scales the rate and the top speed: 1 gives 18 sparks a second at up to 1.2,
        // and 1.8 gives 32.4 at up to 2.16.
        ParticleSettings sparks{.duration = 1,
                                .loop = true,
                                .rate = 18 * strength,
                                .shape = ParticleSettings::Shape::Ring,
                                .extent = {0.9f, 0.9f},
                                .life = {0.5f, 0.8f},
                                .speed = {0.3f, 1.2f * strength},
                                .size = {0.2f, 0.45f},
                                .sprites = {SpriteRef("ui/sparkle")},
                                .colors = {color, kWhite}};
        sparks.sizeOverLife = Keyframes<float>{{0, 0.3f}, {0.4f, 1}, {1, 0}};
        // Order 40 keeps the glow under a hit's flash and sparks, at 50 and 51, when both show at
        // once.
        node.Add<ParticleSystem>(sparks, Sorting{SortingLayer::UI, 40}, Blend::Additive);
    };
}

/// A small flash on the enemy's meter at each hit, in world units and above the heads-up display.
void HitSpark(Node& node) {
    ParticleSettings flash{.duration = 0.05f,
                           .bursts = {{0, 1}},
                           .life = 0.3f,
                           .size = 1.4f,
                           .sprites = {SpriteRef("ui/glow")},
                           .colors = {Color::Hex(0xfff6c8)}};
    // For the size of 1.4 the flash opens at 0.56, is full at 30% of its life and ends at 1.68,
    // fading as it grows.
    flash.sizeOverLife = Keyframes<float>{{0, 0.4f}, {0.3f, 1, Ease::Out}, {1, 1.2f}};
    flash.colorOverLife = Keyframes<Color>{{0, kWhite}, {1, Color{1, 1, 1, 0}}};
    ParticleSettings sparks{.duration = 0.1f,
                            .bursts = {{0, 10}},
                            .life = {0.25f, 0.45f},
                            .speed = {1.5f, 4},
                            .size = {0.15f, 0.3f},
                            .spin = {-360, 360},
                            .sprites = {SpriteRef("ui/sparkle")},
                            .colors = {Color::Hex(0xffe14a), kWhite},
                            .drag = 2.5f};
    sparks.sizeOverLife = Keyframes<float>{{0, 1}, {1, 0}};
    auto& first =
        node.AddChild("Flash").Add<ParticleSystem>(flash, Sorting{SortingLayer::UI, 50}, Blend::Additive);
    node.AddChild("Sparks").Add<ParticleSystem>(sparks, Sorting{SortingLayer::UI, 51});
    node.Add<ParticleVFX>(&first);
}

/// The burst over the charm gauge when a booster fills the charm at once, in world units. It is drawn above
/// the heads-up display, which covers the board's own effects.
void CharmSurge(Node& node) {
    ParticleSettings glow{.duration = 0.05f,
                          .bursts = {{0, 1}},
                          .life = 0.6f,
                          .size = 3.2f,
                          .sprites = {SpriteRef("ui/glow")},
                          .colors = {Color::Hex(0xffe98a)}};
    glow.sizeOverLife = Keyframes<float>{{0, 0.3f}, {0.3f, 1, Ease::Out}, {1, 1.3f}};
    glow.colorOverLife = Keyframes<Color>{{0, kWhite}, {1, Color{1, 1, 1, 0}}};
    // Four times the sparks of a hit, faster and longer lived, so that filling the charm stands
    // out from an ordinary strike.
    ParticleSettings sparks{.duration = 0.1f,
                            .bursts = {{0, 40}},
                            .life = {0.45f, 0.8f},
                            .speed = {2, 6},
                            .size = {0.25f, 0.5f},
                            .rotation = {0, 360},
                            .spin = {-360, 360},
                            .sprites = {SpriteRef("ui/sparkle")},
                            .colors = {Color::Hex(0xffd83a), Color::Hex(0xff6a8a), kWhite},
                            .gravity = {0, -3},
                            .drag = 2};
    sparks.sizeOverLife = Keyframes<float>{{0, 1}, {1, 0}};
    auto& first =
        node.AddChild("Glow").Add<ParticleSystem>(glow, Sorting{SortingLayer::UI, 50}, Blend::Additive);
    node.AddChild("Sparks").Add<ParticleSystem>(sparks, Sorting{SortingLayer::UI, 51});
    node.Add<ParticleVFX>(&first);
}

// Returns a holder of fixed size with the button centred in it, so the bar lays out equal boxes
// whatever the button's art measures. The ItemEffectButton therefore sits on a child of the
// result, where BoosterBar has to look for it.
Widget<> BoosterSlot(Kit& kit, const BarBooster& booster) {
    const auto slot = kit.SlotButton(booster.name, booster.icon);
    // A gold frame beats round the slot while the booster runs, under the count.
    const auto highlight = kit.Picture("ui/booster/armed").Named("Active").Size({200, 204}).Hidden();
    // The beat starts and ends at 0.96, so the loop has no jump where it wraps round at 0.7 s.
    highlight.GetNode().Add<Animator>().AddState(
        "Beat", AnimationClip()
                    .Scale(highlight, {{0, 0.96f}, {0.35f, 1.06f, Ease::InOut}, {0.7f, 0.96f, Ease::InOut}})
                    .Loop());
    // "0" stands until the button writes the real quantity.
    const auto count = kit.Badge("0").Named("Count");
    const auto buy = kit.Icon("ui/icon/plus-badge", 64).Named("Buy").Hidden();
    // The count and the plus badge share the lower right corner and would overlap if both were
    // shown, so the badge starts hidden.
    slot.Add(highlight, count, buy);
    highlight.At(Align::kCenter);
    count.At(Align::kBottomRight, {-16, 26});
    buy.At(Align::kBottomRight, {-12, 22});
    const auto holder = kit.Box(std::string(booster.name) + "Slot").Size({152, 156}).Add(slot);
    slot.At(Align::kCenter);

    // The component gets the two GUIDs and the layers that it switches: the count, the plus badge
    // and the gold frame. It must have them before the first press, so they are set in the same
    // place as the click handler.
    auto& button = slot.GetNode().Add<ItemEffectButton>();
    button.itemID = booster.itemID;
    button.bonusID = booster.bonusID;
    button.quantityText = *count;
    button.availableLayer = count.GetNode();
    button.canBuyLayer = buy.GetNode();
    button.ActiveVFXLayer = highlight.GetNode();
    slot->clicked.Add(button, &ItemEffectButton::ActivateItem);
    // Tests the first character: an entry without a tutorial keeps the empty default, which ends
    // at once. The field must not be null, as it is read without a check. Of the three boosters,
    // the mallet alone gets a focus.
    if (*booster.tutorial) {
        slot.GetNode().Add<TutorialFocus>().SetFocus(booster.tutorial, &*slot, TutorialFocusType::Hand, 0);
    }
    return holder;
}

} // namespace

Widget<> BoosterBar(Kit& kit, PremiumItemDisplay& display) {
    const auto row = kit.Row({}, 18).Named("Boosters");
    for (const BarBooster& booster : kBarBoosters) {
        const auto slot = BoosterSlot(kit, booster);
        row.Add(slot);
        // The search result is dereferenced at once, which holds because BoosterSlot has just
        // added the component under this holder; IncludeInactive finds it even on a node that is
        // switched off.
        display.itemButtons.emplace_back(
            *slot.GetNode().GetInChildren<ItemEffectButton>(Search::IncludeInactive));
    }
    // Wide enough to hide the whole bar: three holders of 152 and two gaps of 18 make 492, within
    // the cover's 520.
    const auto cover = kit.Picture("ui/round/disabled").Named("Unavailable").Size({520, 150}).Hidden();
    cover->color = kWhite.WithAlpha(0.85f);
    // The cover takes the presses itself, so that no booster under it can be used while it shows.
    cover->takesHits = true;
    cover.Add(kit.Icon("ui/icon/lock", 96).At(Align::kCenter));
    // Added after the slots, so that it lies on top of them.
    row.Add(cover);
    cover.At(Align::kCenter);
    display.unavailableObject = cover.GetNode();
    return {row.GetNode(), UiRect::Of(row.GetNode())};
}

Widget<> CharmGauge(Kit& kit, BoonsparkDisplay& display) {
    // The gauge is a fixed outer box and the panel inside it holds all that is drawn. The display
    // gets the panel, so it can hide or move the picture while the gauge keeps its place in the
    // layout.
    const auto gauge = kit.Box("CharmGauge").Size({210, 210});
    const auto panel = kit.Box("CharmPanel").Size({210, 210});
    const auto track = kit.Picture("ui/charm/ring-track").Named("Track").Size({210, 210}).At(Align::kCenter);
    const auto ring = kit.Picture("ui/charm/ring").Named("Fill").Size({210, 210}).At(Align::kCenter);
    ring->fill = Fill::Clockwise;
    // The ring starts empty and fills clockwise as this value rises.
    ring->fillAmount = 0;
    const auto portrait = kit.Icon("charms/spotwing/icon", 128).Named("Charm").At(Align::kCenter, {0, 10});
    // Boxes of no size draw nothing; this one and the next two only mark the points where the
    // glows are attached and the projectiles start.
    const auto normal = kit.Box("Glow").Size({0, 0}).At(Align::kCenter);
    const auto boss = kit.Box("BossGlow").Size({0, 0}).At(Align::kCenter);
    const auto spawn = kit.Box("ProjectileSpawn").Size({0, 0}).At(Align::kCenter);
    // The charge sits on the ring's foot, where it reads over any board.
    const auto count = kit.Text("0/0", {42, Theme::Outlined(Theme::kNight)}).Named("Charge").Size({180, 56});
    count->format.wrap = false;
    // The count is added last, so that its digits lie over the ring and the portrait.
    panel.Add(track, ring, portrait, normal, boss, spawn, count);
    count.At(Align::kBottom, {0, 30});
    gauge.Add(panel);
    panel.At(Align::kCenter);

    // The sound hangs from the gauge and not from the panel, so hiding the panel does not switch
    // its node off. Nothing starts it here; it loops, so the display has to stop it as well.
    auto& sound = gauge.GetNode().AddChild("ReadySound").Add<AudioSource>();
    sound.clip = AudioClipRef(kCharmReadyClip);
    sound.loop = true;

    display.charmPanel = panel.GetNode();
    display.fillImage = *ring;
    display.charmImage = *portrait;
    display.charmText = *count;
    display.vfxAnchorNormal = normal.GetNode();
    display.vfxAnchorBoss = boss.GetNode();
    display.charmReadySfx = sound;
    display.chargeSound = BoardSounds::Of(BoardSounds::kCharmCharge);
    display.ProjectileSpawnPoint = spawn.GetNode();
    // Gives every tile colour a style, so a charm of any of them finds one. The glow's name must
    // match the one registered below, where it takes the same charmBar colour as the style.
    for (const TileColorLook& tone : kTileColorLooks) {
        display.CharmStyles.push_back({.CharmType = tone.color,
                                       .CharmColor = tone.charmBar,
                                       .TextColor = tone.charmText,
                                       .VFX = TemplateRef(std::string("hud-charm-glow-") + tone.name)});
    }
    display.boosterVFX.assets = {kCharmSurge};
    return gauge;
}

Widget<> AbilityButton(Kit& kit, PlayerAbilityButton& ability) {
    const auto button = kit.SlotButton("Ability", "ui/round/gold");
    ability.button = *button;
    // The slot's plate comes first, its picture after it.
    ability.image = button.GetNode().GetAllInChildren<Image>(Search::IncludeInactive).back();
    // The picture empties as the uses run out: none, then one to three.
    ability.turnSprites = {SpriteRef("ui/round/disabled"), SpriteRef("ui/round/gold"),
                           SpriteRef("ui/round/green"), SpriteRef("ui/round/pink")};
    button->clicked.Add(ability, &PlayerAbilityButton::Activate);
    return {button.GetNode(), UiRect::Of(button.GetNode())};
}

Widget<> EnemyHealthMeter(Kit& kit, EnemyHealthDisplay& display) {
    const auto meter = kit.Box("EnemyHealth").Size({180, 150});
    const auto caption =
        kit.Text("$Hud_EnemyHealth", Theme::kCaption.Sized(36)).Named("Caption").Size({180, 44});
    const auto bar = kit.Meter("HealthMeter", Tone::Green).Size({180, 48});
    // A white picture shows a tint as it is, where the green one would mix with it.
    bar->sprite = SpriteRef("ui/meter/white");
    // The sparks' anchor sits 24 units in from the bar's right end and moves with the bar, as its
    // child.
    const auto spark = kit.Box("HitSpark").Size({0, 0}).At(Align::kRight, {-24, 0});
    bar.Add(spark);
    // Only the colours that hit harder in this battle are shown.
    const auto icons = kit.Row({}, 4).Named("BonusColors");
    meter.Add(caption.At(Align::kTop, {0, -22}), bar.At(Align::kCenter, {0, 6}),
              icons.At(Align::kBottom, {0, 22}));

    display.healthDisplayParent = meter.GetNode();
    display.meterFill = *bar;
    display.hitSparkParent = spark.GetNode();
    display.hitSpark.assets = {kHitSpark};
    display.hitSparkSound = SoundGroup(kHitSound);
    // Makes a hidden icon for each tile colour in advance and pairs it with its colour, so the
    // display only has to switch icons on and none is built during the battle.
    for (const TileColorLook& tone : kTileColorLooks) {
        const auto icon =
            kit.Icon(std::string("board/tiles/") + tone.name + "/idle", 36).Named(tone.name).Hidden();
        icons.Add(icon);
        display.attackZuviIcons.push_back({.color = tone.color, .icon = icon.GetNode()});
    }
    return meter;
}

Widget<> EnemyTurnCounter(Kit& kit, EnemyTurnDisplay& display) {
    const auto counter = kit.Box("EnemyTurns").Size({140, 180});
    const auto frame =
        kit.Picture("ui/round/purple").Named("Portrait").Size({130, 130}).At(Align::kTop, {0, -65});
    // The anchor of 104 leaves a rim of 13 around it in the frame of 130. An enemy's portrait
    // stretches to its parent, so this box decides how large it is drawn.
    const auto anchor = kit.Box("PortraitAnchor").Size({104, 104}).At(Align::kCenter, {0, 4});
    frame.Add(anchor);
    // The moves left before the enemy acts, on the portrait's foot.
    const auto turns = kit.Text("", {60, Theme::Outlined(Theme::kNight)})
                           .Named("Turns")
                           .Size({120, 70})
                           .At(Align::kBottom, {0, 30});
    turns->format.wrap = false;
    const auto spawn = kit.Box("ProjectileSpawn").Size({0, 0}).At(Align::kCenter, {0, 20});
    // The number is added after the frame, so that it is drawn over the portrait.
    counter.Add(frame, turns, spawn);

    display.turnCounterLabel = *turns;
    display.portraitAnchor = anchor.GetNode();
    // The digit is the number of moves left before the enemy acts, so "hud-enemy-charge-1" is the
    // stronger glow, with a strength of 1.8 against 1.
    display.charged2Vfx = TemplateRef("hud-enemy-charge-2");
    display.charged1Vfx = TemplateRef("hud-enemy-charge-1");
    display.ProjectileSpawnPoint = spawn.GetNode();
    return counter;
}

// The charm and enemy glows are reached by name from the builders above. The surge and the hit
// spark are not: the displays hold GUIDs of effect assets for those, so their names here must
// agree with the data.
void RegisterHudWidgetTemplates() {
    for (const TileColorLook& tone : kTileColorLooks)
        Templates::Register(std::string("hud-charm-glow-") + tone.name, CharmGlow(tone.charmBar));
    Templates::Register("hud-enemy-charge-2", EnemyCharge(Color::Hex(0xffe14a), 1));
    Templates::Register("hud-enemy-charge-1", EnemyCharge(Color::Hex(0xff4a5e), 1.8f));
    Templates::Register("hud-charm-surge", CharmSurge);
    Templates::Register("hud-hit-spark", HitSpark);
}

} // namespace varelon
