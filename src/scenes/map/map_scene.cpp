#include "scenes/map/map_scene.h"

#include "ads/banner_placement.h"
#include "content/audio/music_on_load.h"
#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "flow/map/map_intro_sequence.h"
#include "flow/notifications/review_requester.h"
#include "flow/promotions/promo_display.h"
#include "flow/tutorials/organic_tutorial_manager.h"
#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/render/camera.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/rect_mask.h"
#include "platform/widgets/ui_group.h"
#include "scenes/kit/items.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/tap_feedback.h"
#include "scenes/level_start/level_start_panels.h"
#include "scenes/map/map_lands.h"
#include "scenes/map/map_panels.h"
#include "scenes/map/options_panels.h"
#include "scenes/map/social_panels.h"
#include "scenes/map/store_panels.h"
#include "scenes/scenery/frieze.h"
#include "scenes/tutorials/tutorial_overlay.h"
#include "ui/map/main_screen_panel.h"
#include "ui/map/map_loader.h"
#include "ui/map/map_node.h"
#include "ui/menu/main_menu.h"
#include "ui/player/player_widgets.h"
#include "ui/screens/screen_view_tracker.h"
#include "ui/tutorials/tutorial_focus.h"
#include "ui/wallet/currency_displays.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace varelon {
namespace {

constexpr const char* kMapMusic = "d4a0c7e2b93f4e61a8b5c2f7e1d09a36";
constexpr const char* kFinalStarSound = "a3d91c6e7f2b4085b1e4c9d0f6a2378e";
constexpr const char* kLevelOpenSound = "e71b0d3c5a9f48e2a6c4b8d1f0e3a952";
constexpr const char* kHeartGainedSound = "6a5b3cb1b0bc42eda3265a6aff631219";
constexpr const char* kHeartLostSound = "634e41979cee454da1fa451af7888219";
/// Beyond the banner's own height, what the footer moves up when a banner shows.
constexpr float kBannerRoom = 120;
/// The tutorial that shows the way to a heart for a video; until it has been seen, the heart does not glow.
/// "TutorialData/OutOfHearts", "TutorialData/MapHomeButton" and "TutorialMoments/Map".
constexpr const char* kWatchForHeartTutorial = "e93a7766ad0f0ee5062b282a9e2995cc";
constexpr const char* kFocusLevelTutorial = "608e73a56a6aa93d07e65a3bda0d2e38";
/// "TutorialData/MapShopButton".
constexpr const char* kShopTutorial = "f0634e1fd22845328602fcb3745d5958";
/// "TutorialData/MapInventoryButton" and "TutorialData/MapStoryButton".
constexpr const char* kInventoryTutorial = "f5a471afd424406983ec2ebb3fea789a";
constexpr const char* kStoryTutorial = "cd1756acf46a4160921f3c726ba48b55";
constexpr const char* kMapTutorialMoments = "4f91397c1b546a45e708f7cda6cadfdc";

constexpr const char* kFocusTemplate = "MapNodeFocus";
constexpr const char* kUnlockTemplate = "MapLevelUnlock";
constexpr const char* kStarBurstTemplate = "MapStarBurst";
constexpr const char* kFinalStarBurstTemplate = "MapFinalStarBurst";
constexpr const char* kFlyingGemTemplate = "MapFlyingGem";
constexpr const char* kNodeTemplate = "MapLevelNode";
constexpr const char* kHeaderSparkleTemplate = "MapHeaderSparkle";
constexpr const char* kFooterSparkleTemplate = "MapFooterSparkle";

/// "Map/Orchard": the orchard's levels and where they lie on the road.
constexpr const char* kOrchardMap = "b904beff541ca8a444ae0357c6852d74";
constexpr float kNodeSize = 190;
/// Half of one bend of the road: the rise from one level to the next.
constexpr float kNodeGap = 360;
/// The road's bends, and the ground under them, repeat every this much.
constexpr float kBendHeight = 720;
/// How far the road and its land go on past the last level, and the sky over them.
constexpr float kEndRoom = 560;
constexpr float kSkyHeight = 1150;
/// The middle of a land's name board, beside its first level on the side away from the road.
constexpr Vec2 kSignOffset{530, -110};

struct LandLook {
    const char* name;
    Color ground;
    const char* tile;
};

constexpr LandLook kLands[] = {
    {"$Map_Land_Orchard", Color::Hex(0x8fd15f), "map/grass"},
    {"$Map_Land_Harbour", Color::Hex(0x4fb6e0), "map/harbour/ground"},
    {"$Map_Land_Peak", Color::Hex(0xeaf3fb), "map/peak/ground"},
};

const LandLook& Look(Land land) {
    return kLands[static_cast<std::size_t>(land)];
}

/// How a piece of scenery moves while the map is open.
enum class Motion { Still, Sway, Bob, Glide, Twinkle };

struct Prop {
    const char* sprite;
    /// Across from the middle of the map, and up from the foot of a bend of the road.
    Vec2 place;
    float scale;
    Motion motion = Motion::Still;
};

/// What stands beside each bend of the road in a land, the near ones first. Those beyond 540 across are seen
/// on wide screens only, so that a wide window shows the land and not a bare ground.
constexpr Prop kOrchardProps[] = {
    {"orchard/apple-tree", {400, -200}, 0.55f, Motion::Sway},
    {"orchard/orange-tree", {-420, 180}, 0.5f, Motion::Sway},
    {"orchard/apple-tree", {-780, -120}, 0.6f, Motion::Sway},
    {"orchard/orange-tree", {760, 150}, 0.55f, Motion::Sway},
    {"orchard/apple-tree", {1180, -260}, 0.62f, Motion::Sway},
    {"orchard/orange-tree", {-1200, 220}, 0.58f, Motion::Sway},
    {"orchard/apple-tree", {-1560, -60}, 0.55f, Motion::Sway},
    {"orchard/orange-tree", {1560, 260}, 0.6f, Motion::Sway},
};
constexpr Prop kHarbourProps[] = {
    {"map/harbour/boat", {-470, 60}, 0.62f, Motion::Bob},
    {"map/harbour/crates", {330, -250}, 0.7f},
    {"map/harbour/boat", {480, 250}, 0.55f, Motion::Bob},
    {"map/harbour/gull", {-300, 290}, 0.7f, Motion::Glide},
    {"map/harbour/boat", {-860, -180}, 0.7f, Motion::Bob},
    {"map/harbour/boat", {900, -60}, 0.66f, Motion::Bob},
    {"map/harbour/gull", {760, 300}, 0.6f, Motion::Glide},
    {"map/harbour/boat", {-1300, 200}, 0.6f, Motion::Bob},
    {"map/harbour/boat", {1350, 180}, 0.72f, Motion::Bob},
    {"map/harbour/gull", {-1150, -260}, 0.7f, Motion::Glide},
};
constexpr Prop kPeakProps[] = {
    {"map/peak/pine", {420, -210}, 0.62f, Motion::Sway},
    {"map/peak/rock", {-440, 190}, 0.6f},
    {"map/peak/pine", {-450, -20}, 0.5f, Motion::Sway},
    {"map/peak/rock", {440, 260}, 0.45f},
    {"map/peak/pine", {-800, -150}, 0.7f, Motion::Sway},
    {"map/peak/pine", {820, 120}, 0.66f, Motion::Sway},
    {"map/peak/rock", {1150, -220}, 0.7f},
    {"map/peak/pine", {-1220, 220}, 0.7f, Motion::Sway},
    {"map/peak/pine", {1500, 230}, 0.64f, Motion::Sway},
    {"map/peak/rock", {-1550, -200}, 0.6f},
};
/// The stars that come out over the upper slopes and the summit.
constexpr Prop kNightProps[] = {
    {"map/peak/star", {-330, 250}, 0.7f, Motion::Twinkle},
    {"map/peak/star", {480, -100}, 0.5f, Motion::Twinkle},
    {"map/peak/star", {-500, -260}, 0.6f, Motion::Twinkle},
    {"map/peak/star", {-900, 40}, 0.8f, Motion::Twinkle},
    {"map/peak/star", {860, 290}, 0.6f, Motion::Twinkle},
    {"map/peak/star", {1300, -160}, 0.7f, Motion::Twinkle},
    {"map/peak/star", {-1400, 300}, 0.6f, Motion::Twinkle},
};

std::span<const Prop> PropsOf(Land land) {
    switch (land) {
    case Land::Orchard:
        return kOrchardProps;
    case Land::Harbour:
        return kHarbourProps;
    case Land::Peak:
        return kPeakProps;
    }
    return {};
}

/// Night falls over the upper half of the peak: 0 below it, 1 at the summit.
constexpr Color kNight = Color::Hex(0x7784c4);

Color Dusk(float night) {
    return Color{} + (kNight - Color{}) * std::clamp(night, 0.0f, 1.0f);
}

/// Puts the middle of a piece at a point of the road, which runs up from the bottom of the map.
Node& OnRoad(Node& piece, Vec2 size, Vec2 place) {
    UiRect::Of(piece).SetAnchors(Align::kCenter, Align::kCenter).SetSize(size).SetAnchoredPosition(place);
    return piece;
}

/// A picture of the scenery at its native size, standing where its own pivot says.
Widget<Image> Standing(Kit& kit, Node& parent, const char* sprite, Vec2 place, float scale) {
    const auto picture = kit.Picture(sprite);
    picture->takesHits = false;
    picture->GetRect().SetPivot(picture->sprite.Pivot());
    picture.GetNode().SetParent(parent);
    UiRect::Of(picture).SetAnchors(Align::kCenter, Align::kCenter).SetAnchoredPosition(place);
    picture.GetNode().SetScale(scale);
    return picture;
}

/// Gives a prop its motion; `phase` keeps neighbours out of step.
void Move(Node& piece, Motion motion, float phase) {
    const Vec2 at = UiRect::Of(piece).AnchoredPosition();
    const float scale = piece.Scale().x;
    switch (motion) {
    case Motion::Still:
        return;
    case Motion::Sway:
        Animated(piece,
                 AnimationClip().Rotation(piece, {{0, -1}, {2 + phase, 1}, {4 + 2 * phase, -1}}).Loop());
        return;
    case Motion::Bob:
        Animated(piece,
                 AnimationClip()
                     .Position(piece, {{0, at},
                                       {1.4f + phase, at + Vec2{0, 10}, Ease::InOut},
                                       {2.8f + 2 * phase, at, Ease::InOut}})
                     .Rotation(piece,
                               {{0, -2}, {1.6f + phase, 2, Ease::InOut}, {3.2f + 2 * phase, -2, Ease::InOut}})
                     .Loop());
        return;
    case Motion::Glide:
        Animated(piece, AnimationClip()
                            .Position(piece, {{0, at},
                                              {3 + phase, at + Vec2{160, 40}, Ease::InOut},
                                              {6 + 2 * phase, at, Ease::InOut}})
                            .Stretch(piece, {{0, Vec2{scale, scale}},
                                             {0.3f, Vec2{scale, scale * 0.7f}, Ease::InOut},
                                             {0.6f, Vec2{scale, scale}, Ease::InOut}})
                            .Loop());
        return;
    case Motion::Twinkle:
        Animated(piece, AnimationClip()
                            .Scale(piece, {{0, scale * 0.5f},
                                           {0.8f + phase, scale, Ease::InOut},
                                           {1.6f + 2 * phase, scale * 0.5f, Ease::InOut}})
                            .Rotation(piece, {{0, 0}, {1.6f + 2 * phase, 40}})
                            .Loop());
        return;
    }
}

/// Lays the road and the lands along it once the map's levels stand, so that the map is as long as its
/// levels; and shows each land's name as it comes into view.
class MapScenery final : public Component {
public:
    Handle<MapLoader> loader;
    Handle<Node> road;
    Handle<UiRect> content;

private:
    void Update() override {
        if (!laid) {
            if (!loader || !loader->IsDone() || !road || !content) return;
            Lay();
            laid = true;
        }
        RevealNames();
    }

