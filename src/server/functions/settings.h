#pragma once

#include <cstdint>

namespace varelon::server {

/// A whole-number setting of the server, "VARELON_…", as the environment gives it (varelon-server reads its
/// secrets file into it). Unset, or not a whole number within [min, max], it is the fallback: a setting
/// mistyped never switches a rule off.
std::int64_t WholeSetting(const char* name, std::int64_t fallback, std::int64_t min, std::int64_t max);

} // namespace varelon::server
