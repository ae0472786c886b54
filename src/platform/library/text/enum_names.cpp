/*
 * Translates between enumeration values, widened to 64 bits, and their names. NameOfValue tries an
 * exact member, then a combination of flags, and falls back on the number. ValueOfName goes the
 * other way, and for flags merges the value of each listed part.
 */
#include "platform/library/text/enum_names.h"

#include "platform/library/text/strings.h"

#include <algorithm>
#include <functional>

namespace varelon::detail {
namespace {

/// The largest members are taken first, so that one which stands for several flags is preferred to its parts.
std::optional<std::string> NamesOfFlags(std::span<const EnumEntry> entries, std::int64_t value) {
    std::vector<EnumEntry> largestFirst(entries.begin(), entries.end());
    // Compared as unsigned, a negative value counts as the largest, since its top bit is set.
    std::ranges::stable_sort(largestFirst, std::greater(),
                             [](const EnumEntry& entry) { return static_cast<std::uint64_t>(entry.value); });

    std::vector<std::string_view> names;
    for (const EnumEntry& entry : largestFirst) {
        // A member of value 0 would match everything. Given A = 1, B = 2, AB = 3 and C = 4, the
        // value 7 takes C, then AB, and leaves nothing for A or B.
        if (entry.value == 0 || (value & entry.value) != entry.value) continue;
        // Inserting at the front turns the descending walk into ascending names: "AB, C".
        names.insert(names.begin(), entry.name);
        value &= ~entry.value;
    }

    // Bits that no member covers make the whole list fail, so that the caller writes the number
    // and loses nothing.
    if (value != 0 || names.empty()) return std::nullopt;
    return Join(names, ", ");
}

std::optional<std::int64_t> ValueOfOneName(std::span<const EnumEntry> entries, std::string_view name,
                                           LetterCase letterCase) {
    for (const EnumEntry& entry : entries) {
        const bool matches =
            letterCase == LetterCase::Exact ? entry.name == name : EqualsIgnoreCase(entry.name, name);
        if (matches) return entry.value;
    }
    // Numbers are read too, because NameOfValue writes one for a value without a name.
    return ParseNumber<std::int64_t>(name);
}

} // namespace

std::string NameOfValue(std::span<const EnumEntry> entries, bool isFlags, std::int64_t value) {
    const auto member = std::ranges::find(entries, value, &EnumEntry::value);
    if (member != entries.end()) return std::string(member->name);

    const auto names = isFlags ? NamesOfFlags(entries, value) : std::nullopt;
    return names.value_or(std::to_string(value));
}

std::optional<std::int64_t> ValueOfName(std::span<const EnumEntry> entries, bool isFlags,
                                        std::string_view text, LetterCase letterCase) {
    if (!isFlags) return ValueOfOneName(entries, Trim(text), letterCase);

    std::int64_t flags = 0;
    // Both separators become commas before the split, so "A|B" and "A, B" give the same flags.
    for (const std::string& name : Split(ReplaceAll(text, "|", ","), ',')) {
        const auto flag = ValueOfOneName(entries, Trim(name), letterCase);
        if (!flag) return std::nullopt;
        flags |= *flag;
    }
    return flags;
}

} // namespace varelon::detail
