/*
 * Maps one-byte IDs to type names and back by searching a list of pairs. A miss comes back as a
 * default TypePair, and `HasType` relies on that pair carrying `INVALID_TYPE`.
 */
#include "content/databases/type_dictionary.h"

#include "platform/engine/bundles/asset_types.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace varelon {
namespace {

constexpr std::uint8_t kHighestTypeID = std::numeric_limits<std::uint8_t>::max();

} // namespace

TypeDictionary::TypePair TypeDictionary::FindType(std::uint8_t typeID) const {
    const auto found = std::ranges::find(typePairs, typeID, &TypePair::typeID);
    return found == typePairs.end() ? TypePair() : *found;
}

TypeDictionary::TypePair TypeDictionary::FindType(TypeId type) const {
    const auto found = std::ranges::find(typePairs, type.Name(), &TypePair::typeName);
    return found == typePairs.end() ? TypePair() : *found;
}

bool TypeDictionary::HasType(std::uint8_t typeID) const {
    return FindType(typeID).typeID != INVALID_TYPE;
}

bool TypeDictionary::HasType(TypeId type) const {
    return GetTypeID(type) != INVALID_TYPE;
}

std::uint8_t TypeDictionary::GetTypeID(TypeId type) const {
    return FindType(type).typeID;
}

const AssetType* TypeDictionary::GetType(std::uint8_t typeID) const {
    return typeID == kHighestTypeID ? nullptr : FindAssetType(FindType(typeID).typeName);
}

void TypeDictionary::AddTypeToDictionary(TypeId type) {
    // A type that is listed already keeps its ID, so adding it again changes nothing.
    if (!HasType(type)) typePairs.push_back({NextTypeID(), std::string(type.Name())});
}

std::uint8_t TypeDictionary::NextTypeID() const {
    // Counts on from the last pair, not from the number of pairs: after the IDs 1, 2 and 5 comes
    // 6. New IDs stay unique only while the highest one is last in the list.
    const std::uint8_t last = typePairs.empty() ? INVALID_TYPE : typePairs.back().typeID;
    // Without this check, 255 + 1 would wrap to 0 in the cast below.
    if (last == kHighestTypeID) throw std::length_error("The type dictionary holds at most 255 types.");
    return static_cast<std::uint8_t>(last + 1);
}

} // namespace varelon
