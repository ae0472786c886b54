#pragma once

#include <string_view>

namespace varelon {

/// A size that the kernel keeps of this process in /proc/self/status ("VmRSS" what it holds now, "VmHWM" the
/// most it has held), in megabytes; 0 where the line is missing.
double ProcessMegabytes(std::string_view field);

} // namespace varelon