    std::vector<Vec2> LevelPlaces() const {
        std::vector<Vec2> places;
        if (const Node* levels = loader->nodeParent.Get()) {
            for (const auto& level : levels->Children()) {
                if (const auto* rect = level->Get<UiRect>()) places.push_back(rect->AnchoredPosition());
            }
        }
        return places;
    }

    void Lay() {
        std::vector<Vec2> places = LevelPlaces();
        // A map without levels still shows a little of the orchard under its sky.
        if (places.empty()) places.push_back({-240, 300});
        const std::vector<LandStretch> lands = LandsOf(places, kNodeGap, kEndRoom);
        const float skyFoot = lands.back().top;
        content->SetSizeDelta({0, skyFoot + kSkyHeight});

        Node& ground = road->AddChild("Ground");
        ground.SetSiblingIndex(0);
        UiRect::Of(ground).SetAnchors(Align::kCenter, Align::kCenter).SetSize({0, 0});
        Kit kit(ground);
        for (const LandStretch& land : lands)
            Ground(ground, land);
        // On the peak the road ends at the observatory's door; lower down it runs on behind the hills.
        const LandStretch& last = lands.back();
        Road(kit, ground, places.front(),
             last.land == Land::Peak ? BendAt(last, last.lastLevel.y + kNodeGap).y + 40 : skyFoot + 200);
        for (std::size_t i = 0; i < lands.size(); ++i) {
            Props(kit, ground, lands[i]);
            if (lands[i].land == Land::Harbour) Lighthouse(kit, ground, lands[i]);
            if (i + 1 < lands.size()) Crossing(kit, ground, lands[i], lands[i + 1]);
        }
        Summit(kit, ground, lands.back(), skyFoot);
        for (const LandStretch& land : lands)
            Sign(kit, ground, land);
    }

