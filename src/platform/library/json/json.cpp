#include "platform/library/json/json.h"

#include "platform/library/text/strings.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>
#include <utility>

namespace varelon {
namespace {

const Json& Absent() {
    static const Json kNull;
    return kNull;
}

/// Above this a double no longer tells neighbouring integers apart, so it may have been rounded when read.
constexpr double kLargestExactDouble = 0x1p53;

bool SameNumber(const Json& a, const Json& b) {
    if (a.TryInt64() && b.TryInt64()) return a.TryInt64() == b.TryInt64();
    if (a.TryUInt64() && b.TryUInt64()) return a.TryUInt64() == b.TryUInt64();
    return a.AsDouble() == b.AsDouble();
}

} // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(const char* text) : value(std::string(text)) {}
Json::Json(std::string_view text) : value(std::string(text)) {}
Json::Json(std::string text) : value(std::move(text)) {}
Json::Json(Array elements) : value(std::move(elements)) {}
Json::Json(Object members) : value(std::move(members)) {}
Json::Json(const Json& other) = default;
Json::Json(Json&& other) noexcept = default;
Json::~Json() = default;

Json::Json(float number) {
    if (const auto shortest = ParseNumber<double>(fmt::to_string(number))) value = *shortest;
}

Json::Json(double number) {
    if (std::isfinite(number)) value = number;
}

Json& Json::operator=(Json other) noexcept {
    value = std::move(other.value);
    return *this;
}

Json::Kind Json::GetKind() const {
    constexpr Kind kKindOfAlternative[] = {Kind::Null,   Kind::Bool,   Kind::Number, Kind::Number,
                                           Kind::Number, Kind::String, Kind::Array,  Kind::Object};
    return kKindOfAlternative[value.index()];
}

bool Json::IsNull() const {
    return GetKind() == Kind::Null;
}

bool Json::IsBool() const {
    return GetKind() == Kind::Bool;
}

bool Json::IsNumber() const {
    return GetKind() == Kind::Number;
}

bool Json::IsString() const {
    return GetKind() == Kind::String;
}

bool Json::IsArray() const {
    return GetKind() == Kind::Array;
}

bool Json::IsObject() const {
    return GetKind() == Kind::Object;
}

template <class T>
const T& Json::Expect(std::string_view expected) const {
    if (!std::holds_alternative<T>(value)) FailAs(expected);
    return std::get<T>(value);
}

void Json::FailAs(std::string_view expected) const {
    throw JsonError(fmt::format("expected {}, but found {}", expected, Summary()));
}

bool Json::AsBool() const {
    return Expect<bool>("true or false");
}

int Json::AsInt() const {
    const auto number = TryInt64();
    if (!number || !std::in_range<int>(*number)) FailAs("a whole number of 32 bits");
    return static_cast<int>(*number);
}

std::int64_t Json::AsInt64() const {
    const auto number = TryInt64();
    if (!number) FailAs("a whole number");
    return *number;
}

std::uint64_t Json::AsUInt64() const {
    const auto number = TryUInt64();
    if (!number) FailAs("a whole number that is not negative");
    return *number;
}

float Json::AsFloat() const {
    const auto number = static_cast<float>(AsDouble());
    if (!std::isfinite(number)) FailAs("a number of single precision");
    return number;
}

double Json::AsDouble() const {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return static_cast<double>(*number);
    if (const auto* number = std::get_if<std::uint64_t>(&value)) return static_cast<double>(*number);
    return Expect<double>("a number");
}

const std::string& Json::AsString() const {
    return Expect<std::string>("a text");
}

const Json::Array& Json::AsArray() const {
    return Expect<Array>("an array");
}

Json::Array& Json::AsArray() {
    return const_cast<Array&>(std::as_const(*this).AsArray());
}

const Json::Object& Json::AsObject() const {
    return Expect<Object>("an object");
}

Json::Object& Json::AsObject() {
    return const_cast<Object&>(std::as_const(*this).AsObject());
}

std::optional<std::int64_t> Json::TryInt64() const {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;

    if (const auto* number = std::get_if<std::uint64_t>(&value)) {
        if (std::in_range<std::int64_t>(*number)) return static_cast<std::int64_t>(*number);
    }
    if (const auto* number = std::get_if<double>(&value)) {
        const bool isWhole = std::trunc(*number) == *number && std::abs(*number) <= kLargestExactDouble;
        if (isWhole) return static_cast<std::int64_t>(*number);
    }
    return std::nullopt;
}

std::optional<std::uint64_t> Json::TryUInt64() const {
    if (const auto* number = std::get_if<std::uint64_t>(&value)) return *number;

    const auto number = TryInt64();
    if (!number || *number < 0) return std::nullopt;
    return static_cast<std::uint64_t>(*number);
}

std::size_t Json::Size() const {
    if (IsArray()) return AsArray().size();
    return IsObject() ? AsObject().size() : 0;
}

const Json& Json::operator[](std::string_view key) const {
    const Json* member = Find(key);
    return member ? *member : Absent();
}

const Json& Json::operator[](std::size_t index) const {
    return IsArray() && index < Size() ? AsArray()[index] : Absent();
}

const Json* Json::Find(std::string_view key) const {
    return IsObject() ? AsObject().Find(key) : nullptr;
}

Json* Json::Find(std::string_view key) {
    return IsObject() ? AsObject().Find(key) : nullptr;
}

bool Json::Contains(std::string_view key) const {
    return Find(key) != nullptr;
}

Json& Json::Set(std::string_view key, Json member) {
    return FindOrAdd(key) = std::move(member);
}

Json& Json::FindOrAdd(std::string_view key) {
    if (IsNull()) value = Object();
    return AsObject()[std::string(key)];
}

Json& Json::Append(Json element) {
    if (IsNull()) value = Array();
    return AsArray().emplace_back(std::move(element));
}

bool Json::Remove(std::string_view key) {
    return IsObject() && AsObject().Remove(key);
}

std::string Json::Summary() const {
    constexpr std::size_t kLongestQuoted = 60;
    if (IsArray()) return "an array";
    if (IsObject()) return "an object";
    if (IsString()) return AsString().size() > kLongestQuoted ? "a long text" : "the text " + ToString();
    return ToString();
}

bool operator==(const Json& a, const Json& b) {
    return a.IsNumber() && b.IsNumber() ? SameNumber(a, b) : a.value == b.value;
}

void PrintTo(const Json& json, std::ostream* out) {
    *out << json.ToString();
}

} // namespace varelon
