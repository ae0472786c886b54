#pragma once

#include "platform/engine/async/task.h"
#include "platform/engine/bundles/asset.h"
#include "platform/library/bytes.h"

#include <concepts>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

class AssetGraph;

/// A bundle, or an object in it, is damaged or cannot be read or written.
class BundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A packed file of assets, each under a path such as "Assets/AssetData/MusicData/Title.asset".
/// A path gives the same mutable object for as long as that is loaded, linked from a loaded one, or held by
/// anyone. Assets may outlive their bundle. Those that link in a cycle stay until it goes, and then lose
/// their links.
class AssetBundle {
public:
    /// Both throw `BundleError`. The whole bundle is read and checked, so its file is not needed afterwards.
    static std::shared_ptr<AssetBundle> Open(const std::filesystem::path& file);
    static std::shared_ptr<AssetBundle> FromBytes(Bytes bytes);

    /// Opens on a worker. The task faults with `BundleError`.
    static Task<std::shared_ptr<AssetBundle>> OpenAsync(std::filesystem::path file);

    /// Writes an uncompressed copy on a worker. The target is replaced whole, or left as it was when the task
    /// faults.
    static Task<> Recompress(std::filesystem::path source, std::filesystem::path target);

    explicit AssetBundle(std::unique_ptr<AssetGraph> assets);
    ~AssetBundle();

    /// The paths of all its assets, in packed order.
    std::vector<std::string> AssetNames() const;

    /// Null when the path holds no `T`. A damaged asset, or one of a class that is not registered, is also
    /// logged as an error.
    template <std::derived_from<Asset> T = Asset>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadOrLog(path));
    }

    /// For checking content: reads a fresh copy of the asset and of all that it links to, and throws
    /// `BundleError` for anything amiss, even a key that its class does not have.
    void Verify(std::string_view path) const;

    /// Lets go of an asset. Once nothing else holds it, the next `Load` reads it afresh.
    void Unload(const Asset& asset);

private:
    std::shared_ptr<Asset> LoadOrLog(std::string_view path);

    std::unique_ptr<AssetGraph> assets;
};

} // namespace varelon
