#pragma once

#include "platform/library/bytes.h"
#include "platform/library/color.h"
#include "platform/library/json/json.h"
#include "platform/library/text/enum_names.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace varelon {

/// What a type's own ReadJson needs from whoever started the reading, such as the other assets of a bundle.
class IJsonContext {
public:
    virtual ~IJsonContext() = default;
};

struct JsonReadOptions {
    /// Refuses a key that names no member, which in a hand-written file is a slip of the pen.
    /// Keys that begin with "$" are directions to the reader's caller, and pass.
    bool strict = false;
    IJsonContext* context = nullptr;
};

/// A place in a document that is being mapped. It knows its path, so every error names the field.
/// It refers to the document, and to the reader it was taken from: both must outlive it.
class JsonReader {
public:
    explicit JsonReader(const Json& document, JsonReadOptions options = {});

    const Json& Value() const {
        return value;
    }

    /// At a null value when there is no such member or element.
    JsonReader Member(std::string_view key) const;
    JsonReader Element(std::size_t index) const;

    /// The context of the options; null when there is none of that type.
    template <class T>
    T* Context() const {
        return dynamic_cast<T*>(options.context);
    }

    /// Like "waves[2].enemy"; empty for the whole document.
    std::string Path() const;

    /// Throws a JsonError: `"waves[2].enemy": ` and the problem.
    [[noreturn]] void Fail(std::string_view problem) const;
    [[noreturn]] void FailExpecting(std::string_view expected) const;

    // Each of these fails for a value of another kind or outside the range.
    bool AsBool() const;
    std::int64_t AsSigned(std::int64_t min, std::int64_t max) const;
    std::uint64_t AsUnsigned(std::uint64_t max) const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsString() const;
    const Json::Array& AsArray() const;
    const Json::Array& AsArray(std::size_t size) const;
    const Json::Object& AsObject() const;
    Bytes AsBase64() const;
    Color AsColor() const;
    /// A name, or for flags also a list of names.
    std::int64_t AsEnumName(std::span<const EnumEntry> entries, bool isFlags) const;

    /// In strict mode, fails for a key of this object that is not among the known ones.
    void CheckKeys(std::span<const std::string_view> known) const;

    /// Stays at this place, but reads another value: a map's key, or what a short form stands for.
    JsonReader WithValue(const Json& other) const;

private:
    JsonReader(const Json& value, const JsonReader& parent, std::variant<std::string_view, std::size_t> step);

    const Json& value;
    JsonReadOptions options;
    const JsonReader* parent = nullptr;
    std::variant<std::string_view, std::size_t> step;
};

} // namespace varelon