    /// The land's own ground, across the whole width, and its pattern under the road.
    static void Ground(Node& ground, const LandStretch& land) {
        const LandLook& look = Look(land.land);
        for (float y = land.foot; y < land.top; y += kBendHeight) {
            const float height = std::min(kBendHeight, land.top - y);
            const Color tint = land.land == Land::Peak ? Dusk(NightAt(land, y)) : Color{};
            Node& band = ground.AddChild("Land");
            band.Add<Image>(look.ground * tint).takesHits = false;
            OnRoad(band, {8000, height}, {0, y + height / 2});
            Node& tile = ground.AddChild("Tile");
            auto& image = tile.Add<Image>(SpriteRef(look.tile), tint);
            image.takesHits = false;
            image.fillAmount = height / kBendHeight;
            image.fill = Fill::FromBottom;
            OnRoad(tile, {1080, kBendHeight}, {0, y + kBendHeight / 2});
        }
    }

    static float NightAt(const LandStretch& land, float y) {
        const float middle = (land.foot + land.top) / 2;
        return (y - middle) / std::max(land.top - middle, 1.0f);
    }

    /// The road winds from below the foot of the map through every level, and stops at `end`.
    static void Road(Kit& kit, Node& ground, Vec2 firstLevel, float end) {
        // A bend starts at a level on the left; the first level may be on either side.
        const float start = firstLevel.x < 0 ? firstLevel.y : firstLevel.y - kNodeGap;
        for (float y = start - kBendHeight; y < end; y += kBendHeight) {
            const auto piece = kit.Picture("map/road");
            piece->takesHits = false;
            Node& bend = ground.AddChild("Bend");
            piece.GetNode().SetParent(bend);
            OnRoad(bend, {1080, kBendHeight}, {0, y + kBendHeight / 2});
            UiRect::Of(piece).Stretch();
            piece->fillAmount = std::clamp((end - y) / kBendHeight, 0.0f, 1.0f);
            piece->fill = Fill::FromBottom;
        }
    }

    /// Where the road is vertical, on the left or right, nearest to a height.
    static Vec2 BendAt(const LandStretch& land, float y) {
        const float steps = std::round((y - land.firstLevel.y) / kNodeGap);
        const bool sameSide = static_cast<long>(steps) % 2 == 0;
        return {sameSide ? land.firstLevel.x : -land.firstLevel.x, land.firstLevel.y + steps * kNodeGap};
    }

    static void Props(Kit& kit, Node& ground, const LandStretch& land) {
        const std::span<const Prop> props = PropsOf(land.land);
        float phase = 0;
        int bendIndex = 0;
        for (float y = land.firstLevel.y - kNodeGap / 2; y < land.lastLevel.y + kNodeGap; y += kBendHeight) {
            // Every other bend is mirrored, so that the land does not look tiled.
            const float mirror = bendIndex++ % 2 == 0 ? 1.0f : -1.0f;
            const float night = land.land == Land::Peak ? NightAt(land, y) : 0;
            for (const Prop& prop : props) {
                const Vec2 at{prop.place.x * mirror, y + kNodeGap / 2 + prop.place.y};
                if (!Clear(land, at)) continue;
                auto picture = Standing(kit, ground, prop.sprite, at, prop.scale);
                picture->color = Dusk(night);
                if (prop.motion == Motion::Glide && mirror < 0) picture.GetNode().SetScale(prop.scale);
                Move(picture, prop.motion, phase);
                phase = std::fmod(phase + 0.37f, 1.3f);
            }
            if (night <= 0) continue;
            for (const Prop& star : kNightProps) {
                auto picture = Standing(kit, ground, star.sprite,
                                        {star.place.x * mirror, y + kNodeGap / 2 + star.place.y},
                                        star.scale * std::min(night * 1.5f, 1.0f));
                Move(picture, star.motion, phase);
                phase = std::fmod(phase + 0.29f, 1.1f);
            }
        }
    }

