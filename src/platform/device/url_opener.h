#pragma once

#include <functional>
#include <string>

namespace varelon {

/// Shows a web page in the player's browser, or a "mailto:" link in their mail program.
/// URLs can come from a server, so any scheme but http, https and mailto is refused.
/// False, with a warning in the log, when the URL is refused or no program can be started.
bool OpenUrl(const std::string& url);

/// For the rest of the run, hands the URLs that pass to this function instead of the desktop.
void ReplaceUrlOpener(std::function<void(const std::string& url)> opener);

} // namespace varelon
