#pragma once

#include "platform/library/json/json_reader.h"

#include <map>
#include <string>
#include <string_view>

namespace varelon {

/// Everything that a source may refer to, and what each reference is packed as.
class Catalogue {
public:
    /// Whether "@asset:" may be used, which only a bundle can follow.
    enum class Links { Allowed, Refused };

    /// Lets "@KIND:NAME" stand for the bare name, or for another text.
    void AddName(std::string_view kind, const std::string& name);
    void Add(std::string_view kind, const std::string& name, std::string packed);

    /// The key starts with "$".
    void AddText(const std::string& key);

    /// The document with every reference in its keys and values replaced.
    /// Throws `JsonError`, naming the field, for a reference to nothing.
    Json Resolve(const Json& document, Links links) const;

private:
    Json ResolveValue(const JsonReader& place, Links links) const;
    std::string ResolveText(const std::string& text, const JsonReader& place, Links links) const;

    std::map<std::string, std::string> packedByReference;
};

} // namespace varelon
