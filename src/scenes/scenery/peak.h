#pragma once

#include "platform/engine/node.h"
#include "scenes/kit/kit.h"

namespace varelon {

/// A mountain pass at night, which fills a canvas of any shape: twinkling stars and a drifting aurora over
/// snowy peaks, pines and an observatory on the slopes, and snow that falls across all of it. The horizon
/// is at its middle, and a snowfield lies below that. What is added to it hangs in the sky, before the stars.
Widget<> Peak(Kit& kit);

/// The board's backdrop at the peak: the pass behind everything else of the board scene.
void PeakBackdrop(Node& node);

} // namespace varelon
