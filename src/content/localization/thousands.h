#pragma once

#include "platform/device/system_language.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace varelon {

/// What a language writes between the groups of three digits of a large number: a comma in English, a
/// narrow no-break space in French.
std::string_view ThousandsSeparator(SystemLanguage language);

/// "12,345" in English, "12 345" in French; negative numbers keep their sign.
std::string WithThousands(std::int64_t number, SystemLanguage language = SystemLanguage::English);

} // namespace varelon
