#pragma once

#include "content/assets/asset_loader.h"
#include "platform/engine/async/sequence.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varelon {

/// Where the battle powers find the data assets of one class by GUID: the class's asset loader in the game,
/// a table of made-up assets in a test.
template <class T>
class IBattleDataSource {
public:
    virtual ~IBattleDataSource() = default;

    /// Null unless it is loaded.
    virtual std::shared_ptr<T> FindById(std::string_view guid) const = 0;
    /// Ends when the asset is loaded or has failed; each load takes one reference.
    virtual Sequence Load(std::string guid) = 0;
    /// Gives back one reference for each GUID.
    virtual void Release(const std::vector<std::string>& guids) = 0;
};

/// The game's source: the asset loader of the class.
template <class T>
class LoaderDataSource final : public IBattleDataSource<T> {
public:
    explicit LoaderDataSource(AssetLoader<T>& loader) : loader(loader) {}

    std::shared_ptr<T> FindById(std::string_view guid) const override {
        return loader.FindById(guid);
    }

    Sequence Load(std::string guid) override {
        return loader.LoadAssetByGUID(std::move(guid));
    }

    void Release(const std::vector<std::string>& guids) override {
        loader.ReleaseAssets(guids);
    }

private:
    AssetLoader<T>& loader;
};

} // namespace varelon
