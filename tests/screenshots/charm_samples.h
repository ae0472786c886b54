#pragma once

namespace varelon {

class Kit;

/// Every charm's icon with its name, in rows, for a canvas of 1800 by 1600 units or wider.
void BuildCharmSheet(Kit& kit);

} // namespace varelon
