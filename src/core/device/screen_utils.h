#pragma once

namespace varelon::ScreenUtils {

/// The display's density, as it was when first asked for or last updated.
float ScreenScaleFactor();
void UpdateScaleFactor();

float DeviceDiagonalSizeInInches();

/// Larger than 6.5 inches, and less than twice as long as it is wide.
bool IsTablet();

} // namespace varelon::ScreenUtils
