#pragma once

#include "platform/engine/bundles/asset.h"

#include <boost/describe.hpp>

#include <string>
#include <vector>

namespace varelon {

/// The one object of the platform bundle, under the path "AssetBundleManifest". It is always registered.
struct AssetBundleManifest final : Asset {
    /// The names of the bundles that hold content.
    std::vector<std::string> bundles;
};
BOOST_DESCRIBE_STRUCT(AssetBundleManifest, (), (bundles))

} // namespace varelon
