/*
 * Stacks a landscape from back to front: what is added first is drawn first, so the sky lies under
 * the clouds and the hedge over all the rest. Clouds and PlantTrees supply patterns of props,
 * which Band repeats across the canvas. Orchard hands back, besides its own box, one behind the
 * clouds for a caller's content.
 */
#include "scenes/scenery/orchard.h"

#include "scenes/scenery/props.h"

namespace varelon {
namespace {

// The trunks span -1560 to 1530, so 3500 leaves 410 units between one copy's last tree and the
// next copy's first. A wider row needs a longer period.
constexpr float kTreePeriod = 3500;
constexpr float kCloudPeriod = 2600;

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

Widget<> Clouds(Kit& kit, std::span<const Prop> clouds, float opacity, float drift) {
    // The band keeps the pattern after this call, hence the capture by value. The span is still
    // only a view, so its props must last as long, as the arrays above do.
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
    // Faster and more opaque than the far ones, for depth: one period passes in about 173 seconds
    // here, against 371 there.
    orchard.Add(Clouds(kit, kNearClouds, 1, 15));
    orchard.Add(Land(kit, "orchard/hills", 0.5f, -120));
    orchard.Add(meadow);
    orchard.Add(Land(kit, "orchard/flowers", 0.5f, -550));
    orchard.Add(Band(kit, "Trees", 0.5f, kTreePeriod, PlantTrees));
    orchard.Add(Land(kit, "orchard/hedge", 0, 148));
    return {orchard, *orchard, inSky};
}

} // namespace varelon
