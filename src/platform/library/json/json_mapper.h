#pragma once

#include "platform/library/encoding/base64.h"
#include "platform/library/geometry.h"
#include "platform/library/json/json.h"
#include "platform/library/json/json_reader.h"

#include <boost/describe/bases.hpp>
#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>

// Maps values to and from JSON. What has which form:
//
// - A described struct or class: an object, with the members of its described bases first. A member that is
//   left out of BOOST_DESCRIBE_STRUCT or BOOST_DESCRIBE_CLASS is neither read nor written.
// - An enumeration: its number. Also read from its name, and flags from "A, B" or ["A", "B"].
// - optional, shared_ptr: the value, or null.
// - vector, array, set: an array.
// - map, OrderedMap: an object. Keys are texts, integers or enumerations.
// - Vec2, Vec3: [x, y]. Also read from {"x": 1, "y": 2}.
// - Color: [r, g, b, a]. Also read from "#rrggbb" and "#rrggbbaa".
// - Bytes: Base64. Also read from an array.
// - Json: itself.
// - A type with `using MappedByName = void;`: its Name(), read through its constructor.
//
// Any type can have a form of its own, which comes before all of these. Declare beside it one or both of
//
//     void ReadJson(const JsonReader& reader, Curve& curve);
//     Json WriteJson(const Curve& curve);
//
// Links between assets are made that way, as a ReadJson for shared_ptr that asks `reader.Context<T>()`.

namespace varelon {

/// Gives a member another key. In the struct: `static constexpr JsonKey kJsonKeys[] = {{"version", "v"}};`
struct JsonKey {
    std::string_view member;
    std::string_view key;
};

/// Reads the value at the reader's place into the target. Null gives `T{}`, lists and maps are replaced, and
/// a member whose key is absent keeps the value it has. Throws a JsonError that names the field.
template <class T>
void ReadInto(const JsonReader& reader, T& target);

template <class T>
Json ToJson(const T& value);

/// Fills an object that already exists, so that absent keys leave its defaults.
template <class T>
void FromJson(const Json& json, T& target, JsonReadOptions options = {}) {
    ReadInto(JsonReader(json, options), target);
}

template <class T>
T FromJson(const Json& json, JsonReadOptions options = {}) {
    T value{};
    FromJson(json, value, options);
    return value;
}

namespace detail {

template <class T>
concept Described = boost::describe::has_describe_members<T>::value;

template <class T>
concept NameMapped = requires { typename T::MappedByName; };

template <class T>
concept MapLike = requires { typename T::mapped_type; };

template <class T>
concept ListLike =
    requires(T& list, typename T::value_type element) { list.insert(list.end(), std::move(element)); };

template <class T, template <class...> class Template>
inline constexpr bool kIsInstanceOf = false;
template <template <class...> class Template, class... Arguments>
inline constexpr bool kIsInstanceOf<Template<Arguments...>, Template> = true;

template <class T>
inline constexpr bool kIsFixedArray = false;
template <class Element, std::size_t Size>
inline constexpr bool kIsFixedArray<std::array<Element, Size>> = true;

template <class T>
inline constexpr bool kIsVector = false;
template <glm::length_t Size, class Component, glm::qualifier Qualifier>
inline constexpr bool kIsVector<glm::vec<Size, Component, Qualifier>> = true;

template <template <class...> class List, class... Items, class Function>
constexpr void ForEachType(List<Items...>, [[maybe_unused]] Function function) {
    (function(Items()), ...);
}

template <class T>
consteval bool RenamesOnlyItsMembers() {
    using namespace boost::describe;
    for (const JsonKey& renamed : T::kJsonKeys) {
        bool found = false;
        ForEachType(describe_members<T, mod_any_access | mod_inherited>(),
                    [&](auto member) { found = found || renamed.member == member.name; });
        if (!found) return false;
    }
    return true;
}

template <class T>
consteval std::string_view KeyOf(std::string_view member) {
    if constexpr (requires { T::kJsonKeys; }) {
        static_assert(RenamesOnlyItsMembers<T>(), "kJsonKeys names a member that is not described");
        for (const JsonKey& renamed : T::kJsonKeys) {
            if (renamed.member == member) return renamed.key;
        }
    }
    return member;
}

/// Calls `visit(key, pointerToMember)` for the members of T's described bases, then for its own.
template <class T, class Visitor>
void ForEachField(const Visitor& visit) {
    using namespace boost::describe;
    ForEachType(describe_bases<T, mod_any_access>(), [&]<class Base>(Base) {
        if constexpr (Described<typename Base::type>) ForEachField<typename Base::type>(visit);
    });
    ForEachType(describe_members<T, mod_any_access>(),
                [&]<class Member>(Member) { visit(KeyOf<T>(Member::name), Member::pointer); });
}

template <class Integer>
Integer ReadInteger(const JsonReader& reader) {
    using Limits = std::numeric_limits<Integer>;
    if constexpr (Limits::is_signed) {
        return static_cast<Integer>(reader.AsSigned(Limits::min(), Limits::max()));
    } else {
        return static_cast<Integer>(reader.AsUnsigned(Limits::max()));
    }
}

template <class E>
E ReadEnum(const JsonReader& reader) {
    const Json number =
        reader.Value().IsNumber() ? reader.Value() : reader.AsEnumName(EnumEntries<E>(), kIsFlags<E>);
    return static_cast<E>(ReadInteger<std::underlying_type_t<E>>(reader.WithValue(number)));
}

template <class Vector>
void ReadVector(const JsonReader& reader, Vector& vector) {
    static constexpr std::string_view kAxes[] = {"x", "y", "z", "w"};
    const bool byName = reader.Value().IsObject();
    if (byName) {
        reader.CheckKeys(std::span(kAxes, Vector::length()));
    } else {
        reader.AsArray(Vector::length());
    }

    for (int i = 0; i < Vector::length(); ++i) {
        ReadInto(byName ? reader.Member(kAxes[i]) : reader.Element(i), vector[i]);
    }
}

template <class List>
void ReadList(const JsonReader& reader, List& list) {
    const std::size_t size = reader.AsArray().size();
    list.clear();
    for (std::size_t i = 0; i < size; ++i) {
        typename List::value_type element{};
        ReadInto(reader.Element(i), element);
        list.insert(list.end(), std::move(element));
    }
}

template <class Map>
void ReadMap(const JsonReader& reader, Map& map) {
    using Key = typename Map::key_type;
    map = Map();
    for (const auto& [name, _] : reader.AsObject()) {
        const JsonReader member = reader.Member(name);
        Key key{};
        ReadInto(member.WithValue(std::integral<Key> ? Json::TryParse(name).value_or(name) : Json(name)),
                 key);
        ReadInto(member, map[key]);
    }
}

template <class Key>
std::string WriteKey(const Key& key) {
    const Json json = ToJson(key);
    return json.IsString() ? json.AsString() : json.ToString();
}

} // namespace detail

/// The usual form of a described type, for a ReadJson or WriteJson that only adds to it.
template <detail::Described T>
void ReadMembers(const JsonReader& reader, T& target) {
    std::vector<std::string_view> keys;
    detail::ForEachField<T>([&](std::string_view key, auto member) {
        keys.push_back(key);
        if (reader.Value().Contains(key)) ReadInto(reader.Member(key), target.*member);
    });
    reader.CheckKeys(keys);
}

template <detail::Described T>
Json WriteMembers(const T& value) {
    Json json = Json::Object();
    detail::ForEachField<T>([&](std::string_view key, auto member) { json.Set(key, ToJson(value.*member)); });
    return json;
}

template <class T>
void ReadInto(const JsonReader& reader, T& target) {
    using namespace detail;
    if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>) {
        if (reader.Value().IsNull()) {
            target = T();
            return;
        }
    }

