#pragma once

namespace varelon {

/// Asks for the loading overlay while a developer tool loads what it lists, and gives the request back when
/// it is done; the overlay stays up while any request is held.
void ShowLoadingOverlay(bool shown);

} // namespace varelon
