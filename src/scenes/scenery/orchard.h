#pragma once

#include "scenes/kit/kit.h"

namespace varelon {

/// Sky, drifting clouds, hills and swaying fruit trees, which fill a canvas of any shape. The horizon is at
/// its middle, and a clearing lies below that. What is added to it hangs in the sky, behind the clouds.
Widget<> Orchard(Kit& kit);

} // namespace varelon
