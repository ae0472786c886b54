/*
 * Turns a save table into JSON text and back, wrapping each value in an object whose single key
 * names its kind. Writing takes that name from the variant's index, and reading compares it as
 * text to rebuild the same alternative, so both sides must agree on every name.
 */
#include "core/saves/save_table.h"

#include "platform/library/json/json_mapper.h"

#include <fmt/format.h>

#include <array>

namespace varelon {
namespace {

/// In the order of SaveValue's alternatives.
constexpr std::array<std::string_view, std::variant_size_v<SaveValue>> kKinds = {
    "bool", "int", "long", "float", "text", "enum", "ints", "object"};

struct ValueWriter {
    Json operator()(SavedEnum value) const {
        return value.number;
    }

    Json operator()(const auto& value) const {
        return ToJson(value);
    }
};

// For "lang": {"enum": 10} the kind is "enum" and the result is SavedEnum{10}. An entry with no
// kind or with two throws.
SaveValue ReadValue(const std::string& key, const Json& entry) {
    if (entry.AsObject().size() != 1)
        throw JsonError(fmt::format("\"{}\" must hold exactly one value.", key));

    const auto& [kind, value] = *entry.AsObject().begin();
    if (kind == "bool") return value.AsBool();
    if (kind == "int") return value.AsInt();
    if (kind == "long") return value.AsInt64();
    // JSON writes null for what is not finite. That must not cost the player the rest of the file.
    if (kind == "float") return value.IsNull() ? 0.0f : value.AsFloat();
    if (kind == "text") return value.AsString();
    if (kind == "enum") return SavedEnum{value.AsInt()};
    if (kind == "ints") return FromJson<std::vector<int>>(value);
    if (kind == "object") return value;
    throw JsonError(fmt::format("\"{}\" holds a value of an unknown kind.", key));
}

} // namespace

std::string SerializeSaveTable(const SaveTable& table) {
    Json json = Json::Object();
    for (const auto& [key, value] : table) {
        // A float is alternative 3, so 0.5 under "volume" becomes "volume": {"float": 0.5}.
        json.FindOrAdd(key).Set(kKinds[value.index()], std::visit(ValueWriter(), value));
    }
    return json.ToString();
}

SaveTable DeserializeSaveTable(std::string_view text) {
    const Json json = Json::Parse(text);

    SaveTable table;
    for (const auto& [key, entry] : json.AsObject()) {
        // One bad entry throws out of the loop, so a partly read table is never returned.
        table.Set(key, ReadValue(key, entry));
    }
    return table;
}

} // namespace varelon
