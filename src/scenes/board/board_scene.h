#pragma once

#include "platform/engine/component.h"

namespace varelon {

class AssetManager;
class SceneLoader;
class Scene;

constexpr const char* kBoardScene = "VarelonGrid";

/// The board of a level: the orchard behind it, its stage, the well, the tiles, the moves and goals above it.
void BuildBoardScene(Scene& scene);

/// The backdrop, stage and heads-up display of the orchard theme, which its data names.
void RegisterBoardSceneTemplates();

/// Opens the board from the title once the content is ready, until a map leads there.
class BoardOpener final : public Component {
public:
    BoardOpener(AssetManager& assets, SceneLoader& scenes);

    void OpenBoard();

private:
    Sequence OpenWhenReady();

    AssetManager& assets;
    SceneLoader& scenes;
    SequenceHandle opening;
};

} // namespace varelon
