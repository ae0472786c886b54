#pragma once

#include "core/components/unique_and_persistent.h"
#include "platform/engine/node.h"

#include <string_view>

namespace varelon {

/// Marks content for debug builds only. This is a release build, so it destroys its node as it starts.
class VersionDebug final : public UniqueAndPersistent {
public:
    static constexpr std::string_view kBuildType = "Release";

private:
    void Start() override {
        GetNode().Destroy();
    }
};

} // namespace varelon
