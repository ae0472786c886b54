#pragma once

#include <memory>
#include <utility>

namespace varelon {

class AssetBundle;

/// Holds one open bundle, which stays open for at least as long.
class Bundle {
public:
    explicit Bundle(std::shared_ptr<AssetBundle> assetBundle) : _assetBundle(std::move(assetBundle)) {}

    AssetBundle* operator->() const {
        return _assetBundle.get();
    }

private:
    std::shared_ptr<AssetBundle> _assetBundle;
};

} // namespace varelon
