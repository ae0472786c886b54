/*
 * Reads one place of a Json document as a typed value, or throws a JsonError that tells the field,
 * what was expected and often what was found. Member and Element step down and give a reader that
 * points back to its parent; Fail has Path follow those pointers to the root, so the path is put
 * together only when needed. The As methods check kind and range before they hand out a value.
 */
#include "platform/library/json/json_reader.h"

#include "platform/library/encoding/base64.h"
#include "platform/library/encoding/hex.h"
#include "platform/library/text/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace varelon {
namespace {

std::string ListOfNames(std::span<const EnumEntry> entries) {
    std::vector<std::string_view> names;
    for (const EnumEntry& entry : entries) {
        names.push_back(entry.name);
    }
    return Join(names, ", ");
}

std::optional<Color> ParseColor(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;

    const auto bytes = FromHex(text.substr(1));
    // Three bytes are a colour without alpha, four include it; other lengths are refused.
    if (!bytes || bytes->size() < 3 || bytes->size() > 4) return std::nullopt;

    const auto channel = [&](std::size_t i) {
        // Scales a byte to 0 through 1, so 255 gives 1. A missing fourth byte makes the colour
        // opaque.
        return i < bytes->size() ? static_cast<float>((*bytes)[i]) / 255 : 1;
    };
    return Color{channel(0), channel(1), channel(2), channel(3)};
}

} // namespace

JsonReader::JsonReader(const Json& document, JsonReadOptions options) : value(document), options(options) {}

// The step keeps a view of the key, not a copy, so the key's text must live as long as the reader.
JsonReader::JsonReader(const Json& value, const JsonReader& parent,
                       std::variant<std::string_view, std::size_t> step)
    : value(value), options(parent.options), parent(&parent), step(step) {}

JsonReader JsonReader::Member(std::string_view key) const {
    return {value[key], *this, key};
}

JsonReader JsonReader::Element(std::size_t index) const {
    return {value[index], *this, index};
}

JsonReader JsonReader::WithValue(const Json& other) const {
    JsonReader reader(other, options);
    // Takes this reader's parent, not this reader, so errors name the same place and the path does
    // not grow. The other value is held by reference and must outlive the result.
    reader.parent = parent;
    reader.step = step;
    return reader;
}

std::string JsonReader::Path() const {
    if (!parent) return {};

    // Builds from the root down: "waves", then "waves[2]", then "waves[2].enemy". The dot is left
    // out at the start.
    const std::string above = parent->Path();
    if (const auto* index = std::get_if<std::size_t>(&step)) return fmt::format("{}[{}]", above, *index);
    return fmt::format("{}{}{}", above, above.empty() ? "" : ".", std::get<std::string_view>(step));
}

void JsonReader::Fail(std::string_view problem) const {
    throw JsonError(parent ? fmt::format("\"{}\": {}", Path(), problem) : std::string(problem));
}

void JsonReader::FailExpecting(std::string_view expected) const {
    Fail(fmt::format("expected {}, but found {}", expected, value.Summary()));
}

bool JsonReader::AsBool() const {
    if (!value.IsBool()) FailExpecting("true or false");
    return value.AsBool();
}

std::int64_t JsonReader::AsSigned(std::int64_t min, std::int64_t max) const {
    // Another kind, a fraction and a number too large for 64 bits all come back empty, so they
    // share the message for a number out of range.
    const auto number = value.TryInt64();
    if (!number || *number < min || *number > max) {
        FailExpecting(fmt::format("a whole number from {} to {}", min, max));
    }
    return *number;
}

std::uint64_t JsonReader::AsUnsigned(std::uint64_t max) const {
    const auto number = value.TryUInt64();
    if (!number || *number > max) FailExpecting(fmt::format("a whole number from 0 to {}", max));
    return *number;
}

float JsonReader::AsFloat() const {
    // Extra digits are rounded away, but a number beyond the float range, such as 1e39, becomes
    // infinity and is refused.
    const auto number = static_cast<float>(AsDouble());
    if (!std::isfinite(number)) FailExpecting("a number of single precision");
    return number;
}

double JsonReader::AsDouble() const {
    if (!value.IsNumber()) FailExpecting("a number");
    return value.AsDouble();
}

const std::string& JsonReader::AsString() const {
    if (!value.IsString()) FailExpecting("a text");
    return value.AsString();
}

const Json::Array& JsonReader::AsArray() const {
    if (!value.IsArray()) FailExpecting("an array");
    return value.AsArray();
}

const Json::Array& JsonReader::AsArray(std::size_t size) const {
    // The inner AsArray checks the kind first, so the message about the count is only for real
    // arrays.
    if (AsArray().size() != size) Fail(fmt::format("expected {} elements, but found {}", size, value.Size()));
    return value.AsArray();
}

const Json::Object& JsonReader::AsObject() const {
    if (!value.IsObject()) FailExpecting("an object");
    return value.AsObject();
}

Bytes JsonReader::AsBase64() const {
    auto bytes = FromBase64(AsString());
    if (!bytes) FailExpecting("Base64");
    return std::move(*bytes);
}

Color JsonReader::AsColor() const {
    // Channels are read through Element, so a bad one is named by its index. An array of another
    // length falls through to the error below.
    if (value.IsArray() && (value.Size() == 3 || value.Size() == 4)) {
        const float alpha = value.Size() == 4 ? Element(3).AsFloat() : 1;
        return {Element(0).AsFloat(), Element(1).AsFloat(), Element(2).AsFloat(), alpha};
    }

    const auto color = value.IsString() ? ParseColor(value.AsString()) : std::nullopt;
    if (!color) FailExpecting(R"(a colour: "#rrggbb", "#rrggbbaa" or [r, g, b, a])");
    return *color;
}

std::int64_t JsonReader::AsEnumName(std::span<const EnumEntry> entries, bool isFlags) const {
    if (isFlags && value.IsArray()) {
        std::int64_t flags = 0;
        for (std::size_t i = 0; i < value.Size(); ++i) {
            // Joins the bits: names worth 1 and 4 give 5, and an empty list gives 0. An element is
            // read by the same rules, so it may itself be a list.
            flags |= Element(i).AsEnumName(entries, isFlags);
        }
        return flags;
    }

    const auto named = value.IsString()
                           ? detail::ValueOfName(entries, isFlags, value.AsString(), LetterCase::Exact)
                           : std::nullopt;
    // Without entries there are no names to offer, so the message asks for a number.
    if (!named) FailExpecting(entries.empty() ? "a number" : "one of " + ListOfNames(entries));
    return *named;
}

void JsonReader::CheckKeys(std::span<const std::string_view> known) const {
    // Comes before the strict test, so a value that is not an object fails in either mode.
    const Json::Object& members = AsObject();
    if (!options.strict) return;

    for (const auto& [key, _] : members) {
        if (key.starts_with('$') || std::ranges::find(known, key) != known.end()) continue;
        // Fails from the unknown key's own place, so the path in the message ends with that key.
        Member(key).Fail("no such field; there are " + Join(known, ", "));
    }
}

} // namespace varelon