    /// Whether a prop may stand there: inside its own land, and not behind the land's name.
    static bool Clear(const LandStretch& land, Vec2 at) {
        if (at.y < land.foot + 80 || at.y > land.top - 80) return false;
        const Vec2 sign = SignPlace(land);
        return std::abs(at.x - sign.x) > 330 || at.y < sign.y - 80 || at.y > sign.y + 300;
    }

    static Vec2 SignPlace(const LandStretch& land) {
        const float side = land.firstLevel.x < 0 ? 1.0f : -1.0f;
        return {land.firstLevel.x + side * kSignOffset.x, land.firstLevel.y + kSignOffset.y};
    }

    /// The lighthouse stands at the edge of the quay, two bends below the harbour's last level, and sweeps
    /// its light over the water.
    static void Lighthouse(Kit& kit, Node& ground, const LandStretch& land) {
        const Vec2 bend =
            BendAt(land, std::max(land.lastLevel.y - 3 * kNodeGap, land.firstLevel.y + kNodeGap));
        const Vec2 foot{bend.x < 0 ? 470.0f : -470.0f, bend.y - 200};
        const auto beam = Standing(kit, ground, "map/harbour/beam", foot + Vec2{0, 424}, 1);
        const float across = foot.x > 0 ? 180.0f : 0.0f;
        Animated(beam, AnimationClip()
                           .Rotation(beam, {{0, across - 35},
                                            {4, across + 35, Ease::InOut},
                                            {8, across - 35, Ease::InOut}})
                           .Loop());
        Standing(kit, ground, "map/harbour/lighthouse", foot, 0.8f);
        // The beam shines out from the lamp, over the tower.
        beam.GetNode().SetSiblingIndex(ground.Children().size() - 1);
    }

    /// The landmark in the gap between two lands, where the road leaves one and enters the next.
    static void Crossing(Kit& kit, Node& ground, const LandStretch& below, const LandStretch& above) {
        if (above.land == Land::Harbour) {
            // The orchard ends at a river, and the road crosses it on a bridge.
            const Vec2 bend = BendAt(below, below.lastLevel.y + kNodeGap);
            const auto river = kit.Box("River");
            river.GetNode().SetParent(ground);
            UiRect::Of(river)
                .SetAnchors(Align::kCenter, Align::kCenter)
                .SetSize({8000, 0})
                .SetAnchoredPosition({0, bend.y});
            river.GetNode().Add<Frieze>(Kit::Builder([](Kit& copy) {
                                            const auto water =
                                                copy.Picture("map/harbour/river").At(Align::kCenter);
                                            water->takesHits = false;
                                        }),
                                        1080.0f);
            Standing(kit, ground, "map/harbour/bridge", bend, 1);
            Move(
                Standing(kit, ground, "map/harbour/boat", {bend.x < 0 ? 330.0f : -330.0f, bend.y - 30}, 0.6f),
                Motion::Bob, 0.4f);
            return;
        }
        // The cable car climbs from the quay to the snow over the last stretch of water.
        const float foot = below.lastLevel.y + kNodeGap / 2;
        const float top = above.firstLevel.y - kNodeGap / 2;
        const float side = below.lastLevel.x > 0 ? -1.0f : 1.0f;
        const Vec2 low{side * 430, foot};
        const Vec2 high{-side * 430, top - 120};
        // Boulders and snow line the foot of the mountain, along the end of the quay.
        for (float y = above.foot - 90; y < above.foot + 60; y += 70) {
            for (float x = -1700; x <= 1700; x += 210) {
                const float jitter = std::fmod(std::abs(x * 0.53f + y * 0.17f), 90.0f);
                if (std::abs(x + jitter - BendAt(above, above.foot).x) < 130) continue;
                Standing(kit, ground, "map/peak/rock", {x + jitter, y - jitter / 3}, 0.6f + jitter / 300);
            }
        }
        Standing(kit, ground, "map/peak/pylon", low, 1);
        Standing(kit, ground, "map/peak/pylon", high, 1);
        const Vec2 from = low + Vec2{0, 434};
        const Vec2 to = high + Vec2{0, 434};
        Node& cable = ground.AddChild("Cable");
        cable.Add<Image>(Color::Hex(0x414a5e)).takesHits = false;
        const Vec2 span = to - from;
        OnRoad(cable, {std::hypot(span.x, span.y), 8}, (from + to) / 2.0f);
        cable.SetRotation(ToDegrees(std::atan2(span.y, span.x)));
        const auto cabin = Standing(kit, ground, "map/peak/gondola", from, 0.8f);
        Animated(cabin,
                 AnimationClip()
                     .Position(cabin,
                               {{0, from}, {1, from}, {7, to, Ease::InOut}, {9, to}, {15, from, Ease::InOut}})
                     .Rotation(cabin,
                               {{0, 0}, {1.5f, 4, Ease::InOut}, {3, -3, Ease::InOut}, {4.5f, 0, Ease::InOut}})
                     .Loop());
    }

