#pragma once

#include "platform/library/bytes.h"
#include "platform/library/handle.h"

#include <string>
#include <utility>

namespace varelon {

/// The base of every object that is read from a bundle. It is shared by `std::shared_ptr`, and a described
/// field of that type links to another asset. A class is made known with `RegisterAsset` (asset_types.h).
class Asset : public Owner {
public:
    /// The name of its file, without folder and extension.
    const std::string& Name() const {
        return name;
    }

    void SetName(std::string value) {
        name = std::move(value);
    }

    /// Hands over the raw bytes that were packed beside the asset, if any, before `OnLoad`.
    virtual void TakeBytes(Bytes /*bytes*/) {}

    /// Runs once per load, when its fields and those of everything it links to have been read.
    /// Linked assets run theirs first, except around a cycle. Throwing fails the load.
    virtual void OnLoad() {}

private:
    std::string name;
};

} // namespace varelon
