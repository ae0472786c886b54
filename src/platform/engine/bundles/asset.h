#pragma once

#include "platform/library/bytes.h"
#include "platform/library/handle.h"
#include "platform/library/type_id.h"

#include <boost/describe/class.hpp>

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace varelon {

class JsonReader;

/// The base of every object that is read from a bundle. It is shared by `std::shared_ptr`, and a described
/// field of that type links to another asset. A class is made known with `RegisterAsset` (asset_types.h).
class Asset : public Owner, public std::enable_shared_from_this<Asset> {
public:
    /// The name of its file, without folder and extension.
    const std::string& Name() const {
        return name;
    }

    void SetName(std::string value) {
        name = std::move(value);
    }

    /// Runs when a bundle has made and named it, before any of its fields is read.
    virtual void OnCreate() {}

    /// Hands over the raw bytes that were packed beside the asset, if any, before `OnLoad`.
    virtual void TakeBytes(Bytes /*bytes*/) {}

    /// Runs once per load, when its fields and those of everything it links to have been read.
    /// Linked assets run theirs first, except around a cycle. Throwing fails the load.
    virtual void OnLoad() {}

private:
    std::string name;
};
BOOST_DESCRIBE_STRUCT(Asset, (), ())

/// A share in an asset, as its own class: `QueueMessage<MessageID::CharmEffectShown>(Share(*this))`.
/// Throws std::bad_weak_ptr for one that no `shared_ptr` owns, as in its constructor.
template <std::derived_from<Asset> T>
std::shared_ptr<T> Share(T& asset) {
    return {asset.shared_from_this(), &asset};
}

namespace detail {
std::shared_ptr<Asset> ReadLink(const JsonReader& reader, std::string_view usualClass);
[[noreturn]] void RefuseLink(const JsonReader& reader, std::string_view wantedClass);
} // namespace detail

/// How the JSON mapper reads a link: from the path of an asset in the same bundle, or from an object that is
/// an asset of its own.
template <std::derived_from<Asset> T>
void ReadJson(const JsonReader& reader, std::shared_ptr<T>& link) {
    constexpr std::string_view kClass = TypeName<std::remove_const_t<T>>();
    const std::shared_ptr<Asset> target = detail::ReadLink(reader, kClass);
    link = std::dynamic_pointer_cast<T>(target);
    if (target && !link) detail::RefuseLink(reader, kClass);
}

} // namespace varelon