    /// Past the last level the road climbs to its end under the sky, so that the top of the map is a place
    /// too: the observatory under the stars on the peak, and a sky of clouds over the lower lands.
    static void Summit(Kit& kit, Node& ground, const LandStretch& last, float skyFoot) {
        const bool night = last.land == Land::Peak;
        Node& sky = ground.AddChild("Sky");
        sky.Add<Image>(SpriteRef(night ? "map/peak/night-sky" : "orchard/sky")).takesHits = false;
        OnRoad(sky, {8000, kSkyHeight + 200}, {0, skyFoot + kSkyHeight / 2 + 100});

        const auto horizon = kit.Box("Horizon");
        horizon.GetNode().SetParent(ground);
        UiRect::Of(horizon)
            .SetAnchors(Align::kCenter, Align::kCenter)
            .SetSize({8000, 0})
            .SetAnchoredPosition({0, skyFoot + 180});
        const char* hills = night ? "map/peak/ridge" : "orchard/hills";
        horizon.GetNode().Add<Frieze>(Kit::Builder([hills](Kit& copy) {
                                          const auto picture = copy.Picture(hills).At(Align::kCenter);
                                          picture->takesHits = false;
                                      }),
                                      1920.0f);

        const Vec2 end = BendAt(last, last.lastLevel.y + kNodeGap);
        float phase = 0;
        if (night) {
            Standing(kit, ground, "map/peak/moon", {end.x < 0 ? 300.0f : -300.0f, skyFoot + 700}, 1.1f);
            for (float y = skyFoot + 400; y < skyFoot + kSkyHeight; y += 330) {
                for (float x = -1700; x <= 1700; x += 310) {
                    const float jitter = std::fmod(std::abs(x * 0.37f + y * 0.61f), 140.0f);
                    auto star = Standing(kit, ground, "map/peak/star", {x + jitter, y + jitter - 70},
                                         0.45f + jitter / 300);
                    Move(star, Motion::Twinkle, phase);
                    phase = std::fmod(phase + 0.31f, 1.2f);
                }
            }
            Standing(kit, ground, "map/peak/observatory", end - Vec2{0, 60}, 1);
            return;
        }
        for (float y = skyFoot + 500; y < skyFoot + kSkyHeight; y += 420) {
            for (float x = -1600; x <= 1600; x += 640) {
                const float jitter = std::fmod(std::abs(x * 0.41f + y * 0.23f), 260.0f);
                auto cloud = Standing(kit, ground, jitter > 130 ? "orchard/cloud-big" : "orchard/cloud-small",
                                      {x + jitter, y}, 0.8f);
                Move(cloud, Motion::Bob, phase);
                phase = std::fmod(phase + 0.5f, 1.5f);
            }
        }
    }

    void Sign(Kit& kit, Node& ground, const LandStretch& land) {
        const Vec2 at = SignPlace(land);
        const auto sign = Standing(kit, ground, "map/sign", at, 0.8f);
        const auto name = kit.Text(Look(land.land).name, Theme::kHeading.Sized(58)).Named("LandName");
        sign.Add(name);
        name.Stretch({40, 22, 40, 162});
        auto& animator = sign.GetNode().Add<Animator>();
        animator.AddState("Waiting", AnimationClip().Scale(sign, {{0, 0}}));
        animator.AddState("Shown",
                          AnimationClip()
                              .Scale(sign, {{0, 0}, {0.5f, 0.8f, Ease::OutBack}})
                              .Rotation(sign, {{0.5f, 0}, {1.1f, -2, Ease::InOut}, {1.7f, 0, Ease::InOut}}));
        signs.push_back({sign.GetNode(), at.y});
    }

    /// A land's name board springs up once it scrolls into view.
    void RevealNames() {
        const UiRect* view = content ? content->GetNode().Parent()->Get<UiRect>() : nullptr;
        if (!view) return;
        const float bottom = -content->AnchoredPosition().y;
        const float top = bottom + view->Size().y;
        for (Waiting& sign : signs) {
            if (sign.shown || sign.y < bottom - 100 || sign.y > top - 300) continue;
            Node* node = sign.node.Get();
            if (!node) continue;
            if (auto* animator = node->Get<Animator>()) animator->Play("Shown");
            sign.shown = true;
        }
    }

