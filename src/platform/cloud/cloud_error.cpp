/*
 * Translates between CloudErrorCode and the backend's spelling through one table, read by index in
 * one direction and searched in the other, and builds the exceptions that carry a code.
 */
#include "platform/cloud/cloud_error.h"

#include <array>

namespace varelon {

namespace {

// Must keep the enumerators' order, since the position is the code: InvalidArgument is 3, and
// entry 3 is "invalid-argument".
constexpr std::array<std::string_view, 17> kCodeNames = {
    "ok",        "cancelled",       "unknown",           "invalid-argument",   "deadline-exceeded",
    "not-found", "already-exists",  "permission-denied", "resource-exhausted", "failed-precondition",
    "aborted",   "out-of-range",    "unimplemented",     "internal",           "unavailable",
    "data-loss", "unauthenticated",
};

} // namespace

std::string_view CloudErrorCodeName(CloudErrorCode code) {
    const auto index = static_cast<std::size_t>(code);
    // A value cast from outside the enum, such as 17 or -1, fails this test and reads as
    // "unknown".
    return index < kCodeNames.size() ? kCodeNames[index] : "unknown";
}

CloudErrorCode CloudErrorCodeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kCodeNames.size(); ++i) {
        if (kCodeNames[i] == name) return static_cast<CloudErrorCode>(i);
    }
    return CloudErrorCode::Unknown;
}

CloudError::CloudError(CloudErrorCode code, const std::string& message)
    : std::runtime_error(message), kind(code) {}

FunctionError::FunctionError(CloudErrorCode code, const std::string& message, Json details)
    : CloudError(code, message), details(std::move(details)) {}

} // namespace varelon