    if constexpr (requires { ReadJson(reader, target); }) {
        ReadJson(reader, target);
    } else if constexpr (std::same_as<T, Json>) {
        target = reader.Value();
    } else if constexpr (std::same_as<T, bool>) {
        target = reader.AsBool();
    } else if constexpr (std::integral<T>) {
        target = ReadInteger<T>(reader);
    } else if constexpr (std::same_as<T, float>) {
        target = reader.AsFloat();
    } else if constexpr (std::same_as<T, double>) {
        target = reader.AsDouble();
    } else if constexpr (std::same_as<T, std::string>) {
        target = reader.AsString();
    } else if constexpr (std::is_enum_v<T>) {
        target = ReadEnum<T>(reader);
    } else if constexpr (std::same_as<T, Color>) {
        target = reader.AsColor();
    } else if constexpr (NameMapped<T>) {
        target = T(reader.AsString());
    } else if constexpr (Described<T>) {
        ReadMembers(reader, target);
    } else if constexpr (kIsInstanceOf<T, std::optional>) {
        if (!target) target = typename T::value_type();
        ReadInto(reader, *target);
    } else if constexpr (kIsInstanceOf<T, std::shared_ptr>) {
        auto object = std::make_shared<std::remove_const_t<typename T::element_type>>();
        ReadInto(reader, *object);
        target = std::move(object);
    } else if constexpr (kIsVector<T>) {
        ReadVector(reader, target);
    } else if constexpr (kIsFixedArray<T>) {
        reader.AsArray(target.size());
        for (std::size_t i = 0; i < target.size(); ++i) {
            ReadInto(reader.Element(i), target[i]);
        }
    } else if constexpr (MapLike<T>) {
        ReadMap(reader, target);
    } else if constexpr (std::same_as<T, Bytes>) {
        if (reader.Value().IsArray()) return ReadList(reader, target);
        target = reader.AsBase64();
    } else {
        static_assert(ListLike<T>, "This type has no JSON form: describe it, or give it a ReadJson");
        ReadList(reader, target);
    }
}

template <class T>
Json ToJson(const T& value) {
    using namespace detail;
    if constexpr (requires { WriteJson(value); }) {
        return WriteJson(value);
    } else if constexpr (std::is_enum_v<T>) {
        return ToUnderlying(value);
    } else if constexpr (std::same_as<T, Color>) {
        return Json::Array{value.r, value.g, value.b, value.a};
    } else if constexpr (std::same_as<T, Bytes>) {
        return ToBase64(value);
    } else if constexpr (NameMapped<T>) {
        return std::string_view(value.Name());
    } else if constexpr (Described<T>) {
        return WriteMembers(value);
    } else if constexpr (kIsInstanceOf<T, std::optional> || kIsInstanceOf<T, std::shared_ptr>) {
        return value ? ToJson(*value) : Json();
    } else if constexpr (std::convertible_to<const T&, Json>) {
        return value;
    } else if constexpr (kIsVector<T>) {
        Json json;
        for (int i = 0; i < T::length(); ++i) {
            json.Append(value[i]);
        }
        return json;
    } else if constexpr (MapLike<T>) {
        Json json = Json::Object();
        for (const auto& [key, member] : value) {
            json.Set(WriteKey(key), ToJson(member));
        }
        return json;
    } else {
        static_assert(ListLike<T> || kIsFixedArray<T>,
                      "This type has no JSON form: describe it, or give it a WriteJson");
        Json json = Json::Array();
        for (const auto& element : value) {
            json.Append(ToJson(element));
        }
        return json;
    }
}

} // namespace varelon
