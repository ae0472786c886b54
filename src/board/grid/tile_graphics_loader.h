#pragma once

#include "platform/engine/async/sequence.h"

namespace varelon {

/// The view's loader of tile graphics, which the board waits for before its first fill.
class ITileGraphicsLoader {
public:
    virtual ~ITileGraphicsLoader() = default;

    virtual bool IsLoaded() const = 0;
    /// Ends when every tile graphic of the art theme is loaded, or has failed and been logged.
    virtual Sequence PreloadAllTileGraphics() = 0;
};

} // namespace varelon