    struct Waiting {
        Handle<Node> node;
        float y = 0;
        bool shown = false;
    };
    std::vector<Waiting> signs;
    bool laid = false;
};

/// One level's node; the map loader puts it in its place and gives it its level.
void LevelNode(Kit& kit) {
    Node& node = kit.Root();
    UiRect::Of(node).SetAnchors(Align::kCenter, Align::kCenter).SetSize({kNodeSize, kNodeSize});
    node.Add<Image>(kClear);
    auto& mapNode = node.Add<MapNode>();
    auto& button = node.Add<Button>();

    const auto face = kit.Box("Face").Stretch();
    const auto icon = kit.Picture("map/node-locked").Named("Icon").Stretch();
    const auto number = kit.Text("", Theme::kBanner.Sized(78)).Named("Number").Stretch({0, 0, 0, 14});
    face.Add(icon, number);

    constexpr std::array<Vec2, 3> kStarPlaces{Vec2{-64, 96}, Vec2{0, 118}, Vec2{64, 96}};
    std::array<Handle<Node>, 3> frames;
    std::array<Handle<Node>, 3> stars;
    for (std::size_t s = 0; s < 3; ++s) {
        const float size = s == 1 ? 76 : 62;
        const auto frame = kit.Icon("ui/icon/star-empty", size).Named("StarFrame" + std::to_string(s + 1));
        const auto star = kit.Icon("ui/icon/star", size).Named("Star" + std::to_string(s + 1));
        frame.At(Align::kCenter, kStarPlaces[s]);
        star.At(Align::kCenter, kStarPlaces[s]);
        face.Add(frame, star);
        frames[s] = frame.GetNode();
        stars[s] = star.GetNode();
    }

    TapFeedback::Give(button, face, Theme::kTapSound);
    button.clicked.Add(mapNode, [&mapNode] { mapNode.SelectNode(); });

    mapNode._icon = *icon;
    mapNode._button = button;
    mapNode._indexText = *number;
    mapNode._starFrame1 = frames[0];
    mapNode._starFrame2 = frames[1];
    mapNode._starFrame3 = frames[2];
    mapNode._star1 = stars[0];
    mapNode._star2 = stars[1];
    mapNode._star3 = stars[2];
    mapNode.focusedVfxPrefab = TemplateRef(kFocusTemplate);

    // The nodes pop up one after the other as the map opens.
    const Node* road = node.Parent();
    const float order = road ? static_cast<float>((road->Children().size() - 1) % 6) : 0;
    const float delay = 0.05f * order;
    Animated(face, AnimationClip().Scale(face, {{delay, 0}, {delay + 0.45f, 1, Ease::OutBack}}));
}

Node& Pin(Kit& kit, Node& road, MainScreenPanel& screen) {
    Node& pin = road.AddChild("Pin");
    // The map screen sets it on the player's level.
    OnRoad(pin, {130, 170}, {0, 0});
    Kit inside(pin);
    const auto down = inside.Picture("map/pin").Named("PinDown");
    const auto up = inside.Picture("map/pin").Named("PinUp").Hidden();
    up.GetNode().SetRotation(180);
    Animated(down, AnimationClip()
                       .Position(down, {{0, {0, 0}}, {0.5f, {0, 26}, Ease::Out}, {1, {0, 0}, Ease::In}})
                       .Loop());
    screen._nodeProgressPin = pin;
    screen._nodeProgressPinDownImage = down.GetNode();
    screen._nodeProgressPinUpImage = up.GetNode();
    screen._nodeProgressPinOffset = {0, 150};
    static_cast<void>(kit);
    return pin;
}

/// The hearts, with the time to the next one. A tap opens the hearts panel; while none is left and a video
/// would bring one back, the heart glows.
Widget<> HeartsCounter(Kit& kit, MainMenu& menu) {
    const auto counter = kit.Counter("Hearts", "ui/icon/heart").Size({360, 124});
    auto& display = counter.GetNode().Add<PlayerHeartDisplay>();
    display.labelHearts = *counter;
    display.heartGainedSound = kHeartGainedSound;
    display.heartLostSound = kHeartLostSound;
    // The count keeps to the left of the pill, and the time to the next heart takes the right.
    UiRect::Of(counter->GetNode()).Stretch({136, 18, 170, 24});
    const auto time = kit.Text("$Main_Hearts_Full", Theme::kBody.Sized(44)).Named("HeartTime");
    counter.Add(time);
    time.Stretch({186, 18, 26, 24});
    display.labelTimeToNext = time.GetNode().Get<LocalizedString>();

    const auto glow = kit.Picture("ui/glow").Named("WatchForHeart").Size({230, 230});
    counter.Add(glow);
    glow.GetNode().SetSiblingIndex(0);
    glow.At(Align::kLeft, {64, 0});
    Animated(glow, AnimationClip()
                       .Scale(glow, {{0, 0.8f}, {0.6f, 1.1f, Ease::InOut}, {1.2f, 0.8f, Ease::InOut}})
                       .Loop());
    display.watchAdForHeartVFX = glow.GetNode();
    display.watchAdForHeartTutorial = kWatchForHeartTutorial;

    const auto holder = kit.Box("HeartsButton").Size({360, 124});
    holder.GetNode().Add<Image>(kClear);
    auto& button = holder.GetNode().Add<Button>();
    holder.Add(counter);
    counter.At(Align::kCenter);
    TapFeedback::Give(button, counter, Theme::kTapSound);
    button.clicked.Add(menu, [&menu] { menu.PresentHeartsPanel(); });
    return holder;
}

/// The player's portrait, name and account, on the left under the counters.
Widget<> PlayerBadge(Kit& kit, MainMenu& menu) {
    const auto portrait = kit.Icon("ui/round/cream", 132).Named("Portrait");
    const auto photo = kit.Icon("ui/icon/avatar", 112).Named("Photo");
    portrait.Add(photo);
    photo.At(Align::kCenter);
    photo.GetNode().Add<PlayerIconWidget>();

    const auto name = kit.Text("$Generic_Label_PlayerName", Theme::kBanner.Sized(44)).Named("PlayerName");
    name.GetNode().Add<PlayerNameWidget>();
    const auto account = kit.Text("$Map_Account", Theme::kBody.Sized(32)).Named("PlayerProvider");
    account.GetNode().Add<PlayerProviderWidget>();

    // The words sit on a cream pill that the portrait overlaps.
    const auto plate = kit.Picture("ui/pill").Named("NamePlate").Size({400, 112});
    const auto words = kit.Column({name, account}, -4).Width(330);
    plate.Add(words);
    words.At(Align::kCenter, {22, 0});
    const auto badge = kit.Box("Player").Size({520, 132});
    badge.Add(plate, portrait);
    // A tap on the badge opens the player's profile.
    badge.GetNode().Add<Image>(kClear);
    auto& tap = badge.GetNode().Add<Button>();
    TapFeedback::Give(tap, plate, Theme::kTapSound);
    tap.clicked.Add(menu, [&menu] { menu.PresentUserProfilePanel(); });
    plate.At(Align::kLeft, {310, 0});
    portrait.At(Align::kLeft, {66, 0});
    return badge;
}

Widget<> Header(Kit& kit, MainMenu& menu, MainScreenPanel& screen) {
    const auto hearts = HeartsCounter(kit, menu);

    const auto gems = kit.Counter("Gems", "ui/icon/gem").Size({360, 124});
    // The display writes on the label of its own node.
    auto& wallet = gems->GetNode().Add<PremiumCurrencyDisplay>();
    wallet.gemIcon = *gems.GetNode().Children()[1];
    screen.premiumCurrencyDisplay = wallet;

    const auto player = PlayerBadge(kit, menu);
    const auto header = kit.Box("Header").Size({1040, 290}).At(Align::kTop, {0, -165});
    screen._headerTransform = header.GetNode();
    screen._headerSparkleVFX = TemplateRef(kHeaderSparkleTemplate);
    header.Add(hearts, gems, player);
    hearts.At(Align::kTopLeft, {200, -78});
    gems.At(Align::kTopRight, {-200, -78});
    player.At(Align::kTopLeft, {276, -226});
    for (Node& piece : {std::ref(hearts.GetNode()), std::ref(gems.GetNode()), std::ref(player.GetNode())}) {
        Animated(piece, AnimationClip().Scale(piece, {{0.1f, 0}, {0.6f, 1, Ease::OutBack}}));
    }
    // The daily gift, the mailbox and the friends, under the gems.
    Node& social = SocialButtons(kit, menu);
    header.Add(social);
    Widget<>(social, UiRect::Of(social)).At(Align::kTopRight, {-255, -226});
    return header;
}

Widget<> Footer(Kit& kit, MainMenu& menu, MainScreenPanel& screen) {
    const auto footer = kit.Box("Footer").Size({1040, 170}).At(Align::kBottom, {0, 120});
    screen._footerTransform = footer.GetNode();
    screen._footerSparkleVFX = TemplateRef(kFooterSparkleTemplate);
    // From the left: options, inventory and the story; on the right, the shop and the way back to the level.
    const auto button = [&](std::string name, std::string glyph, Tone tone, auto open) {
        return kit.IconButton(name, glyph, tone, 150).OnClick(menu, [&menu, open] { (menu.*open)(); });
    };
    const auto options =
        button("OptionsButton", "ui/glyph/gear", Tone::Purple, &MainMenu::PresentOptionsPanel);
    const auto inventory =
        button("InventoryButton", "ui/glyph/bag", Tone::Pink, &MainMenu::PresentInventoryPanel);
    const auto story = button("Story", "story/book", Tone::Pink, &MainMenu::PresentStorySequencePanel);
    const auto shop = button("Shop", "ui/glyph/shop", Tone::Green, &MainMenu::PresentGameShopPanel);
    const auto focus =
        kit.IconButton("FocusLevel", "ui/glyph/down", Tone::Gold, 150).OnClick(screen, [&screen] {
            screen.MoveToFocusedNode();
        });
    // On a short screen the footer rises over the map's banner.
    footer.GetNode().Add<BannerPositionAdjustment>().offset = kBannerRoom;
    footer.Add(options, inventory, story, shop, focus);
    options.At(Align::kLeft, {110, 0});
    inventory.At(Align::kLeft, {290, 0});
    story.At(Align::kLeft, {470, 0});
    shop.At(Align::kRight, {-290, 0});
    focus.At(Align::kRight, {-110, 0});
    // A tutorial lifts it and points the hand at it.
    focus.GetNode().Add<TutorialFocus>().SetFocus(kFocusLevelTutorial, &*focus, TutorialFocusType::Hand, 0);
    shop.GetNode().Add<TutorialFocus>().SetFocus(kShopTutorial, &*shop, TutorialFocusType::Hand, 0);
    inventory.GetNode().Add<TutorialFocus>().SetFocus(kInventoryTutorial, &*inventory,
                                                      TutorialFocusType::Hand, 0);
    story.GetNode().Add<TutorialFocus>().SetFocus(kStoryTutorial, &*story, TutorialFocusType::Hand, 0);
    float delay = 0.3f;
    for (Node& piece : {std::ref(focus.GetNode()), std::ref(shop.GetNode()), std::ref(story.GetNode()),
                        std::ref(inventory.GetNode()), std::ref(options.GetNode())}) {
        Animated(piece, AnimationClip().Scale(piece, {{delay, 0}, {delay + 0.5f, 1, Ease::OutBack}}));
        delay += 0.05f;
    }
    return footer;
}

} // namespace

