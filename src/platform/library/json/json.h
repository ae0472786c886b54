#pragma once

#include "platform/library/ordered_map.h"

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace varelon {

/// Text that is not JSON, or JSON of the wrong shape. The message says where.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A JSON value. Objects keep the order of their keys, and 64-bit integers are exact.
///
///     Json wallet = Json::Object{{"gems", 5}, {"items", Json::Array{"bomb", "heart"}}};
///     wallet.Set("gems", wallet["gems"].AsInt() + 1);
///
/// To read or write a struct, see json_mapper.h.
class Json {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    using Array = std::vector<Json>;
    using Object = OrderedMap<std::string, Json>;

    /// The deepest nesting that Parse accepts.
    static constexpr std::size_t kMaxDepth = 64;

    Json();
    Json(std::nullptr_t);
    /// Kept as the shortest decimal that reads back as the same float, so 0.1f is written "0.1".
    Json(float number);
    /// What is not finite becomes null.
    Json(double number);
    Json(const char* text);
    Json(std::string_view text);
    Json(std::string text);
    Json(Array elements);
    Json(Object members);

    template <std::integral Integer>
    Json(Integer number) : Json() {
        if constexpr (std::same_as<Integer, bool>) {
            value = number;
        } else if constexpr (std::signed_integral<Integer>) {
            value = std::int64_t{number};
        } else {
            value = std::uint64_t{number};
        }
    }

    Json(const Json& other);
    Json(Json&& other) noexcept;
    /// The other value may be a part of this one.
    Json& operator=(Json other) noexcept;
    ~Json();

    /// Throws a JsonError that names the line and column. Of two equal keys the later one holds.
    static Json Parse(std::string_view text);
    static std::optional<Json> TryParse(std::string_view text);

    /// Without any white space.
    std::string ToString() const;
    /// Indented, for files that people read.
    std::string ToPrettyString() const;

    Kind GetKind() const;
    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    // Each of these throws a JsonError for a value of another kind, or a number that does not fit.
    bool AsBool() const;
    int AsInt() const;
    std::int64_t AsInt64() const;
    std::uint64_t AsUInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsString() const;
    const Array& AsArray() const;
    Array& AsArray();
    const Object& AsObject() const;
    Object& AsObject();

    /// Nothing unless this is a whole number that fits. 3.0 counts as whole.
    std::optional<std::int64_t> TryInt64() const;
    std::optional<std::uint64_t> TryUInt64() const;

    /// The number of elements or members; 0 for every other kind.
    std::size_t Size() const;

    /// A null value when there is no such member or element, so `tree["a"]["b"]` is safe on any value.
    const Json& operator[](std::string_view key) const;
    const Json& operator[](std::size_t index) const;

    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    bool Contains(std::string_view key) const;

    // These three first turn null into an empty object or array, and answer the value in its place.
    Json& Set(std::string_view key, Json member);
    Json& FindOrAdd(std::string_view key);
    Json& Append(Json element);

    /// False when there was no such member.
    bool Remove(std::string_view key);

    /// A short account for an error message: `the text "abc"`, `an array`.
    std::string Summary() const;

    /// Numbers compare by value, and the order of keys does not count.
    friend bool operator==(const Json& a, const Json& b);

private:
    template <class T>
    const T& Expect(std::string_view expected) const;
    [[noreturn]] void FailAs(std::string_view expected) const;

    std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string, Array, Object> value;
};

/// Lets a failed test show the value.
void PrintTo(const Json& json, std::ostream* out);

} // namespace varelon
