/*
 * Converts between DateTime and the backend's millisecond counts; both ToDateTime overloads share
 * one helper that works in double.
 */
#include "backend/results/api_extensions.h"

#include <chrono>

namespace varelon::API::Extensions {

namespace {

DateTime FromUnixMilliseconds(double milliseconds) {
    // Rounds to the nearest tick instead of truncating; counts beyond 2^53 already lost precision
    // in the cast to double.
    return UNIX_BASE + std::chrono::round<Duration>(std::chrono::duration<double, std::milli>(milliseconds));
}

} // namespace

DateTime ToDateTime(std::uint64_t milliseconds) {
    return FromUnixMilliseconds(static_cast<double>(milliseconds));
}

DateTime ToDateTime(std::int64_t milliseconds) {
    return FromUnixMilliseconds(static_cast<double>(milliseconds));
}

std::int64_t FromDateTime(DateTime date) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(date - UNIX_BASE).count();
}

} // namespace varelon::API::Extensions