void BuildMapScene(Scene& scene) {
    Node& root = scene.Root();
    root.AddChild("Camera").Add<Camera>();
    root.AddChild("Music").Add<MusicOnLoad>(kMapMusic);

    Kit kit(root.AddChild("Map"));
    kit.Root().Add<Canvas>();
    kit.Root().Add<Image>(Color::Hex(0x8fd15f)).takesHits = false;

    const auto view = kit.Box("View").Stretch();
    view.GetNode().Add<Image>(kClear);
    view.GetNode().Add<RectMask>();
    // Its foot rises with the footer's over a banner, so that the foot of the road stays clear of the
    // buttons.
    UiRect::Of(view.GetNode()).SetPivot(Align::kTop);
    view.GetNode().Add<BannerSizeAdjustment>().offset = kBannerRoom;
    Node& content = view.GetNode().AddChild("Content");
    UiRect::Of(content).SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetSizeDelta({0, 1920});
    auto& scroll = view.GetNode().Add<ScrollView>(Handle<UiRect>(UiRect::Of(content)));
    // The ends give a little and spring back, so that the foot and the sky feel like the ends of a place.
    scroll.ends = ScrollEnds::Elastic;

    Node& road = content.AddChild("Road");
    UiRect::Of(road).SetAnchors(Align::kBottom, Align::kBottom).SetSize({0, 0}).SetAnchoredPosition({0, 0});

    AddTutorialDisplay(scene, nullptr);
    // The map's own moments for tutorials, which the map screen asks as it is entered and as a level is
    // chosen.
    auto& moments = scene.Root().AddChild("TutorialMoments").Add<OrganicTutorialManager>();
    moments.momentsID = kMapTutorialMoments;
    scene.Services().BindInstance(moments).As<ITutorialMoments>();
    // The map screen offers a promotion through it as it is entered.
    PromoDisplay& promotions = AddPromoDisplay(scene, kit);
    auto& screen = kit.Root().Add<MainScreenPanel>();
    kit.Root().Add<ScreenViewTracker>("Map");
    auto& scenery = road.Add<MapScenery>();
    scenery.road = road;
    scenery.content = UiRect::Of(content);
    // The levels lie under the pin.
    Node& levels = road.AddChild("Levels");
    UiRect::Of(levels).SetAnchors(Align::kCenter, Align::kCenter).SetSize({0, 0});
    auto& loader = levels.Add<MapLoader>();
    loader.nodeParent = levels;
    loader.nodePrefab = TemplateRef(kNodeTemplate);
    loader.map = kOrchardMap;
    screen.mapLoader = loader;
    scenery.loader = loader;
    Pin(kit, road, screen);

    auto& menu = kit.Root().Add<MainMenu>(screen);
    const auto buttons = kit.Box("Buttons").Stretch().With<UiGroup>();
    buttons.Add(Header(kit, menu, screen), Footer(kit, menu, screen));
    promotions.mainMenu = menu;
    auto& banner = kit.Root().AddChild("Banner").Add<BannerDisplayWidget>();
    banner.bannerSource = BannerSource::Menu;
    banner.bannerPosition = BannerAdPosition::BottomCenter;

    screen._scrollView = scroll;
    screen._contentRect = UiRect::Of(content);
    screen._buttonGroup = buttons.GetNode().Get<UiGroup>();
    screen._nodeTopBuffer = Curve::Constant(1640);
    screen._nodeBottomBuffer = Curve::Constant(260);
    screen._nodeLockedIcon = SpriteRef("map/node-locked");
    screen._nodeUnlockedIcon = SpriteRef("map/node-open");
    screen._nodeCompletedIcon = SpriteRef("map/node-done");
    BuildLevelStartPanels(kit, screen);
    BuildHeartsPanel(kit, menu);
    BuildShopPanels(kit, menu);
    BuildOptionsPanels(kit, menu);
    scene.Root().AddChild("Review").Add<ReviewRequester>().supportEmail = kSupportAddress;
    BuildSocialPanels(kit, menu);
}

