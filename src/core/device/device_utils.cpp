/*
 * Judges the player's region by comparing the country code of the current locale, asked for on
 * every call, with fixed codes.
 */
#include "core/device/device_utils.h"

#include "platform/device/device_locale.h"

#include <algorithm>
#include <string_view>

namespace varelon::DeviceUtils {
namespace {

constexpr std::string_view kEuropeanUnion[] = {"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI",
                                               "FR", "GB", "GR", "HR", "HU", "IE", "IT", "LT", "LU", "LV",
                                               "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK"};

} // namespace

std::string GetCountryCode() {
    return CurrentLocale().countryCode;
}

bool IsEuropeanUnion() {
    // An empty code matches no entry, so an unknown country counts as outside.
    return std::ranges::count(kEuropeanUnion, GetCountryCode()) > 0;
}

bool IsAmerican() {
    return GetCountryCode() == "US";
}

} // namespace varelon::DeviceUtils
