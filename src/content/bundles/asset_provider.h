#pragma once

#include "platform/engine/async/sequence.h"
#include "platform/engine/bundles/asset.h"

#include <memory>
#include <string>
#include <string_view>

namespace varelon {

/// Opens bundles by name, and reads assets out of the open ones.
class IAssetProvider {
public:
    virtual ~IAssetProvider() = default;

    /// Null when the bundle is not open, or holds no `T` at that path.
    template <class T = Asset>
    std::shared_ptr<T> GetAsset(std::string_view bundleName, std::string_view assetName) {
        return std::dynamic_pointer_cast<T>(ReadAsset(bundleName, assetName));
    }

    /// Ends when the bundle is open or has failed to open.
    virtual Sequence LoadBundle(std::string bundleName) = 0;

    virtual void UnloadAsset(const Asset& asset) = 0;

private:
    virtual std::shared_ptr<Asset> ReadAsset(std::string_view bundleName, std::string_view assetName) = 0;
};

} // namespace varelon
