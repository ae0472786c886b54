#pragma once

#include "platform/library/geometry.h"

namespace varelon {

class Graphic;
class Node;

/// The topmost graphic that stops the pointer at a screen position, or null.
Graphic* GraphicAt(Vec2 screenPosition);

bool IsOverUi(Vec2 screenPosition);

/// The node whose press and click handlers would hear a tap there; null when the tap would do nothing.
Node* TapTargetAt(Vec2 screenPosition);

/// The node whose handlers hear a tap on that graphic, or null.
Node* TapTargetOf(const Graphic& graphic);

/// Whether it would stop the pointer anywhere: running, taking hits, not faded out and not unblocked.
bool CanBeHit(const Graphic& graphic);

/// Where on the screen the middle of a node's rectangle is drawn; without one, its origin.
Vec2 ScreenCenterOf(const Node& node);

} // namespace varelon
