/*
 * Maps an ExceptionReason to its display text, which APIException also passes to runtime_error as
 * its what().
 */
#include "backend/results/result.h"

#include <array>
#include <string>

namespace varelon {

namespace ExceptionExtensions {

std::string_view ReasonToDisplay(ExceptionReason reason) {
    // Indexed by the enumerator's number, so the order must follow ExceptionReason:
    // InsufficientInventory is 2 and picks the third text.
    static constexpr std::array<std::string_view, 6> kMessages = {
        "User is not logged in.", "That item does not exist.",       "You do not own enough of those!",
        "That does not exist!",   "Store configuration is missing!", "Monetization is not ready!",
    };
    // Unsigned, so that a negative value falls outside as well.
    const auto index = static_cast<std::uint32_t>(reason);
    return index < kMessages.size() ? kMessages[index] : "An error has occurred.";
}

} // namespace ExceptionExtensions

APIException::APIException(ExceptionReason reason)
    : std::runtime_error(std::string(ExceptionExtensions::ReasonToDisplay(reason))), why(reason) {}

} // namespace varelon
