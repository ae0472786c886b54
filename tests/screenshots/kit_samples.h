#pragma once

namespace varelon {

class Kit;

/// Every piece of the kit in every tone, for a canvas of 2160 by 1920 units or wider.
void BuildKitSheet(Kit& kit);

/// The sample's words as a player of the language of the shots reads them.
const char* InTheLanguage(const char* english, const char* french);

/// A dialog as a panel would put it together.
void BuildSampleDialog(Kit& kit);

/// A form with a message of several lines, and a dropdown with more options than it shows at once.
void BuildSampleForm(Kit& kit);

} // namespace varelon
