#include "scenes/scenery/peak.h"

#include "platform/engine/animation/animator.h"
#include "platform/widgets/canvas.h"
#include "scenes/scenery/props.h"

namespace varelon {
namespace {

constexpr float kPinePeriod = 3600;
constexpr float kSnowPeriod = 1300;

/// How far a flake falls before it starts again at the top: more than the tallest canvas.
constexpr float kSnowDepth = 2600;

/// By the foot of the trunk, from the back to the front. The observatory stands among them, on the left.
constexpr Prop kPines[] = {
    {"peak/pine", {-620, -250}, 0.5f},   {"peak/pine", {700, -245}, 0.55f},
    {"peak/pine", {-1500, -270}, 0.6f},  {"peak/pine", {1480, -275}, 0.62f},
    {"peak/pine", {420, -330}, 0.8f},    {"peak/pine", {-380, -360}, 0.9f},
    {"peak/pine", {-1160, -500}, 1.15f}, {"peak/pine", {1150, -540}, 1.2f},
    {"peak/pine", {-1700, -560}, 1.1f},
};
constexpr Prop kObservatory = {"peak/observatory", {-900, -300}, 0.85f};

/// A flake's place at the start of its fall, and how long a fall takes.
struct Flake {
    Vec2 start;
    float scale;
    float seconds;
};

constexpr Flake kFlakes[] = {
    {{-560, 900}, 1, 11},   {{-380, 300}, 0.7f, 14}, {{-150, 1200}, 0.9f, 12}, {{40, 600}, 0.6f, 16},
    {{210, 100}, 1.1f, 10}, {{360, 1000}, 0.8f, 13}, {{520, 400}, 0.65f, 15},  {{-470, -300}, 0.75f, 13},
    {{-260, -700}, 1, 11},  {{120, -200}, 0.7f, 14}, {{300, -900}, 0.9f, 12},  {{600, -500}, 1.05f, 10},
};

/// Fades a picture, for as long as the picture lives.
Callback<void(float)> Opacity(Image& image) {
    return {image, [&image](float alpha) { image.color.a = alpha; }};
}

/// Two fields of bright stars that fade in and out by turns, so that the sky never goes still.
Widget<> Twinkles(Kit& kit) {
    const auto pattern = [](Kit& copy) {
        float phase = 0;
        for (const char* sprite : {"peak/twinkle-a", "peak/twinkle-b"}) {
            Image& stars = *Place(copy, {sprite, {0, 480}, 1});
            const Keyframes<float> glow{{0, 1 - phase}, {1.6f, phase}, {3.2f, 1 - phase}};
            stars.GetNode().Add<Animator>().AddState("Twinkle",
                                                     AnimationClip().Value(Opacity(stars), glow).Loop());
            phase = 1;
        }
    };
    return Band(kit, "Twinkles", 0.5f, kLandPeriod, pattern);
}

/// The aurora drifts sideways and breathes.
Widget<> Aurora(Kit& kit) {
    const auto pattern = [](Kit& copy) {
        Image& aurora = *Place(copy, {"peak/aurora", {0, 640}, 1});
        const Keyframes<float> breath{{0, 0.55f}, {4, 1}, {8, 0.55f}};
        aurora.GetNode().Add<Animator>().AddState("Breathe",
                                                  AnimationClip().Value(Opacity(aurora), breath).Loop());
    };
    return Band(kit, "Aurora", 0.5f, kLandPeriod, pattern, 9);
}

void PlantPines(Kit& kit) {
    Place(kit, kObservatory);
    float swaySeconds = 5;
    for (const Prop& prop : kPines) {
        Node& pine = Place(kit, prop);
        const Keyframes<float> sway{{0, -0.6f}, {swaySeconds / 2, 0.6f}, {swaySeconds, -0.6f}};
        pine.Add<Animator>().AddState("Sway", AnimationClip().Rotation(pine, sway).Loop());
        // No two sway in step.
        swaySeconds += 0.41f;
    }
}

/// Each flake falls from its place to the foot of the canvas, starts again above the top and comes back to
/// its place, at one speed all the way; it drifts a little from side to side as it goes.
void LetItSnow(Kit& kit) {
    for (const Flake& flake : kFlakes) {
        Node& node = Place(kit, {"peak/flake", flake.start, flake.scale});
        const float top = kSnowDepth / 2;
        const float fallen = (flake.start.y + top) / kSnowDepth;
        const float landing = flake.seconds * fallen;
        const Keyframes<Vec2> fall{
            {0, flake.start},
            {landing, {flake.start.x, -top}, Ease::Linear},
            {landing, {flake.start.x, top}, Ease::Linear},
            {flake.seconds, flake.start, Ease::Linear},
        };
        const Keyframes<float> spin{{0, -20}, {flake.seconds / 2, 20}, {flake.seconds, -20}};
        node.Add<Animator>().AddState("Fall",
                                      AnimationClip().Position(node, fall).Rotation(node, spin).Loop());
    }
}

} // namespace

Widget<> Peak(Kit& kit) {
    const auto sky = kit.Picture("peak/sky");
    sky->GetRect().Stretch().SetAnchors({0, 0.5f}, {1, 1}).SetOffsetMin({0, -140});
    const auto snowfield = kit.Picture("peak/snowfield");
    snowfield->GetRect().Stretch().SetAnchors({0, 0}, {1, 0.5f}).SetOffsetMax({0, -330});

    const auto peak = kit.Box("Peak").Stretch().Add(sky);
    peak.Add(Land(kit, "peak/stars", 0.5f, 560));
    peak.Add(Twinkles(kit));
    const auto moon = Place(kit, {"peak/moon", {-330, 600}, 0.8f});
    moon->GetRect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    peak.Add(moon);
    const auto inSky = kit.Box("InSky").Stretch();
    peak.Add(inSky);
    peak.Add(Aurora(kit));
    peak.Add(Land(kit, "peak/mountains", 0.5f, 120));
    peak.Add(Land(kit, "peak/slopes", 0.5f, -180));
    peak.Add(snowfield);
    peak.Add(Band(kit, "Pines", 0.5f, kPinePeriod, PlantPines));
    peak.Add(Land(kit, "peak/drift", 0, 150));
    peak.Add(Band(kit, "Snow", 0.5f, kSnowPeriod, LetItSnow, 12));
    return {peak, *peak, inSky};
}

void PeakBackdrop(Node& node) {
    node.Add<Canvas>(Sorting{SortingLayer::Background, -10});
    Kit kit(node);
    Peak(kit);
}

} // namespace varelon
