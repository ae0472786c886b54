#pragma once

namespace varelon {

/// The charm effects' classes, so that charm data can name them.
void RegisterCharmAssets();

} // namespace varelon
