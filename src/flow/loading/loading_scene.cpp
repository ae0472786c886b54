#include "flow/loading/loading_scene.h"

#include "platform/engine/scene.h"
#include "platform/render/camera.h"

namespace varelon {

namespace {

/// The deep purple of the game's night, so that a change of scene never flashes black.
constexpr Color kBackground = Color::Hex(0x2c1a5e);

} // namespace

void BuildLoadingScene(Scene& scene) {
    scene.Root().AddChild("Camera").Add<Camera>().background = kBackground;
}

} // namespace varelon
