#include "scenes/scenery/orchard.h"

#include "scenes/scenery/frieze.h"

namespace varelon {
namespace {

/// The width after which the pictures of hills, flowers and hedge repeat.
constexpr float kLandPeriod = 1920;
constexpr float kTreePeriod = 3500;
constexpr float kCloudPeriod = 2600;

struct Prop {
    const char* sprite;
    Vec2 position;
    float scale;
};

constexpr Prop kFarClouds[] = {
    {"orchard/cloud-small", {-980, 420}, 0.8f},
    {"orchard/cloud-small", {-430, 850}, 0.8f},
    {"orchard/cloud-small", {330, 150}, 0.75f},
    {"orchard/cloud-small", {900, 620}, 0.9f},
};

constexpr Prop kNearClouds[] = {
    {"orchard/cloud-big", {-1080, 730}, 1},
    {"orchard/cloud-big", {-470, 190}, 0.9f},
    {"orchard/cloud-small", {330, 830}, 1.1f},
    {"orchard/cloud-big", {1010, 310}, 1.1f},
};

/// By the foot of the trunk, from the back to the front.
constexpr Prop kTrees[] = {
    {"orchard/orange-tree", {-800, -235}, 0.58f},  {"orchard/apple-tree", {790, -240}, 0.6f},
    {"orchard/apple-tree", {-1560, -260}, 0.7f},   {"orchard/orange-tree", {1530, -270}, 0.72f},
    {"orchard/orange-tree", {450, -316}, 0.88f},   {"orchard/apple-tree", {-460, -340}, 0.98f},
    {"orchard/orange-tree", {-1170, -480}, 1.25f}, {"orchard/apple-tree", {1160, -520}, 1.3f},
};

Widget<Image> Place(Kit& kit, const Prop& prop) {
    const auto picture = kit.Picture(prop.sprite);
    picture->GetRect().SetPivot(picture->sprite.Pivot()).SetAnchoredPosition(prop.position);
    picture.GetNode().SetScale(prop.scale);
    return picture;
}

void PlantTrees(Kit& kit) {
    float swaySeconds = 4;
    for (const Prop& prop : kTrees) {
        Node& tree = Place(kit, prop);
        const Keyframes<float> sway{{0, -0.9f}, {swaySeconds / 2, 0.9f}, {swaySeconds, -0.9f}};
        tree.Add<Animator>().AddState("Sway", AnimationClip().Rotation(tree, sway).Loop());
        // No two sway in step.
        swaySeconds += 0.37f;
    }
}

/// A pattern along a level line, which lies at a fraction of the canvas's height.
Widget<> Band(Kit& kit, std::string name, float level, float period, std::function<void(Kit&)> pattern,
              float drift = 0) {
    const auto band = kit.Box(std::move(name));
    band->SetAnchors({0, level}, {1, level}).SetSizeDelta({0, 0});
    return band.With<Frieze>(Kit::Builder(std::move(pattern)), period, drift);
}

Widget<> Land(Kit& kit, const char* sprite, float level, float height) {
    return Band(kit, "Land", level, kLandPeriod, [=](Kit& copy) { Place(copy, {sprite, {0, height}, 1}); });
}

Widget<> Clouds(Kit& kit, std::span<const Prop> clouds, float opacity, float drift) {
    const auto pattern = [=](Kit& copy) {
        for (const Prop& cloud : clouds) {
            Place(copy, cloud)->color.a = opacity;
        }
    };
    return Band(kit, "Clouds", 0.5f, kCloudPeriod, pattern, drift);
}

} // namespace

Widget<> Orchard(Kit& kit) {
    const auto sky = kit.Picture("orchard/sky");
    sky->GetRect().Stretch().SetAnchors({0, 0.5f}, {1, 1}).SetOffsetMin({0, -140});
    const auto meadow = kit.Picture("orchard/meadow");
    meadow->GetRect().Stretch().SetAnchors({0, 0}, {1, 0.5f}).SetOffsetMax({0, -370});

    const auto orchard = kit.Box("Orchard").Stretch().Add(sky);
    const auto inSky = kit.Box("InSky").Stretch();
    orchard.Add(inSky);
    orchard.Add(Clouds(kit, kFarClouds, 0.7f, 7));
    orchard.Add(Clouds(kit, kNearClouds, 1, 15));
    orchard.Add(Land(kit, "orchard/hills", 0.5f, -120));
    orchard.Add(meadow);
    orchard.Add(Land(kit, "orchard/flowers", 0.5f, -550));
    orchard.Add(Band(kit, "Trees", 0.5f, kTreePeriod, PlantTrees));
    orchard.Add(Land(kit, "orchard/hedge", 0, 148));
    return {orchard, *orchard, inSky};
}

} // namespace varelon
