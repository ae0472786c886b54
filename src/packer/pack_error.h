#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace varelon {

/// Why packing stopped, for the author to read: one line per fault, each saying where, what and what to do.
class PackError : public std::runtime_error {
public:
    template <class... Args>
    explicit PackError(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

} // namespace varelon
