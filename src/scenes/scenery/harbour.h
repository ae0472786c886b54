#pragma once

#include "scenes/kit/kit.h"

namespace varelon {

/// A harbour in the afternoon: sky with gulls and clouds, a far shore with its little town, open water with
/// bobbing boats and a lighthouse, and a stone quay with lanterns along the foot. It fills a canvas of any
/// shape; the shore lies at its middle. What is added to it hangs in the sky, behind the clouds.
Widget<> Harbour(Kit& kit);

/// The harbour behind a board, drawn on a canvas of its own under everything else.
void HarbourBackdrop(Node& node);

} // namespace varelon
