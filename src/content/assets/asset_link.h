#pragma once

#include "platform/engine/bundles/asset.h"
#include "platform/library/type_id.h"

#include <memory>
#include <utility>

namespace varelon {

namespace detail {
[[noreturn]] void RefuseLinkedAsset(const Asset& target, TypeId wanted);
}

/// A field that links to an asset whose class belongs to a higher folder, and so is only declared here. `T`
/// must be complete where the link is followed. In a data file it is written like any other link:
/// "@asset:TYPE/NAME", or the object itself in place.
template <class T>
class AssetLink {
public:
    AssetLink() = default;
    explicit AssetLink(std::shared_ptr<Asset> target) : target(std::move(target)) {}

    explicit operator bool() const {
        return target != nullptr;
    }

    /// Null when nothing is linked. Throws when the data links an asset that is no `T`.
    std::shared_ptr<T> Get() const {
        auto typed = std::dynamic_pointer_cast<T>(target);
        if (target && !typed) detail::RefuseLinkedAsset(*target, TypeId::Of<T>());
        return typed;
    }

    /// The same asset as another of its classes or interfaces.
    template <class U>
    AssetLink<U> As() const {
        return AssetLink<U>(target);
    }

    friend bool operator==(const AssetLink&, const AssetLink&) = default;

    friend void ReadJson(const JsonReader& reader, AssetLink& link) {
        link.target = detail::ReadLink(reader, TypeName<T>());
    }

private:
    std::shared_ptr<Asset> target;
};

} // namespace varelon
