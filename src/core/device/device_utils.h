#pragma once

#include <string>

/// Where the player is, going by the device's locale.
namespace varelon::DeviceUtils {

/// Two upper-case letters, or empty.
std::string GetCountryCode();

/// Whether European privacy rules apply, which here includes Great Britain.
bool IsEuropeanUnion();

bool IsAmerican();

} // namespace varelon::DeviceUtils
