#pragma once

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace varelon {

/// The backend client's own reasons for refusing a request, each with a message that a dialog may show.
enum class ExceptionReason : std::int32_t {
    Unauthenticated = 0,
    InvalidInventoryItem = 1,
    InsufficientInventory = 2,
    InvalidID = 3,
    StoreConfigurationMissing = 4,
    AdsNotReady = 5,
};

namespace ExceptionExtensions {

/// "An error has occurred." for a value outside the enumeration.
std::string_view ReasonToDisplay(ExceptionReason reason);

} // namespace ExceptionExtensions

/// A request that the client refuses by itself, before or instead of asking the server.
class APIException : public std::runtime_error {
public:
    explicit APIException(ExceptionReason reason);

    ExceptionReason reason() const {
        return why;
    }

private:
    ExceptionReason why;
};

/// The outcome of one backend call: the reply, or the failure with the zero value in its place.
template <class T>
class Result {
public:
    explicit Result(T value) : Value(std::move(value)), success(true) {}

    /// A cancelled call carries no exception, and is a failure all the same.
    explicit Result(std::exception_ptr failure) : Value{}, success(false), exception(std::move(failure)) {}

    T Value;
    bool success;
    std::exception_ptr exception;
};

} // namespace varelon
