#pragma once

#include "platform/library/json/json.h"
#include "platform/library/ordered_map.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace varelon {

/// The number of a member of some enumeration.
struct SavedEnum {
    std::int32_t number = 0;
};

/// What a save file can hold under a key. Json is the form of any other object.
using SaveValue =
    std::variant<bool, std::int32_t, std::int64_t, float, std::string, SavedEnum, std::vector<int>, Json>;

using SaveTable = OrderedMap<std::string, SaveValue>;

/// JSON in which each value names its kind: `{"sfx_on": {"bool": true}, "lang": {"enum": 10}}`.
std::string SerializeSaveTable(const SaveTable& table);

/// Throws a JsonError for anything but a whole table.
SaveTable DeserializeSaveTable(std::string_view text);

} // namespace varelon
