#pragma once

namespace varelon {

class Scene;

constexpr const char* kBoardScene = "VarelonGrid";
/// The GUID of the level that a new player starts with.
constexpr const char* kFirstLevel = "5b0f6c1e2d7a4e98b3c1f0a9d8e7c6b5";

/// The board of a level: the orchard behind it, its stage, the well, the tiles, the moves and goals above it.
void BuildBoardScene(Scene& scene);

/// The backdrop, stage and heads-up display of the orchard theme, which its data names.
void RegisterBoardSceneTemplates();

} // namespace varelon
