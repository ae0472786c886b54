/*
 * Sets the dimmer's alpha to 0.7 or 0, and does nothing without a dimmer.
 */
#include "ui/tutorials/dialog_display.h"

#include "platform/widgets/graphics/image.h"

namespace varelon {

void DialogDisplay::ShowDarkOverlay(bool show) {
    if (Image* dimmer = darkOverlay.Get()) dimmer->color.a = show ? kOverlayDarkness : 0;
}

} // namespace varelon
