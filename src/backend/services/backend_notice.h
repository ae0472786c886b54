#pragma once

#include "platform/di/container.h"

#include <string_view>

namespace varelon {

class Localizer;

/// Shows the player a dialog of the backend client's own texts, with one button that closes it. The texts are
/// in the player's language; before the localiser exists, its keys stand in.
void PresentBackendNotice(const Lazy<Localizer>& localizer, std::string_view headerKey,
                          std::string_view messageKey);

} // namespace varelon
