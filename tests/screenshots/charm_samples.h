#pragma once

namespace varelon {

class Kit;

/// Every charm's icon with its name, in rows, for a canvas of 1800 by 1600 units or wider.
void BuildCharmSheet(Kit& kit);
/// Every enemy's face, eight to a row, above every charm's icon with its name, on a canvas of the same size.
void BuildPowersSheet(Kit& kit);

} // namespace varelon
