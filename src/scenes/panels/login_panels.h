#pragma once

namespace varelon {

class Kit;

/// The title's sign-in panel, with its age question and privacy choice inside: the welcome of a first run,
/// the returning player's choices, the keypad of the age and the opt-in. It is active from the start with
/// every view hidden, so that it registers itself before start-up presents it.
void BuildLoginPanel(Kit& kit);

} // namespace varelon
