#pragma once

#include "platform/library/date_time.h"
#include "platform/library/json/json_mapper.h"
#include "platform/library/log.h"
#include "platform/library/type_id.h"

#include <boost/describe/members.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace varelon::API::Extensions {

/// 1970-01-01 00:00:00 UTC, where the backend's time stamps count from.
inline constexpr DateTime UNIX_BASE = kUnixEpoch;

/// Compact JSON, with each member under its declared key.
template <class T>
std::string SerializeNative(const T& value) {
    return ToJson(value).ToString();
}

/// Members that the text lacks keep their zero value, and keys that name no member are ignored.
/// Throws a JsonError for text that is not JSON, the empty text included, or of the wrong shape.
template <class T>
T DeserializeNative(std::string_view text) {
    return FromJson<T>(Json::Parse(text));
}

/// Fills a T from a function's reply, member by member and by the member's own name, not its declared key.
/// Absent data gives the zero value and an error line. A value that does not suit its member throws.
template <class T>
T Deserialize(const Json::Object* map) {
    T value{};
    if (map == nullptr) {
        Log::Error("Cannot deserialize empty data to {}.", TypeName<T>());
        return value;
    }

    using namespace boost::describe;
    for (const auto& [key, member] : *map) {
        const Json& entry = member;
        detail::ForEachType(describe_members<T, mod_public | mod_inherited>(), [&]<class Member>(Member) {
            if (key == Member::name) FromJson(entry, value.*Member::pointer);
        });
    }
    return value;
}

DateTime ToDateTime(std::uint64_t milliseconds);
DateTime ToDateTime(std::int64_t milliseconds);

/// Whole milliseconds since UNIX_BASE, truncated toward zero.
std::int64_t FromDateTime(DateTime date);

} // namespace varelon::API::Extensions
