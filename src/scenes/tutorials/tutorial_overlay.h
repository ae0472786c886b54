#pragma once

namespace varelon {

class Node;
class Scene;
class TutorialDisplay;

/// Gives a game scene its tutorials and story dialogs, in their look: a dimmer over the screen, a bobbing
/// arrow, a hand that strokes and taps, a full-screen tap area and, where the scene has a board, an overlay
/// that darkens the board but for the cells that a tutorial opens. Call it before building anything that
/// is given the tutorial display; `board` is where the board's cells lie, or null outside a level.
TutorialDisplay& AddTutorialDisplay(Scene& scene, Node* board);

/// The pieces of the board overlay.
void RegisterTutorialTemplates();

} // namespace varelon
