#pragma once

#include "platform/library/ordered_map.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varelon {

struct AssetInfo {
    /// In bytes: as it is packed, and uncompressed in the cache.
    struct AssetSize {
        std::int64_t dl = 0;
        std::int64_t disk = 0;
    };

    /// 128 bits, as 32 hexadecimal digits.
    std::string hash;
    AssetSize size;
};
BOOST_DESCRIBE_STRUCT(AssetInfo::AssetSize, (), (dl, disk))
BOOST_DESCRIBE_STRUCT(AssetInfo, (), (hash, size))

/// The file "manifest.json": which bundles lie beside it, and in which version.
struct AssetLoadManifest {
    /// The bundles of `b`, in its order, that `a` lacks or has with another hash.
    static std::vector<std::string> Difference(const AssetLoadManifest& a, const AssetLoadManifest& b);

    std::vector<std::string> BundleNames() const;

    /// By the name of the bundle's file.
    std::optional<OrderedMap<std::string, AssetInfo>> assets;
};
BOOST_DESCRIBE_STRUCT(AssetLoadManifest, (), (assets))

} // namespace varelon
