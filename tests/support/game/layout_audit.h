#pragma once

#include <string>
#include <vector>

namespace varelon {

/// What a player would find amiss on the screen as it is laid out and drawn now, in every scene: a text that
/// runs out of its box, its panel or the window, or that is shrunk too far; two texts on one another; a text
/// that something drawn over it cuts; and two buttons on one another. Each fault is one line that names the
/// nodes by path, so that it can be found in the scene builders.
///
/// Only what is seen counts: what is faded out, clipped away, scaled to nothing, wholly off the window or
/// wholly hidden behind a panel drawn over it is left alone. A button as large as the window stops taps for a
/// modal panel, and is no button to be covered. What is meant to overlap is allowed by a short list in the
/// source, each entry with its reason.
std::vector<std::string> LayoutFaults();

} // namespace varelon
