#pragma once

#include "platform/library/json/json.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace varelon {

/// The codes with which a backend function, or the backend itself, refuses a request. Their names
/// (`CloudErrorCodeName`) are the ones the backend speaks: "invalid-argument", "permission-denied".
enum class CloudErrorCode {
    Ok,
    Cancelled,
    Unknown,
    InvalidArgument,
    DeadlineExceeded,
    NotFound,
    AlreadyExists,
    PermissionDenied,
    ResourceExhausted,
    FailedPrecondition,
    Aborted,
    OutOfRange,
    Unimplemented,
    Internal,
    Unavailable,
    DataLoss,
    Unauthenticated,
};

/// "invalid-argument" for InvalidArgument, and so on.
std::string_view CloudErrorCodeName(CloudErrorCode code);
/// Unknown for a name that the kit does not know.
CloudErrorCode CloudErrorCodeFromName(std::string_view name);

/// Anything that the backend or the kit refused: sign-in, a database read or write, storage, configuration.
/// `Code()` is a small integer that stays the same for the same cause (the code's position in
/// CloudErrorCode); the message is the backend's own text.
class CloudError : public std::runtime_error {
public:
    CloudError(CloudErrorCode code, const std::string& message);

    CloudErrorCode Kind() const {
        return kind;
    }

    int Code() const {
        return static_cast<int>(kind);
    }

private:
    CloudErrorCode kind;
};

/// A named function that raised an error, or that could not be called. The code and message are the ones the
/// function raised; `Details()` is what it added, often null.
class FunctionError : public CloudError {
public:
    FunctionError(CloudErrorCode code, const std::string& message, Json details = {});

    const Json& Details() const {
        return details;
    }

private:
    Json details;
};

/// A database listener that the backend refused or dropped, for example for want of the right to read.
struct DatabaseError {
    int code = 0;
    std::string message;
};

/// What the kit answers for a sign-in plugin or provider that this platform does not have.
inline constexpr std::string_view kNotAvailableHere = "not available here";

} // namespace varelon
