#pragma once

#include "platform/library/log.h"

#include <utility>

namespace varelon {

/// Runs a function however its scope is left: by its end, by an exception, or because its sequence was
/// stopped.
template <class Function>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Function function) : function(std::move(function)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

    ~ScopeExit() {
        Log::CatchAll("a clean-up", function);
    }

private:
    Function function;
};

} // namespace varelon
