#pragma once

#include "packer/source_folder.h"
#include "platform/library/bytes.h"
#include "platform/library/json/json.h"

#include <optional>
#include <string>
#include <string_view>

namespace varelon {

constexpr std::string_view kAssetFolder = "Assets/AssetData";
constexpr std::string_view kDatabaseType = "RuntimeDatabase";

/// An asset on its way into the bundle.
struct DataAsset {
    /// The folder it is found under; its class may derive from this one.
    std::string type;
    std::string name;
    Json fields = Json::Object();
    /// The file that is blamed for its faults.
    SourceFile source;
    std::optional<Bytes> rawBytes;

    /// What references call it: "TYPE/NAME".
    std::string Reference() const {
        return type + "/" + name;
    }

    std::string PathInBundle(std::string_view extension = ".asset") const {
        return fmt::format("{}/{}{}", kAssetFolder, Reference(), extension);
    }
};

} // namespace varelon
