#pragma once

#include "board_view/camera/camera_fit.h"
#include "platform/engine/templates.h"

#include <string>

namespace varelon {

class Camera;
class Node;
class Scene;

/// The view of the board scene: the animation queue and the graphic database. It comes before the board's
/// rules, which take the animator and the tile loader, and before `TileFactoryInstaller` and `PoolInstaller`,
/// which make and keep the views.
struct BoardViewInstaller {
    /// The path effect on which two swapped specials fly.
    TemplateRef specialSwapProjectile;

    void Install(Scene& scene) const;
};

/// Makes the views of the board from their templates: tiles, decorators, score pop-ups and hints, each a copy
/// made under its parent. It also brings in the art theme's loader, which the views' art waits for.
struct TileFactoryInstaller {
    std::string tileGraphic = "PuzzleTileGraphic";
    std::string decoratorGraphic = "GridDecoratorGraphic";
    std::string scoreDisplay = "TileScoreDisplay";
    std::string hintGraphic = "TileHint";
    /// Where the views of tiles, decorators and score pop-ups are kept; the scene's root when absent.
    Node* tileParent = nullptr;
    Node* decoratorParent = nullptr;
    Node* popUpParent = nullptr;

    void Install(Scene& scene) const;
};

/// Keeps the views that `TileFactoryInstaller` makes, so that a tile or a pop-up takes a free one before a
/// new one is made, and shows the score pop-ups from its pool.
struct PoolInstaller {
    void Install(Scene& scene) const;
};

/// Hands the board the views of its tiles and decorators, and its input the board's camera. It comes after
/// the board's rules.
struct BoardViewConnectionInstaller {
    Camera* boardCamera = nullptr;

    void Install(Scene& scene) const;
};

} // namespace varelon
