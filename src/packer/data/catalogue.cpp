/*
 * Replaces the references in a JSON document with the text they are packed as. The Add methods
 * fill one map, keyed by the whole reference, and Resolve then walks a document and sends its keys
 * and strings through ResolveText. The map must be filled before that, since a reference that is
 * not in it is an error. A document is resolved once: a second pass would take "@home", made from
 * "@@home", for a reference.
 */
#include "packer/data/catalogue.h"

#include <fmt/format.h>

#include <cctype>

namespace varelon {
namespace {

struct Remedy {
    std::string_view prefix;
    /// "{}" stands for what follows the prefix.
    std::string_view advice;
};

constexpr Remedy kRemedies[] = {
    {"@sprite:", "add art/{}.svg"},
    {"@clip:", "add {0}.json (a sound) or {0}.abc (a tune)"},
    {"@video:", "add video/{}.json"},
    {"@font:", "name {} in fonts.json"},
    {"@template:", "register {} in the code and list it in templates.txt"},
    {"@guid:", "add data/{}.json"},
    {"@asset:", "add data/{}.json"},
    {"$", "add a row ${} to texts/texts.csv"},
};

std::string AdviceFor(std::string_view reference) {
    for (const auto& [prefix, advice] : kRemedies) {
        if (!reference.starts_with(prefix)) continue;
        // For "@sprite:hero" the tail is "hero", and the advice reads "correct it, or add
        // art/hero.svg".
        return "correct it, or " + fmt::format(fmt::runtime(advice), reference.substr(prefix.size()));
    }
    return "use @sprite:, @clip:, @video:, @font:, @template:, @guid: or @asset:, or @@ for a plain @";
}

bool IsTextKey(std::string_view text) {
    // A price such as "$5" stays plain text, since a letter must follow the "$". The cast is
    // needed because isalpha is undefined for a negative char.
    return text.size() > 1 && text[0] == '$' && std::isalpha(static_cast<unsigned char>(text[1]));
}

} // namespace

void Catalogue::AddName(std::string_view kind, const std::string& name) {
    Add(kind, name, name);
}

void Catalogue::Add(std::string_view kind, const std::string& name, std::string packed) {
    packedByReference[fmt::format("@{}:{}", kind, name)] = std::move(packed);
}

void Catalogue::AddText(const std::string& key) {
    packedByReference[key] = key;
}

Json Catalogue::Resolve(const Json& document, Links links) const {
    return ResolveValue(JsonReader(document), links);
}

Json Catalogue::ResolveValue(const JsonReader& place, Links links) const {
    const Json& value = place.Value();
    if (value.IsString()) return ResolveText(value.AsString(), place, links);
    // An empty list or object returns as it is: the loops below would add nothing to `resolved`,
    // and its kind would be lost.
    if (value.Size() == 0) return value;

    Json resolved;
    if (value.IsArray()) {
        for (std::size_t i = 0; i < value.Size(); ++i) {
            resolved.Append(ResolveValue(place.Element(i), links));
        }
        return resolved;
    }

    for (const auto& [key, _] : value.AsObject()) {
        const JsonReader member = place.Member(key);
        // "$type" has the form of a text key but must reach the output unchanged, so it skips the
        // lookup.
        const std::string packedKey = key == "$type" ? key : ResolveText(key, member, links);
        resolved.Set(packedKey, ResolveValue(member, links));
    }
    return resolved;
}

std::string Catalogue::ResolveText(const std::string& text, const JsonReader& place, Links links) const {
    if (text.starts_with("@@") || text.starts_with("$$")) return text.substr(1);
    if (!text.starts_with('@') && !IsTextKey(text)) return text;

    if (links == Links::Refused && text.starts_with("@asset:")) {
        place.Fail("only a data asset can link to another; use @guid:");
    }
    const auto found = packedByReference.find(text);
    if (found == packedByReference.end())
        place.Fail(fmt::format("there is no \"{}\"; {}", text, AdviceFor(text)));
    return found->second;
}

} // namespace varelon
