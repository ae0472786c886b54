#pragma once

#include "platform/engine/bundles/asset.h"
#include "platform/library/type_id.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace varelon {

struct AssetType;

/// Numbers the asset types that load by GUID, from 1 to 255. The packer writes it from `assets/types.txt`.
class TypeDictionary final : public Asset {
public:
    static constexpr std::uint8_t INVALID_TYPE = 0;

    struct TypePair {
        std::uint8_t typeID = INVALID_TYPE;
        /// Also the name of the type's folder and of its runtime database.
        std::string typeName;
    };

    /// An empty pair when there is none. The name must match exactly.
    TypePair FindType(std::uint8_t typeID) const;
    TypePair FindType(TypeId type) const;

    bool HasType(std::uint8_t typeID) const;
    bool HasType(TypeId type) const;

    std::uint8_t GetTypeID(TypeId type) const;

    /// The registered class of that number. Null when there is none, and for 255.
    const AssetType* GetType(std::uint8_t typeID) const;

    /// Leaves a type that has a number alone. Throws when the numbers have run out.
    void AddTypeToDictionary(TypeId type);
    std::uint8_t NextTypeID() const;

    /// In increasing order of their numbers.
    std::vector<TypePair> typePairs;
};
BOOST_DESCRIBE_STRUCT(TypeDictionary::TypePair, (), (typeID, typeName))
BOOST_DESCRIBE_STRUCT(TypeDictionary, (), (typePairs))

} // namespace varelon
