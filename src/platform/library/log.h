#pragma once

#include <fmt/format.h>

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace varelon {

enum class LogType { Info, Warning, Error, Exception };

struct LogEntry {
    LogType type = LogType::Info;
    std::string message;
    /// For an exception: what was running when it was caught. It stands in for a stack trace.
    std::string origin;
};

/// Takes every log entry, on the thread that logs it.
class ILogHandler {
public:
    virtual ~ILogHandler() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

/// The log. Any thread may write to it. Until a handler is set, warnings and errors go to the standard error.
namespace Log {

void Write(const LogEntry& entry);

/// Answers the handler that was set before, for the new one to forward to and to put back later.
std::shared_ptr<ILogHandler> SetHandler(std::shared_ptr<ILogHandler> handler);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write({LogType::Info, fmt::format(format, std::forward<Args>(args)...)});
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write({LogType::Warning, fmt::format(format, std::forward<Args>(args)...)});
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write({LogType::Error, fmt::format(format, std::forward<Args>(args)...)});
}

void Exception(const std::exception_ptr& exception, std::string_view origin);

/// Runs the function, and logs what it throws instead of passing it on.
template <class Function>
void CatchAll(std::string_view origin, Function&& function) {
    try {
        std::forward<Function>(function)();
    } catch (...) {
        Exception(std::current_exception(), origin);
    }
}

} // namespace Log

/// The exception's own message.
std::string MessageOf(const std::exception_ptr& exception);

} // namespace varelon
