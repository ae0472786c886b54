/*
 * Lists an enumeration's values or names after sorting copies by number, so the order of
 * declaration does not matter.
 */
#pragma once

#include "platform/library/text/enum_names.h"

#include <algorithm>
#include <string>
#include <vector>

/// The members of an enumeration, in the order of their numbers.
namespace varelon::EnumUtil {

template <NamedEnum E>
std::vector<E> GetValues() {
    std::vector<E> values = EnumValues<E>();
    std::ranges::sort(values);
    return values;
}

template <NamedEnum E>
std::vector<std::string> GetNames() {
    std::vector<EnumEntry> entries(EnumEntries<E>().begin(), EnumEntries<E>().end());
    // Stable, so names that share a number keep the order in which EnumEntries gives them.
    std::ranges::stable_sort(entries, {}, &EnumEntry::value);

    std::vector<std::string> names;
    for (const EnumEntry& entry : entries) {
        names.emplace_back(entry.name);
    }
    return names;
}

} // namespace varelon::EnumUtil
