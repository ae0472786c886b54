#pragma once

namespace varelon {

class Node;

/// The story panel, which lives for the whole run under the screen controller: a page per chapter with its
/// six episodes, arrows to turn the pages, and the tickets in hand.
void BuildStoryPanel(Node& screenController);

} // namespace varelon
