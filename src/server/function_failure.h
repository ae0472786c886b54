#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace varelon::server {

/// The codes a function raises with, as the client kit names them.
namespace FailureCodes {
inline constexpr std::string_view kInvalidArgument = "invalid-argument";
inline constexpr std::string_view kNotFound = "not-found";
inline constexpr std::string_view kAlreadyExists = "already-exists";
inline constexpr std::string_view kPermissionDenied = "permission-denied";
inline constexpr std::string_view kUnauthenticated = "unauthenticated";
inline constexpr std::string_view kFailedPrecondition = "failed-precondition";
inline constexpr std::string_view kResourceExhausted = "resource-exhausted";
inline constexpr std::string_view kDeadlineExceeded = "deadline-exceeded";
inline constexpr std::string_view kUnavailable = "unavailable";
inline constexpr std::string_view kUnimplemented = "unimplemented";
inline constexpr std::string_view kInternal = "internal";
inline constexpr std::string_view kDataLoss = "data-loss";
} // namespace FailureCodes

/// Raised by a function to refuse a call. Its transaction is rolled back, and the client's task fails with a
/// FunctionError of this code and message. Anything else that a function throws reaches the client as
/// "internal", with a message that gives nothing of the server away; the log keeps the real one.
class FunctionFailure : public std::runtime_error {
public:
    FunctionFailure(std::string_view code, const std::string& message)
        : std::runtime_error(message), code(code) {}

    const std::string& Code() const {
        return code;
    }

private:
    std::string code;
};

/// Shorthands for the common refusals.
[[noreturn]] inline void FailInvalidArgument(const std::string& message) {
    throw FunctionFailure(FailureCodes::kInvalidArgument, message);
}

[[noreturn]] inline void FailNotFound(const std::string& message) {
    throw FunctionFailure(FailureCodes::kNotFound, message);
}

[[noreturn]] inline void FailPermissionDenied(const std::string& message) {
    throw FunctionFailure(FailureCodes::kPermissionDenied, message);
}

} // namespace varelon::server
