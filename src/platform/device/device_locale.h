#pragma once

#include "platform/device/system_language.h"

#include <string>
#include <string_view>

namespace varelon {

/// Where the player is and what they read.
struct DeviceLocale {
    /// ISO 639, in lower case: "pt".
    std::string languageCode = "en";
    /// Two upper-case letters, "BR", or empty.
    std::string countryCode;

    /// From a name like "pt_BR.UTF-8". One that names no language, such as "C", gives English and no country.
    static DeviceLocale Parse(std::string_view name);

    /// Unknown for a language that has no number.
    SystemLanguage Language() const;
};

/// The locale of this run, read from the environment when first asked for. A test may assign another.
DeviceLocale& CurrentLocale();

} // namespace varelon
