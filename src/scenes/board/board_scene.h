#pragma once

namespace varelon {

class Scene;

constexpr const char* kBoardScene = "VarelonGrid";
/// The GUID of the level that a new player starts with.
constexpr const char* kFirstLevel = "23c7dfd1a15fcdc3439fb8437ee8e63b";

/// The board of a level: the orchard behind it, its stage, the well, the tiles, the moves and goals above it.
void BuildBoardScene(Scene& scene);

/// The backdrop, stage and heads-up display of the orchard theme, which its data names.
void RegisterBoardSceneTemplates();

} // namespace varelon
