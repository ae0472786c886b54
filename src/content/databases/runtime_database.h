#pragma once

#include "platform/engine/bundles/asset.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

/// Lists every asset of one type by GUID and name. The packer writes it. Look-ups ignore letter case, and the
/// first match wins.
class RuntimeDatabase final : public Asset {
public:
    static constexpr std::uint16_t INVALID_OBJECT = 0;

    struct ObjectPair {
        std::string objectGUID;
        /// The name of the asset's file, without folder and extension.
        std::string objectName;
    };

    /// An empty pair when the GUID is not listed.
    ObjectPair FindObject(std::string_view guid) const;

    std::optional<std::string> GetObjectGUIDByName(std::string_view objectName) const;
    std::optional<std::string> GetObjectNameByGUID(std::string_view guid) const;

    std::vector<ObjectPair> objectPairs;
};
BOOST_DESCRIBE_STRUCT(RuntimeDatabase::ObjectPair, (), (objectGUID, objectName))
BOOST_DESCRIBE_STRUCT(RuntimeDatabase, (), (objectPairs))

} // namespace varelon
