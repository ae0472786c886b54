#pragma once

#include "scenes/kit/kit.h"

namespace varelon {

/// The player's companion, who breathes, blinks, waves and now and then hops. He stands on the middle of his
/// node, and is about 580 units tall.
Widget<> Pibbo(Kit& kit);

} // namespace varelon
