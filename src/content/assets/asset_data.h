#pragma once

#include "platform/engine/bundles/asset.h"

#include <boost/describe/class.hpp>

#include <concepts>
#include <string>
#include <utility>

namespace varelon {

/// Marks the classes whose assets carry their GUID. Only those can be listed in `assets/types.txt` and found
/// through a loader; any other asset is linked to, or read by its path.
struct ExposeAssetData {};

namespace AssetDataExtensions {

template <class T>
constexpr bool IsExposedDataType() {
    return std::derived_from<T, ExposeAssetData>;
}

} // namespace AssetDataExtensions

/// An asset that the game knows by GUID and loads through the `AssetLoader` of its type. `T` is its record.
/// A derived class describes itself with this base, even when it adds no field:
///
///     class LocaleData final : public AssetData<SpriteRef> {};
///     BOOST_DESCRIBE_STRUCT(LocaleData, (AssetData<SpriteRef>), ())
template <class T>
class AssetData : public Asset, public ExposeAssetData {
public:
    /// Its GUID, as the runtime database of its type writes it.
    const std::string& ObjectID() const {
        return oid;
    }

    const T& Object() const {
        return data;
    }

    void SetData(T value) {
        data = std::move(value);
    }

    /// For a tool that has put the fields back to their defaults. Loading never calls it.
    virtual void OnReset() {}

    std::string oid;
    T data{};

    BOOST_DESCRIBE_CLASS(AssetData, (Asset), (oid, data), (), ())
};

} // namespace varelon
