#pragma once

#include "platform/library/flags.h"

#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

struct EnumEntry {
    template <class E>
    constexpr EnumEntry(E value, std::string_view name)
        : value(static_cast<std::int64_t>(value)), name(name) {}

    std::int64_t value;
    std::string_view name;
};

/// An enumeration has names through BOOST_DESCRIBE_ENUM (BOOST_DESCRIBE_NESTED_ENUM inside a class). One with
/// more than the 52 members that allows declares `std::span<const EnumEntry> EnumTable(E)` beside itself.
template <class E>
concept NamedEnum = std::is_enum_v<E> && (boost::describe::has_describe_enumerators<E>::value ||
                                          requires(E value) { EnumTable(value); });

enum class LetterCase { Exact, Ignored };

namespace detail {

template <template <class...> class List, class... Descriptors>
constexpr std::array<EnumEntry, sizeof...(Descriptors)> DescribedEntries(List<Descriptors...>) {
    return {EnumEntry(Descriptors::value, Descriptors::name)...};
}

std::string NameOfValue(std::span<const EnumEntry> entries, bool isFlags, std::int64_t value);
std::optional<std::int64_t> ValueOfName(std::span<const EnumEntry> entries, bool isFlags,
                                        std::string_view text, LetterCase letterCase);

} // namespace detail

/// The members in the order they are described; none for an enumeration without names.
template <class E>
std::span<const EnumEntry> EnumEntries() {
    if constexpr (boost::describe::has_describe_enumerators<E>::value) {
        static constexpr auto kEntries = detail::DescribedEntries(boost::describe::describe_enumerators<E>());
        return kEntries;
    } else if constexpr (NamedEnum<E>) {
        return EnumTable(E{});
    } else {
        return {};
    }
}

template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const EnumEntry& entry : EnumEntries<E>()) {
        values.push_back(static_cast<E>(entry.value));
    }
    return values;
}

/// The member's name; for several flags, their names from the lowest up ("Red, Green"); otherwise the number.
template <NamedEnum E>
std::string EnumName(E value) {
    return detail::NameOfValue(EnumEntries<E>(), kIsFlags<E>, static_cast<std::int64_t>(value));
}

/// Reads what EnumName writes. Flags may also be joined by "|".
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text, LetterCase letterCase = LetterCase::Exact) {
    const auto value = detail::ValueOfName(EnumEntries<E>(), kIsFlags<E>, text, letterCase);
    if (!value || static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(*value)) != *value) {
        return std::nullopt;
    }
    return static_cast<E>(*value);
}

} // namespace varelon
