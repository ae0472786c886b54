#pragma once

#include "platform/library/json/json_reader.h"

#include <initializer_list>
#include <optional>
#include <string_view>

namespace varelon {

/// An object in a hand-written JSON file. Whatever is amiss throws an error that names the field.
class SourceFields {
public:
    /// Refuses every key but the known ones. The place must outlive this.
    SourceFields(const JsonReader& place, std::initializer_list<std::string_view> known);

    bool Has(std::string_view key) const;
    JsonReader operator[](std::string_view key) const;

    /// A number within the limits. Without a value to stand in, the field is required.
    double Number(std::string_view key, double min, double max, std::optional<double> absent = {}) const;
    std::string Text(std::string_view key, std::string_view absent) const;

private:
    const JsonReader& place;
};

/// Where reading a hand-written document starts.
inline JsonReader StrictReader(const Json& document) {
    return JsonReader(document, {.strict = true});
}

} // namespace varelon
