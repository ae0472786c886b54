/*
 * Looks up the fields of one JSON object by key, with unknown keys checked on construction and
 * failures reported through the reader of the field.
 */
#include "packer/source_fields.h"

#include <fmt/format.h>

namespace varelon {

SourceFields::SourceFields(const JsonReader& place, std::initializer_list<std::string_view> known)
    : place(place) {
    place.CheckKeys(known);
}

bool SourceFields::Has(std::string_view key) const {
    return place.Value().Contains(key);
}

JsonReader SourceFields::operator[](std::string_view key) const {
    return place.Member(key);
}

double SourceFields::Number(std::string_view key, double min, double max,
                            std::optional<double> absent) const {
    if (absent && !Has(key)) return *absent;

    const JsonReader field = place.Member(key);
    const double number = field.AsDouble();
    // Both limits are allowed values: 1 to 60 accepts 60.
    if (number < min || number > max)
        field.FailExpecting(fmt::format("a number from {:g} to {:g}", min, max));
    return number;
}

std::string SourceFields::Text(std::string_view key, std::string_view absent) const {
    return Has(key) ? place.Member(key).AsString() : std::string(absent);
}

} // namespace varelon
