#pragma once

#include "platform/library/log.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

/// Records the log while it lives, and fails the test for every error or exception that was not taken.
class LogRecorder {
public:
    LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    ~LogRecorder();

    /// How many entries of any type contain the text.
    int Count(std::string_view text) const;

    /// The messages of the errors and exceptions logged since the last call. They now count as expected.
    std::vector<std::string> TakeErrors();

private:
    class Handler;

    std::shared_ptr<Handler> handler;
    std::shared_ptr<ILogHandler> previous;
};

} // namespace varelon
