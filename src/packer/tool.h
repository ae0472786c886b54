#pragma once

#include <string>
#include <vector>

namespace varelon {

/// Runs a program from the PATH with these arguments (the first is its name; no shell reads them) and answers
/// all that it printed. Throws `PackError` with that text when it fails.
std::string RunTool(std::vector<std::string> arguments);

} // namespace varelon
