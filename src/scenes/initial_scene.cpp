/*
 * Builds the title scene: a camera and service nodes first, then the artwork under its own canvas,
 * then the login panel. Each helper makes one piece of artwork through the kit and gives it its
 * motion with Animated, so the pieces share no state and are timed against one another only by the
 * keyframe times in their clips. A new piece becomes the last child of the kit's node, so the
 * order of the calls sets the order of the layers.
 */
#include "scenes/initial_scene.h"

#include "content/audio/music_on_load.h"
#include "flow/notifications/local_notifications.h"
#include "flow/startup/asset_load.h"
#include "flow/startup/initial_load.h"
#include "flow/startup/internet_tester.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/widgets/canvas.h"
#include "scenes/board/board_scene.h"
#include "scenes/kit/kit.h"
#include "scenes/panels/login_panels.h"
#include "scenes/scenery/orchard.h"
#include "scenes/scenery/pibbo.h"
#include "ui/menu/title_screens.h"

namespace varelon {
namespace {

// The rays hang from it too: their centre is 80 lower, at (0, 410), so the two move together.
constexpr Vec2 kLogoPlace{0, 490};

Node& Sunbeams(Kit& kit) {
    const auto rays = kit.Icon("ui/rays", 1900).At(Align::kCenter, kLogoPlace - Vec2(0, 80));
    rays->color.a = 0.6f;
    // One full turn ends at the angle it began with, so the loop shows no jump; linear easing
    // keeps it at 3 degrees a second.
    return Animated(rays, AnimationClip().Rotation(rays, {{0, 0}, {120, -360, Ease::Linear}}).Loop());
}

Node& Glint(Kit& kit, Vec2 position, float delay) {
    Node& glint = kit.Picture("ui/sparkle").At(Align::kCenter, position);
    // The shared length of 3.2 seconds keeps the glints in step. A glint ends 0.9 after its delay,
    // so the delay must stay below 2.3; the latest one here, 2, ends at 2.9.
    return Animated(glint, AnimationClip()
                               .Scale(glint, {{delay, 0}, {delay + 0.35f, 1.2f}, {delay + 0.9f, 0}})
                               .Rotation(glint, {{delay, -45}, {delay + 0.9f, 45, Ease::Linear}})
                               .Lasting(3.2f)
                               .Loop());
}

Node& Logo(Kit& kit) {
    const auto logo = kit.Picture("title/logo");
    logo.Add(Glint(kit, {-440, 60}, 0.2f), Glint(kit, {90, -10}, 1.1f), Glint(kit, {440, -20}, 2));
    Animated(logo, AnimationClip().Position(logo, {{0, {0, -8}}, {2.1f, {0, 10}}, {4.2f, {0, -8}}}).Loop());

    // The entrance plays once and the bobbing loops, so each needs an Animator, and therefore a
    // node, of its own.
    Node& entrance = kit.Box("Logo").At(Align::kCenter, kLogoPlace).Add(logo);
    return Animated(entrance, AnimationClip()
                                  .Scale(entrance, {{0.15f, 0}, {0.75f, 1, Ease::OutBack}})
                                  .Rotation(entrance, {{0.15f, -14}, {1.3f, 0, Ease::Spring}}));
}

Node& Greeter(Kit& kit) {
    Node& entrance = kit.Box("Greeter").At(Align::kCenter, {0, -470}).Add(Pibbo(kit));
    // Rises narrow and tall, then springs back to its true proportions.
    const Keyframes<Vec2> popUp{
        {0.5f, {0, 0}}, {0.75f, {0.85f, 1.15f}, Ease::Out}, {1.4f, {1, 1}, Ease::Spring}};
    return Animated(entrance, AnimationClip().Stretch(entrance, popUp));
}

Node& Tagline(Kit& kit) {
    Node& line = kit.Text("$Title_Tagline", Theme::kBanner)
                     .Named("Tagline")
                     .Size({960, 190})
                     .At(Align::kCenter, {0, -640});
    return Animated(line, AnimationClip().Scale(line, {{1, 0}, {1.4f, 1, Ease::OutBack}}));
}

} // namespace

void BuildInitialScene(Scene& scene) {
    Node& root = scene.Root();
    root.AddChild("Camera").Add<Camera>();
    root.AddChild("AssetLoad").Add<AssetLoad>();
    root.AddChild("Music").Add<MusicOnLoad>(kTitleMusic);
    root.AddChild("InternetTester").Add<InternetTester>();
    // The backend's push messages are heard from the first scene on.
    root.AddChild("PushMessages").Add<RemoteMessageInitializer>();

    // Until the player has won it, start-up hands over to the first level rather than to the map.
    auto& initialLoad = root.AddChild("InitialLoad").Add<InitialLoad>();
    initialLoad.puzzleID = kFirstLevel;

    Kit kit(root.AddChild("Title"));
    kit.Root().Add<Canvas>();
    kit.Root().Add<TitleScreen>();
    // The rays move into the orchard, which keeps them among the scenery, ahead of the logo.
    Orchard(kit).Add(Sunbeams(kit));
    Logo(kit);
    Greeter(kit);
    Tagline(kit);

    root.AddChild("LoginPanel", Kit::Builder(BuildLoginPanel));
}

} // namespace varelon
