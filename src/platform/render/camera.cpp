/*
 * Enabled cameras enter a list shared through the run state and leave it when disabled, and the
 * last entry is the main camera. Positions are converted between screen and world through the
 * rectangle that View derives from the node and the screen's size.
 */
#include "platform/render/camera.h"

#include "platform/engine/input/screen.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/run_state.h"

namespace varelon {
namespace {

struct RunningCameras {
    std::vector<Camera*> inOrderOfEnabling;
    Event<> tookOver;
};

/// On a node outside the tree, so that asking for the main camera never changes a scene.
struct DefaultCamera {
    Node node{SceneManager::Current().RunLong(), nullptr, "DefaultCamera"};
    Camera& camera = node.Add<Camera>();
};

} // namespace

Camera& Camera::Main() {
    const auto& running = RunState<RunningCameras>().inOrderOfEnabling;
    // When the last camera is disabled, the one enabled before it is main again; TookOver is not
    // raised for that.
    return running.empty() ? RunState<DefaultCamera>().camera : *running.back();
}

Event<>& Camera::TookOver() {
    return RunState<RunningCameras>().tookOver;
}

float Camera::Aspect() const {
    return Screen::Size().x / Screen::Size().y;
}

Rect Camera::View() const {
    // Only the node's position counts, not its rotation or scale. At the origin, with a half
    // height of 5 on 1600 by 800 pixels, the view runs from (-10, -5) to (10, 5).
    const Vec2 center = GetNode().ToWorld().origin;
    const Vec2 reach(halfHeight * Aspect(), halfHeight);
    return {center - reach, center + reach};
}

Vec2 Camera::ScreenToWorld(Vec2 screenPosition) const {
    const Rect view = View();
    // Each axis is scaled by its own share of the screen; in that view, pixel (400, 400) is (-5,
    // 0).
    return view.min + screenPosition / Screen::Size() * view.Size();
}

Vec2 Camera::WorldToScreen(Vec2 worldPosition) const {
    const Rect view = View();
    return (worldPosition - view.min) / view.Size() * Screen::Size();
}

void Camera::OnEnable() {
    RunState<RunningCameras>().inOrderOfEnabling.push_back(this);
    // Raised after the camera is in the list, so listeners that ask for Main get this one.
    TookOver().Raise();
}

void Camera::OnDisable() {
    std::erase(RunState<RunningCameras>().inOrderOfEnabling, this);
}

} // namespace varelon
