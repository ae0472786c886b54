#pragma once

#include <compare>
#include <string_view>

namespace varelon {

/// The name of a type as the source spells it, with its namespace. The type may be incomplete.
template <class T>
constexpr std::string_view FullTypeName() {
    constexpr std::string_view kSignature = __PRETTY_FUNCTION__;
    constexpr auto kStart = kSignature.find("T = ") + 4;
    return kSignature.substr(kStart, kSignature.size() - kStart - 1);
}

/// The name of a type without the game's namespace: "PuzzleBoard".
template <class T>
constexpr std::string_view TypeName() {
    constexpr std::string_view kNamespace = "varelon::";
    constexpr auto kName = FullTypeName<T>();
    return kName.starts_with(kNamespace) ? kName.substr(kNamespace.size()) : kName;
}

/// A type as a value that can be compared, sorted and named. The type may be incomplete.
class TypeId {
public:
    template <class T>
    static constexpr TypeId Of() {
        return TypeId(&kNameOf<T>);
    }

    constexpr std::string_view Name() const {
        return *name;
    }

    friend bool operator==(TypeId, TypeId) = default;
    friend auto operator<=>(TypeId, TypeId) = default;

private:
    template <class T>
    static constexpr std::string_view kNameOf = TypeName<T>();

    constexpr explicit TypeId(const std::string_view* name) : name(name) {}

    const std::string_view* name;
};

} // namespace varelon
