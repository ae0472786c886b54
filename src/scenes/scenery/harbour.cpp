#include "scenes/scenery/harbour.h"

#include "platform/widgets/canvas.h"
#include "scenes/scenery/props.h"

namespace varelon {
namespace {

constexpr float kCloudPeriod = 2600;
constexpr float kGullPeriod = 2200;
constexpr float kBoatPeriod = 3600;

constexpr Prop kClouds[] = {
    {"harbour/cloud", {-1010, 640}, 0.8f},
    {"harbour/cloud", {-420, 240}, 1},
    {"harbour/cloud", {310, 760}, 0.7f},
    {"harbour/cloud", {960, 330}, 1.1f},
};

constexpr Prop kGulls[] = {
    {"harbour/gull", {-820, 520}, 0.9f}, {"harbour/gull", {-700, 600}, 0.6f},
    {"harbour/gull", {-60, 840}, 0.75f}, {"harbour/gull", {520, 470}, 1},
    {"harbour/gull", {640, 560}, 0.65f},
};

/// By the waterline, from the back to the front.
constexpr Prop kBoats[] = {
    {"harbour/trawler", {-640, -60}, 0.55f}, {"harbour/boat", {700, -70}, 0.6f},
    {"harbour/boat", {-1300, -120}, 0.8f},   {"harbour/trawler", {1340, -140}, 0.8f},
    {"harbour/boat", {-560, -300}, 1.05f},   {"harbour/trawler", {560, -330}, 1.1f},
};

/// The lighthouse's foot from the canvas's middle, and its lamp from its foot.
constexpr Vec2 kLighthouseFoot{-400, -40};
constexpr float kLighthouseScale = 0.9f;
constexpr Vec2 kLampOffset{0, 715 * kLighthouseScale};

/// Where the lanterns stand on the quay, above the canvas's foot.
constexpr float kLanternXs[] = {-720, 0, 720};
constexpr float kDeckHeight = 184;
/// The middle of a lantern's lamp above its foot.
constexpr float kLampHeight = 315;

/// Clouds drift slowly across the sky.
Widget<> Clouds(Kit& kit) {
    const auto pattern = [](Kit& copy) {
        for (const Prop& cloud : kClouds)
            Place(copy, cloud);
    };
    return Band(kit, "Clouds", 0.5f, kCloudPeriod, pattern, 12);
}

/// Gulls glide on the wind and rise and fall as they go, none in step with another.
void FlyGulls(Kit& kit) {
    float seconds = 2.6f;
    for (const Prop& prop : kGulls) {
        Node& gull = Place(kit, prop);
        const Keyframes<Vec2> glide{
            {0, prop.position}, {seconds / 2, prop.position + Vec2(0, 34)}, {seconds, prop.position}};
        const Keyframes<float> tilt{{0, -6}, {seconds / 2, 6}, {seconds, -6}};
        gull.Add<Animator>().AddState("Glide",
                                      AnimationClip().Position(gull, glide).Rotation(gull, tilt).Loop());
        seconds += 0.43f;
    }
}

/// Boats ride the swell: they bob and roll a little, each at its own pace.
void MoorBoats(Kit& kit) {
    float seconds = 3.2f;
    for (const Prop& prop : kBoats) {
        Node& boat = Place(kit, prop);
        const Keyframes<Vec2> bob{
            {0, prop.position}, {seconds / 2, prop.position + Vec2(0, -14)}, {seconds, prop.position}};
        const Keyframes<float> roll{{0, -2.2f}, {seconds / 2, 2.2f}, {seconds, -2.2f}};
        boat.Add<Animator>().AddState("Bob", AnimationClip().Position(boat, bob).Rotation(boat, roll).Loop());
        seconds += 0.51f;
    }
}

/// The lighthouse on its rock off the shore, its beam sweeping slowly to and fro over the water.
Widget<> Lighthouse(Kit& kit) {
    const auto rock = kit.Box("Lighthouse");
    rock->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f}).SetSizeDelta({0, 0}).SetAnchoredPosition(kLighthouseFoot);
    const auto beam = Place(kit, {"harbour/beam", kLampOffset, 1});
    rock.Add(beam);
    rock.Add(Place(kit, {"harbour/lighthouse", {0, 0}, kLighthouseScale}));
    beam.GetNode().Add<Animator>().AddState(
        "Sweep", AnimationClip().Rotation(beam.GetNode(), {{0, 160}, {3.5f, 200}, {7, 160}}).Loop());
    return rock;
}

/// Lanterns along the quay, their glow breathing.
void LightLanterns(Kit& kit) {
    float seconds = 2.4f;
    for (const float x : kLanternXs) {
        Node& glow = Place(kit, {"harbour/glow", {x, kDeckHeight + kLampHeight}, 1});
        glow.Add<Animator>().AddState(
            "Breathe",
            AnimationClip().Scale(glow, {{0, 0.85f}, {seconds / 2, 1.1f}, {seconds, 0.85f}}).Loop());
        Place(kit, {"harbour/lantern", {x, kDeckHeight}, 1});
        seconds += 0.3f;
    }
}

} // namespace

Widget<> Harbour(Kit& kit) {
    const auto sky = kit.Picture("harbour/sky");
    sky->GetRect().Stretch().SetAnchors({0, 0.5f}, {1, 1}).SetOffsetMin({0, -140});
    const auto sea = kit.Picture("harbour/sea");
    sea->GetRect().Stretch().SetAnchors({0, 0}, {1, 0.5f}).SetOffsetMax({0, -190});

    const auto harbour = kit.Box("Harbour").Stretch().Add(sky);
    const auto inSky = kit.Box("InSky").Stretch();
    harbour.Add(inSky);
    harbour.Add(Clouds(kit));
    harbour.Add(Band(kit, "Gulls", 0.5f, kGullPeriod, FlyGulls, 40));
    harbour.Add(Land(kit, "harbour/shore", 0.5f, -70));
    harbour.Add(sea);
    harbour.Add(Land(kit, "harbour/waves", 0.5f, -420, 9));

    harbour.Add(Lighthouse(kit));

    harbour.Add(Band(kit, "Boats", 0.5f, kBoatPeriod, MoorBoats));
    harbour.Add(Land(kit, "harbour/quay", 0, 140));
    harbour.Add(Band(kit, "Lanterns", 0, kLandPeriod, LightLanterns));
    return {harbour, *harbour, inSky};
}

void HarbourBackdrop(Node& node) {
    node.Add<Canvas>(Sorting{SortingLayer::Background, -10});
    Kit kit(node);
    Harbour(kit);
}

} // namespace varelon
