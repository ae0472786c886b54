#pragma once

#include "platform/library/json/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varelon::server {

/// Reads a call's arguments. Whatever is missing, of the wrong kind or out of range fails the call with
/// "invalid-argument", naming the key, before anything has changed.
class Arguments {
public:
    explicit Arguments(const Json& arguments) : arguments(arguments) {}

    /// A text of at most `maxLength` bytes, without control characters.
    std::string Text(std::string_view key, std::size_t maxLength = 200) const;
    /// As Text, and empty when absent.
    std::string OptionalText(std::string_view key, std::size_t maxLength = 200) const;
    /// An id that can name a node: no "/", ".", "#", "$", "[", "]" and no control characters.
    std::string Id(std::string_view key) const;
    std::int64_t Integer(std::string_view key, std::int64_t min, std::int64_t max) const;
    std::int64_t OptionalInteger(std::string_view key, std::int64_t min, std::int64_t max,
                                 std::int64_t fallback) const;
    bool OptionalBool(std::string_view key, bool fallback) const;
    /// A list of at most `maxCount` ids.
    std::vector<std::string> Ids(std::string_view key, std::size_t maxCount) const;

private:
    const Json& Member(std::string_view key) const;

    const Json& arguments;
};

/// Whether a text may be used as a key of the record tree.
bool IsValidId(std::string_view text);

/// Whether the text holds a character below U+0020 or U+007F.
bool HasControlCharacter(std::string_view text);

} // namespace varelon::server