void RegisterMapTemplates() {
    RegisterOptionsTemplates();
    Templates::Register(kNodeTemplate, Kit::Builder(LevelNode));
    RegisterSocialTemplates();
    // A few twinkles that come and go, each in its own time, over the counters and the focus button.
    const auto sparkles = [](std::vector<Vec2> places) {
        return Kit::Builder([places = std::move(places)](Kit& kit) {
            UiRect::Of(kit.Root()).Stretch();
            float phase = 0;
            for (const Vec2 place : places) {
                const auto twinkle = kit.Picture("ui/twinkle").Size({56, 56}).At(Align::kCenter, place);
                Animated(twinkle, AnimationClip()
                                      .Scale(twinkle, {{0, 0},
                                                       {phase, 0},
                                                       {phase + 0.35f, 1, Ease::OutBack},
                                                       {phase + 0.8f, 0, Ease::In},
                                                       {2.6f, 0}})
                                      .Rotation(twinkle, {{0, 0}, {2.6f, 120}})
                                      .Loop());
                phase += 0.55f;
            }
        });
    };
    Templates::Register(kHeaderSparkleTemplate, sparkles({{-330, 115}, {395, 120}, {-505, 40}, {150, 100}}));
    Templates::Register(kFooterSparkleTemplate, sparkles({{330, 55}, {470, -45}}));
    Templates::Register(
        kFocusTemplate, Kit::Builder([](Kit& kit) {
            kit.Root().SetSiblingIndex(0);
            const auto glow = kit.Picture("map/focus").At(Align::kCenter);
            Animated(glow,
                     AnimationClip()
                         .Scale(glow, {{0, 0.9f}, {0.7f, 1.15f, Ease::InOut}, {1.4f, 0.9f, Ease::InOut}})
                         .Loop());
        }));
    Templates::Register(
        kUnlockTemplate, Kit::Builder([](Kit& kit) {
            MessageCenter::QueueMessage<MessageID::PlaySFX>(std::string(kLevelOpenSound));
            for (int ray = 0; ray < 8; ++ray) {
                const auto sparkle = kit.Picture("ui/sparkle").At(Align::kCenter);
                const float angle = 45.0f * static_cast<float>(ray);
                const Vec2 out{std::cos(ToRadians(angle)) * 170, std::sin(ToRadians(angle)) * 170};
                Animated(sparkle, AnimationClip()
                                      .Position(sparkle, {{0, {0, 0}}, {0.6f, out, Ease::Out}})
                                      .Scale(sparkle, {{0, 0.2f}, {0.25f, 1.1f, Ease::OutBack}, {0.9f, 0}}));
            }
        }));
    const auto starBurst = [](float size) {
        return Kit::Builder([size](Kit& kit) {
            const auto ring = kit.Picture("ui/glow").At(Align::kCenter);
            Animated(ring, AnimationClip().Scale(ring, {{0, 0.2f}, {0.35f, size, Ease::OutBack}, {0.8f, 0}}));
            const auto sparkle = kit.Picture("ui/twinkle").At(Align::kCenter);
            Animated(sparkle, AnimationClip()
                                  .Scale(sparkle, {{0, 0}, {0.3f, size, Ease::OutBack}, {0.8f, 0}})
                                  .Rotation(sparkle, {{0, 0}, {0.8f, 90}}));
        });
    };
    Templates::Register(kStarBurstTemplate, starBurst(0.8f));
    Templates::Register(kFinalStarBurstTemplate, starBurst(1.3f));
    Templates::Register(
        kFlyingGemTemplate, Kit::Builder([](Kit& kit) {
            const auto gem = kit.Icon("ui/icon/gem", 96).At(Align::kCenter);
            Animated(gem, AnimationClip().Scale(gem, {{0, 0.4f}, {0.3f, 1.2f, Ease::OutBack}, {0.8f, 0.8f}}));
        }));
}

void DressMapIntroSequence(Scene& runLong) {
    auto& sequence = runLong.Services().Resolve<MapIntroSequence>();
    sequence.gemItemID = Items::kGems;
    sequence.starPunchSound = Theme::kStarSound;
    sequence.finalStarPunchSound = kFinalStarSound;
    sequence.levelUnlockVFX = TemplateRef(kUnlockTemplate);
    sequence.starFillVFX = TemplateRef(kStarBurstTemplate);
    sequence.finalStarFillVFX = TemplateRef(kFinalStarBurstTemplate);
    sequence.rewardGemVFX = TemplateRef(kFlyingGemTemplate);
}

} // namespace varelon
