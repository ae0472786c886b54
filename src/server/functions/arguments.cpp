/*
 * Checks a call's JSON arguments in layers: Member makes sure there is an object to read, Text and
 * Integer test kind and range, and the id and optional readers build on them. The code counts on
 * the Fail calls not returning, since the lines after them use the value at once.
 */
#include "server/functions/arguments.h"

#include "server/function_failure.h"
#include "server/record_transaction.h"

#include <fmt/format.h>

#include <algorithm>

namespace varelon::server {

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would read as -61, fall below
// 0x20 and get accented text refused.
bool HasControlCharacter(std::string_view text) {
    return std::ranges::any_of(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

// Measured in bytes. AddFriendByCode also calls this directly, to answer a malformed code as not
// found.
bool IsValidId(std::string_view text) {
    return text.size() <= 128 && RecordTransaction::IsValidKey(text);
}

// Even an optional read fails when the arguments are no object. The result refers into the
// caller's JSON, which must outlive it.
const Json& Arguments::Member(std::string_view key) const {
    if (!arguments.IsObject()) FailInvalidArgument("The arguments must be an object.");
    return arguments[key];
}

std::string Arguments::Text(std::string_view key, std::size_t maxLength) const {
    const Json& value = Member(key);
    if (!value.IsString()) FailInvalidArgument(fmt::format("\"{}\" must be a text.", key));
    const std::string& text = value.AsString();
    if (text.size() > maxLength) {
        FailInvalidArgument(fmt::format("\"{}\" is longer than {} bytes.", key, maxLength));
    }
    if (HasControlCharacter(text)) FailInvalidArgument(fmt::format("\"{}\" holds a control character.", key));
    return text;
}

// Null gives an empty text, so callers can't tell an absent key from an empty one.
std::string Arguments::OptionalText(std::string_view key, std::size_t maxLength) const {
    return Member(key).IsNull() ? std::string() : Text(key, maxLength);
}

std::string Arguments::Id(std::string_view key) const {
    std::string id = Text(key, 128);
    if (!IsValidId(id)) FailInvalidArgument(fmt::format("\"{}\" is not a valid id.", key));
    return id;
}

// Both bounds are allowed: for 0 to 150, 150 passes and 151 fails.
std::int64_t Arguments::Integer(std::string_view key, std::int64_t min, std::int64_t max) const {
    const std::optional<std::int64_t> number = Member(key).TryInt64();
    if (!number) FailInvalidArgument(fmt::format("\"{}\" must be a whole number.", key));
    if (*number < min || *number > max) {
        FailInvalidArgument(fmt::format("\"{}\" must lie between {} and {}.", key, min, max));
    }
    return *number;
}

// The fallback is returned as given, without a range check.
std::int64_t Arguments::OptionalInteger(std::string_view key, std::int64_t min, std::int64_t max,
                                        std::int64_t fallback) const {
    return Member(key).IsNull() ? fallback : Integer(key, min, max);
}

bool Arguments::OptionalBool(std::string_view key, bool fallback) const {
    const Json& value = Member(key);
    if (value.IsNull()) return fallback;
    if (!value.IsBool()) FailInvalidArgument(fmt::format("\"{}\" must be true or false.", key));
    return value.AsBool();
}

// One bad element fails the whole list. Order and duplicates are kept, and an empty list passes.
std::vector<std::string> Arguments::Ids(std::string_view key, std::size_t maxCount) const {
    const Json& value = Member(key);
    if (!value.IsArray()) FailInvalidArgument(fmt::format("\"{}\" must be a list of ids.", key));
    if (value.Size() > maxCount)
        FailInvalidArgument(fmt::format("\"{}\" lists more than {}.", key, maxCount));

    std::vector<std::string> ids;
    for (const Json& element : value.AsArray()) {
        if (!element.IsString() || !IsValidId(element.AsString())) {
            FailInvalidArgument(fmt::format("\"{}\" must list valid ids.", key));
        }
        ids.push_back(element.AsString());
    }
    return ids;
}

} // namespace varelon::server
