#pragma once

#include "platform/library/pictures/pixel_image.h"
#include "support/temp_folder.h"

#include <optional>
#include <string>

#include <sys/types.h>

namespace varelon {

/// Sets a variable of the environment, or with no value removes it, until the end of the scope.
class ScopedVariable {
public:
    ScopedVariable(std::string name, const std::optional<std::string>& value);
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable();

private:
    void Set(const std::optional<std::string>& value) const;

    std::string name;
    std::optional<std::string> before;
};

/// An X server of the test's own, on which the game's window opens while this lives. It has no sound device.
class VirtualDisplay {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 688;

    /// On the first display number that is free, or on the one that `VARELON_XVFB_DISPLAY` names, for a run
    /// that must keep to a display of its own; there, only one can live at a time.
    VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    /// What it shows in that area.
    PixelImage Look(const PixelRect& area) const;

private:
    TempFolder folder;
    pid_t server = 0;
    std::optional<ScopedVariable> display;
    ScopedVariable videoDriver{"SDL_VIDEODRIVER", "x11"};
    ScopedVariable audioDriver{"SDL_AUDIODRIVER", "none"};
};

} // namespace varelon
