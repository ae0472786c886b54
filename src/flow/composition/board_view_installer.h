#pragma once

#include "board_view/camera/camera_fit.h"
#include "platform/engine/templates.h"

namespace varelon {

class Camera;
class Node;
class Scene;

/// The view of the board scene: the animation queue, the graphic database and the art theme, the pools of
/// tile, decorator and score views, faces, hints, haptics and the stage. It comes before the board's rules,
/// which take the animator and the tile loader.
struct BoardViewInstaller {
    /// The path effect on which two swapped specials fly.
    TemplateRef specialSwapProjectile;
    /// Where the views of tiles, decorators and score pop-ups are kept.
    Node* tileParent = nullptr;
    Node* decoratorParent = nullptr;
    Node* popUpParent = nullptr;

    void Install(Scene& scene) const;
};

/// Hands the board the views of its tiles and decorators, and its input the board's camera. It comes after
/// the board's rules.
struct BoardViewConnectionInstaller {
    Camera* boardCamera = nullptr;

    void Install(Scene& scene) const;
};

} // namespace varelon
